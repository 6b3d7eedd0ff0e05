/*
 * Drives the chase camera from the physics step. StartME has to find a target first, because
 * update and fixedUpdate return without one. Each fixedUpdate smooths the orbit rotation kote,
 * then either advances the scripted move or, in view mode 0, calls chasePlacement and after it
 * damping. The height and yaw that damping leaves behind are used by the next step, which gives
 * the camera its lag. onGui draws the fade from timeFade, which fixedUpdate runs down.
 */
#include "game/flight/CameraMove.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/core/VelkorUtils.h"

namespace {

using FloatsOp = std::function<void(CameraMove&, const std::string&)>;

// Numbers of an operation's argument text ("1 2 3"); missing ones read 0.
template <std::size_t N>
std::array<float, N> numbers(const std::string& arg) {
  std::array<float, N> v{};
  std::istringstream in(arg);
  for (float& f : v)
    if (!(in >> f)) break;
  return v;
}

// The sine is taken before normalising, so the real elevation is a little below the angle: 19
// degrees gives (0, 0.326, -1), about 18 degrees up.
qm::Vec3 backwardFor(float angleDegrees) {
  return qm::Vec3{0.0f, std::sin(angleDegrees * qm::math::kDeg2Rad), -1.0f}.normalized();
}

// Signed shortest angle from current to target, in (-180, 180].
float shortestAngle(float current, float target) {
  // repeat wraps the difference into 0 to 360: from 350 to 10 gives 20, from 10 to 350 gives 340
  // and then -20.
  float r = qm::math::repeat(target - current, 360.0f);
  if (r > 180.0f) r -= 360.0f;
  return r;
}

// During these steps fixedUpdate returns before the scripted move, the chase placement and the
// fade, so timeFade stands still too.
bool frozenStep() {
  return Config::Step == Config::stepFin || Config::Step == Config::stepFinFailed ||
         Config::Step == Config::stepIntroCam || Config::Step == Config::stepWinMission;
}

}  // namespace

QM_COMPONENT(CameraMove, qm::Behaviour) {
  type.field("DistanceDefault", &CameraMove::DistanceDefault);
  type.field("AngleDefault", &CameraMove::AngleDefault);
  type.field("UpDefault", &CameraMove::UpDefault);
  type.field("RightDefault", &CameraMove::RightDefault);
  type.field("minAngle", &CameraMove::minAngle);
  type.field("DynamicCam", &CameraMove::DynamicCam);
  type.field("heightDamping", &CameraMove::heightDamping);
  type.field("rotationDamping", &CameraMove::rotationDamping);
  type.field("dezoom", &CameraMove::dezoom);
  type.field("radiusCam", &CameraMove::radiusCam);
  type.field("layerMask", &CameraMove::layerMask);
  type.field("fadeTexture", &CameraMove::fadeTexture);
  type.field("target", &CameraMove::target);
  type.field("target2", &CameraMove::target2);
  type.field("myAircraft", &CameraMove::myAircraft);
  type.field("isTarget2", &CameraMove::isTarget2);
  type.field("isTarget2Seted", &CameraMove::isTarget2Seted);
  type.field("waitTimeSet", &CameraMove::waitTimeSet);
  type.field("smooth", &CameraMove::smooth);
  type.field("distance", &CameraMove::distance);
  type.field("currentDistance", &CameraMove::currentDistance);
  type.field("distanceFromheli", &CameraMove::distanceFromheli);
  type.field("normalCam", &CameraMove::normalCam);
  type.field("currentRotation", &CameraMove::currentRotation);
  type.field("kote", &CameraMove::kote);
  type.field("direction", &CameraMove::direction);
  type.field("newDirection", &CameraMove::newDirection);
  type.field("backwardUp", &CameraMove::backwardUp);
  type.field("rotateView", &CameraMove::rotateView);
  type.field("isRetourAngleNormal", &CameraMove::isRetourAngleNormal);
  type.field("isRotation", &CameraMove::isRotation);
  type.field("velocity", &CameraMove::velocity);
  type.field("targetPosition", &CameraMove::targetPosition);
  type.field("ModeAngle", &CameraMove::ModeAngle);
  type.field("currentHeight", &CameraMove::currentHeight);
  type.field("currentRotationAngle", &CameraMove::currentRotationAngle);
  type.field("isFollowPitch", &CameraMove::isFollowPitch);
  type.field("isDecroching", &CameraMove::isDecroching);
  type.field("decrochePos", &CameraMove::decrochePos);
  type.field("decrocheView", &CameraMove::decrocheView);
  type.field("decrocheDir", &CameraMove::decrocheDir);
  type.field("timeFade", &CameraMove::timeFade);
  type.field("cameraFreeRefreshDist", &CameraMove::cameraFreeRefreshDist);
  type.field("cameraFreePos", &CameraMove::cameraFreePos);
  type.field("playZoom", &CameraMove::playZoom);
  type.field("playDeZoom", &CameraMove::playDeZoom);
  type.op("StartME", &CameraMove::StartME);
  type.op("setResetView", &CameraMove::setResetView);
  type.op("SetAngle", &CameraMove::SetAngle);
  type.op("setTarget2", &CameraMove::setTarget2);
  type.op("StopDecroche", &CameraMove::StopDecroche);
  type.op("ChangeAngleCam", &CameraMove::ChangeAngleCam);
  // "x y z", degrees.
  type.op("setRotate", FloatsOp([](CameraMove& self, const std::string& arg) {
            const auto v = numbers<3>(arg);
            self.setRotate({v[0], v[1], v[2]});
          }));
  // "px py pz vx vy vz dx dy dz": position, point looked at, drift in m/s.
  type.op("DecrocheAndGo", FloatsOp([](CameraMove& self, const std::string& arg) {
            const auto v = numbers<9>(arg);
            self.DecrocheAndGo({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]});
          }));
}

void CameraMove::awake() {
  if (qm::Camera* cam = camera()) cam->nearClipPlane = 0.65f;
  backwardUp = backwardFor(AngleDefault);
}

qm::Camera* CameraMove::camera() {
  if (!camera_) camera_ = gameObject().getComponent<qm::Camera>();
  return camera_.get();
}

float CameraMove::targetYaw() const { return target ? target->transform().eulerAngles().y : 0.0f; }

void CameraMove::StartME() {
  distance = currentDistance = DistanceDefault;
  myAircraft = world().find("Player");
  target = nullptr;
  if (myAircraft) {
    qm::Transform* force = myAircraft->transform().find("CamForce");
    target = force ? &force->gameObject() : myAircraft.get();
  }
  backwardUp = backwardFor(AngleDefault);
  // The first view is from the side; the swing back brings it behind the helicopter (also when started again).
  rotateView = {0.0f, -110.0f, 0.0f};
  isRotation = true;
  if (!target) return;
  const qm::Transform& t = target->transform();
  targetPosition = t.position() + qm::Vec3{0.0f, UpDefault, 0.0f};
  normalCam =
      targetPosition + qm::Quat::euler(rotateView.x, targetYaw() + rotateView.y, rotateView.z) * backwardUp * distance;
  // Height and yaw start at their goals, so the damping has nothing to catch up. kote needs no
  // start value: the orbit of -110 selects the rate 10000, and the first chase step takes the
  // rotation in full.
  currentHeight = normalCam.y;
  currentRotationAngle = targetYaw();
}

void CameraMove::update() {
  if (!target) return;
  if (Config::MissionStep == Config::mstepNone) {
    isTarget2 = false;
  } else if (isTarget2Seted) {
    waitTimeSet -= qm::time().deltaTime;
    if (waitTimeSet <= 0.0f) isTarget2Seted = false;
  }
}

void CameraMove::setTarget2(bool chase) {
  if (!chase) {
    isTarget2 = false;
    return;
  }
  // Switching off does not clear the wait: on at 0 s, off at 0.4 s, and a new on at 0.7 s is
  // ignored.
  if (isTarget2Seted) return;
  isTarget2 = true;
  isTarget2Seted = true;
  waitTimeSet = 1.0f;
}

void CameraMove::fixedUpdate() {
  if (!target) return;
  const float dt = qm::time().deltaTime;

  qm::Quat q;
  if (isTarget2 && target2) {
    // With kote turned towards target2, backwardUp points away from it, which puts the camera on
    // the other side of the helicopter and leaves the vehicle beyond it in view.
    const qm::Vec3 toTarget = target2->transform().position() - transform().position();
    q = qm::Quat::lookRotation(toTarget) * qm::Quat::euler(0.0f, -rotateView.x, -rotateView.y);
    smooth = 5.0f;
  } else {
    q = qm::Quat::euler(rotateView.x, currentRotationAngle + rotateView.y, rotateView.z);
    // The player's orbit applies at once; without one the view turns smoothly.
    smooth = rotateView.x == 0.0f && rotateView.y == 0.0f ? 5.0f : 10000.0f;
  }
  // At a step of 0.02 s the rate 5 covers a tenth of the way, while 10000 is clamped to 1 and
  // takes q whole. This runs ahead of the frozen-step test, so the rotation keeps up while the
  // camera stands still.
  kote = qm::Quat::lerp(kote, q, qm::math::clamp(dt * smooth, 0.0f, 1.0f));

  if (frozenStep()) return;

  if (isDecroching) {
    decrochePos += decrocheDir * dt;
    transform().setPosition(decrochePos);
    transform().lookAt(decrocheView);
  } else if (ModeAngle == 0) {
    // The order matters: damping needs the targetPosition set here, and the height it works out is
    // meant for the next step.
    chasePlacement(dt);
    damping();
  }
  if (timeFade > 0.0f) timeFade = std::max(0.0f, timeFade - kFadeRate * dt);
}

void CameraMove::chasePlacement(float dt) {
  if (isRetourAngleNormal && isRotation) {
    // The spring only creeps towards zero, so below 0.1 degrees the offset is set to exact zero;
    // fixedUpdate compares with 0 to return to the smooth rate of 5.
    if (std::fabs(rotateView.x) < 0.1f && std::fabs(rotateView.y) < 0.1f && std::fabs(rotateView.z) < 0.1f) {
      rotateView = qm::Vec3::zero();
      isRotation = false;
    } else {
      rotateView = qm::Vec3::smoothDamp(rotateView, qm::Vec3::zero(), velocity, kSwingTime, kSwingMaxSpeed, dt);
    }
  }
  const qm::Transform& t = target->transform();
  // A pitch read as 350 instead of -10 does no harm, since only a sine is used: 369 and 9 degrees
  // give the same vector.
  if (isFollowPitch) backwardUp = backwardFor(t.eulerAngles().x + AngleDefault);

  currentRotation = kote;
  direction = kote * backwardUp;
  targetPosition = t.position() + qm::Vec3{0.0f, UpDefault, 0.0f} + t.right() * RightDefault;
  // The height is the damped one of the previous step; only the horizontal offset follows the orbit at once.
  normalCam = {targetPosition.x + direction.x * distance, currentHeight, targetPosition.z + direction.z * distance};
  distanceFromheli = distance;
  newDirection = (normalCam - targetPosition).normalized();

  qm::RaycastHit hit;
  qm::Vec3 placed = normalCam;
  if (qm::physics::sphereCast(targetPosition, radiusCam, newDirection, hit, distance, layerMask)) {
    // Inwards the camera moves at once, outwards by dezoom * dt. With currentDistance 3, dezoom
    // 2.5 and a step of 0.02 s, a hit at 2 gives 2 and a hit at 6 gives 3.05.
    if (hit.distance > currentDistance + dezoom * dt) {
      currentDistance += dezoom * dt;
    } else {
      currentDistance = hit.distance;
    }
    placed = targetPosition + newDirection * currentDistance;
  } else if (currentDistance < distanceFromheli) {
    currentDistance = std::min(currentDistance + dezoom * dt, distanceFromheli);
    placed = targetPosition + newDirection * currentDistance;
  }
  transform().setPosition(placed);
  transform().lookAt(targetPosition);
}

void CameraMove::damping() {
  direction = kote * backwardUp;
  // The camera is already placed; this undamped position only supplies the height that
  // currentHeight moves towards.
  normalCam = targetPosition + direction * distance;
  if (DynamicCam) {
    // Going from 350 to 10 degrees the first step adds 0.13 of 20, or 2.6 degrees, instead of
    // turning back through 340. The share is per physics step, so a different step length changes
    // how fast the camera follows.
    currentRotationAngle += qm::math::clamp01(rotationDamping) * shortestAngle(currentRotationAngle, targetYaw());
    currentHeight += (normalCam.y - currentHeight) * qm::math::clamp01(heightDamping);
  } else {
    currentHeight = normalCam.y;
    currentRotationAngle = targetYaw();
  }
}

void CameraMove::setRotate(const qm::Vec3& rotate) {
  rotateView += rotate;
  // A pitch of -15 with -10 added stops at -22. There is no upper limit, and the other view modes
  // are not limited.
  if (ModeAngle == 0 && rotateView.x < minAngle) rotateView.x = minAngle;
  isRotation = true;
}

void CameraMove::setResetView(bool b) { isRetourAngleNormal = b; }

void CameraMove::SetAngle(float angleY) {
  AngleDefault = angleY;
  // Needed here because chasePlacement recomputes backwardUp only while isFollowPitch is on.
  backwardUp = backwardFor(angleY);
}

void CameraMove::DecrocheAndGo(const qm::Vec3& pos, const qm::Vec3& view, const qm::Vec3& Direction) {
  decrochePos = pos;
  decrocheView = view;
  decrocheDir = Direction;
  // The camera moves at the next fixedUpdate that is not frozen, already one step along: at 2 m/s
  // and 0.02 s, 0.04 m from pos.
  isDecroching = true;
  timeFade = kFadeStart;
  Config::refreshObjectQualityTime = 999.0f;
}

void CameraMove::StopDecroche(bool fade) {
  isDecroching = false;
  if (fade) timeFade = kFadeStart;
  Config::refreshObjectQualityTime = 999.0f;
}

void CameraMove::ChangeAngleCam(int mode) {
  ModeAngle = mode;
  qm::Camera* cam = camera();
  switch (mode) {
    case 0:
      if (cam) {
        cam->nearClipPlane = 0.65f;
        cam->lensFlares = true;
        cam->fieldOfView = 60.0f;
      }
      break;
    case 1:
      if (cam) {
        cam->nearClipPlane = 0.1f;
        cam->lensFlares = false;
        cam->fieldOfView = 60.0f;
      }
      break;
    case 2:
      if (myAircraft) {
        const qm::Transform& h = myAircraft->transform();
        const float s1 = static_cast<float>(VelkorUtils::nbRandomSens());
        const float s2 = static_cast<float>(VelkorUtils::nbRandomSens());
        const float up = 5.0f + static_cast<float>(VelkorUtils::nbRandom(5));
        const float ahead = 5.0f + static_cast<float>(VelkorUtils::nbRandom(10));
        const float aside = 5.0f + static_cast<float>(VelkorUtils::nbRandom(10));
        // Worked out once per switch to this mode, from where the helicopter is at that moment;
        // without myAircraft the old point stays.
        cameraFreePos = h.position() + qm::Vec3::up() * up + h.forward() * ahead * s1 + h.right() * aside * s2;
      }
      if (cam) {
        cam->nearClipPlane = 0.65f;
        cam->lensFlares = true;
        cam->fieldOfView = 60.0f;
      }
      break;
    // An unknown mode keeps the present optics, but ModeAngle is already changed, so the chase
    // placement stops.
    default: break;
  }
}

void CameraMove::onGui() {
  if (timeFade <= 0.0f || qm::time().timeScale == 0.0f) return;
  if (!fade_ || fadeLoaded_ != fadeTexture) {
    // Loaded once per address: a missing picture is reported once, and the fade falls back to black.
    fadeLoaded_ = fadeTexture;
    fade_ = fadeTexture.empty() ? nullptr : qm::Texture::load(fadeTexture);
    if (!fade_) fade_ = qm::Texture::solid(qm::Color::black());
  }
  const std::shared_ptr<qm::Texture>& texture = fade_;
  const qm::Color saved = qm::Gui::color();
  // timeFade falls from a quarter turn to 0 at 1.4 per second, so a fade lasts about 1.12 s; after
  // 0.5 s it is 0.87 and the opacity 0.76.
  qm::Gui::setColor({1.0f, 1.0f, 1.0f, std::sin(timeFade)});
  qm::Gui::drawTexture({0.0f, 0.0f, qm::Gui::screenWidth(), qm::Gui::screenHeight()}, texture);
  qm::Gui::setColor(saved);
}
