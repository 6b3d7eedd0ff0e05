/*
 * Flies the player's helicopter on its rigid body. Callers only store raw commands; fixedUpdate()
 * then advances the engine, smooths the commands, runs groundStep() or airStep() depending on
 * IsOnGround, and passes the results to the rotors, the blade sound and myOmbre. The contact
 * handlers use the speeds stored by those steps to choose between a crash, a landing and sparks.
 * statusGround() switches between ground and air, and setCrash() suspends the flight model until
 * InitHeli() clears IsCrashing. awake() has to run before InitHeli(), which restores the drags
 * stored there.
 */
#include "game/flight/HelicopterController.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/flight/Ombre.h"
#include "game/flight/SparksEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/core/CosSinFast.h"
#include "game/core/Partners.h"
#include "game/core/VelkorUtils.h"
#include "game/flight/CanMagnet.h"
#include "game/flight/HeliRotorController.h"
#include "game/localization/FPLocalization.h"
#include "game/vehicles/changeBySpeed.h"

using qm::math::approximately;
using qm::math::clamp;

namespace {

constexpr float kMinDebrisThickness = 0.3f;  // m, the thinnest collider a part thrown off in a crash gets
constexpr float kNoGround = 300.0f;          // m: the height ray's reach, and the height reported when it finds nothing

// Commands are floats, so a stick at rest is recognised with a tolerance and not by an exact zero.
bool released(float command) { return approximately(command, 0.0f); }

// The decay step of a smoothed command: towards 0 by rate × dt, and one step past it (it dithers around 0).
float decay(float value, float rate, float dt) { return value + (value >= 0.0f ? -dt * rate : dt * rate); }

// The layers onCollisionEnter() acts on; a touch on another layer is counted there and then
// ignored.
bool isSolidLayer(int l) {
  return l == layer::kGround || l == layer::kLiftable || l == layer::kSolid || l == layer::kBuildings ||
         l == layer::kProps;
}

// The collider on the helicopter's side (a) and the touched one (b) of the first contact point, turned round when
// the pair came the other way.
struct Pair {
  const qm::Collider* a = nullptr;
  const qm::Collider* b = nullptr;
};

Pair pairOf(const qm::ContactPoint& contact) {
  Pair p{contact.thisCollider, contact.otherCollider};
  // An untagged partner leaves the pair as it came, and so does a missing collider, which the
  // callers check for.
  if (p.a && p.b && !tag::isHelicopterPart(p.a->gameObject().tag()) && p.b->gameObject().tag() != tag::kUntagged)
    std::swap(p.a, p.b);
  return p;
}

std::string localized(const std::string& key) {
  return FPLocalization::Instance ? FPLocalization::Instance->GetTS(key) : std::string("?");
}

}  // namespace

// The two class-wide flags are registered as class statics: the state dump shows them under "statics" and with the
// instance fields of the player.
namespace {
// Runs during static initialisation, as the initialiser of a constant, so no explicit call is
// needed to register the type.
const bool kHelicopterControllerRegistered = [] {
  using H = HelicopterController;
  auto info = qm::detail::makeTypeInfo<H, qm::Behaviour>("HelicopterController");
  qm::TypeBuilder<H> type(*info);
  type.field("ALTITUDE_ACC", &H::ALTITUDE_ACC);
  type.field("FORWARD_ACC", &H::FORWARD_ACC);
  type.field("TURN_ACC", &H::TURN_ACC);
  type.field("STRAFE_ACC", &H::STRAFE_ACC);
  type.field("FORWARD_TILT_ACC", &H::FORWARD_TILT_ACC);
  type.field("TURN_TILT_ACC", &H::TURN_TILT_ACC);
  type.field("STRAFE_TILT_ACC", &H::STRAFE_TILT_ACC);
  type.field("turnTiltForcePercent", &H::turnTiltForcePercent);
  type.field("FORWARD_MAXSPEED", &H::FORWARD_MAXSPEED);
  type.field("TURN_MAXSPEED", &H::TURN_MAXSPEED);
  type.field("STRAFE_MAXSPEED", &H::STRAFE_MAXSPEED);
  type.field("BACKWARD_MAXSPEED", &H::BACKWARD_MAXSPEED);
  type.field("LAND_MAXSPEED", &H::LAND_MAXSPEED);
  type.field("CRASH_LAND_MAXSPEED", &H::CRASH_LAND_MAXSPEED);
  type.field("CRASH_MAXSPEED", &H::CRASH_MAXSPEED);
  type.field("FORWARD_INERTIE_ACC", &H::FORWARD_INERTIE_ACC);
  type.field("TURN_INERTIE_ACC", &H::TURN_INERTIE_ACC);
  type.field("STRAFE_INERTIE_ACC", &H::STRAFE_INERTIE_ACC);
  type.field("ALTITUDE_INERTIE_ACC", &H::ALTITUDE_INERTIE_ACC);
  type.field("FORWARD_INERTIE_ATT", &H::FORWARD_INERTIE_ATT);
  type.field("TURN_INERTIE_ATT", &H::TURN_INERTIE_ATT);
  type.field("STRAFE_INERTIE_ATT", &H::STRAFE_INERTIE_ATT);
  type.field("ALTITUDE_INERTIE_ATT", &H::ALTITUDE_INERTIE_ATT);
  type.field("SpeedForward", &H::SpeedForward);
  type.field("SpeedForward01", &H::SpeedForward01);
  type.field("SpeedTurn", &H::SpeedTurn);
  type.field("SpeedStrafe", &H::SpeedStrafe);
  type.field("SpeedAltitude", &H::SpeedAltitude);
  type.field("SpeedTotal", &H::SpeedTotal);
  type.field("SpeedEngine", &H::SpeedEngine);
  type.field("SpeedPale", &H::SpeedPale);
  type.field("IsOnGround", &H::IsOnGround);
  type.field("IsCrashing", &H::IsCrashing);
  type.staticField("heliCrash", &H::heliCrash);
  type.field("CrashWater", &H::CrashWater);
  type.field("EngineStatus", &H::EngineStatus);
  type.field("ForceStopEngine", &H::ForceStopEngine);
  type.field("CanCrash", &H::CanCrash);
  type.field("GroundDistance", &H::GroundDistance);
  type.field("IsPaleContact", &H::IsPaleContact);
  type.field("forceAltitude", &H::forceAltitude);
  type.field("forceForward", &H::forceForward);
  type.field("forceStrafe", &H::forceStrafe);
  type.field("forceRight", &H::forceRight);
  type.field("tempestRight", &H::tempestRight);
  type.field("rotatePaleStart", &H::rotatePaleStart);
  type.field("rotatePaleIdle", &H::rotatePaleIdle);
  type.field("rotatePaleForce", &H::rotatePaleForce);
  type.field("rotatePale2Percent", &H::rotatePale2Percent);
  type.field("forceUp_turbulance", &H::forceUp_turbulance);
  type.field("forceTurn_turbulance", &H::forceTurn_turbulance);
  type.field("StatusEngineIdlePercent", &H::StatusEngineIdlePercent);
  type.field("SoundPale", &H::SoundPale);
  type.field("SoundStartStopCrash", &H::SoundStartStopCrash);
  type.field("SoundGroundHit", &H::SoundGroundHit);
  type.field("audioStart", &H::audioStart);
  type.field("audioStop", &H::audioStop);
  type.field("audioCrash", &H::audioCrash);
  type.field("MainRotorController", &H::MainRotorController);
  type.field("MainRotorController2", &H::MainRotorController2);
  type.field("SubRotorController", &H::SubRotorController);
  type.field("CenterMass", &H::CenterMass);
  type.field("FireEffect", &H::FireEffect);
  type.field("SparksEffects", &H::SparksEffects);
  type.field("SplashEffect", &H::SplashEffect);
  type.field("Pale1ColForSparks", &H::Pale1ColForSparks);
  type.field("DetachDetailObject", &H::DetachDetailObject);
  type.field("DetachDetailObjectClone", &H::DetachDetailObjectClone);
  type.field("PropSlow", &H::PropSlow);
  type.field("PropFast", &H::PropFast);
  type.field("PropSlow2", &H::PropSlow2);
  type.field("PropFast2", &H::PropFast2);
  type.field("CoefPaleTurnSlow", &H::CoefPaleTurnSlow);
  type.field("ForceDrag", &H::ForceDrag);
  type.field("HelicopterRigid", &H::HelicopterRigid);
  type.field("HelicopterTransform", &H::HelicopterTransform);
  type.field("myOmbre", &H::myOmbre);
  type.field("mySparks", &H::mySparks);
  type.field("hMove", &H::hMove);
  type.field("hStrafe", &H::hStrafe);
  type.field("hAltitude", &H::hAltitude);
  type.field("hTilt", &H::hTilt);
  type.field("hTurn", &H::hTurn);
  type.field("goalHeight", &H::goalHeight);
  type.field("baseGravity", &H::baseGravity);
  type.field("countTurb1", &H::countTurb1);
  type.field("countTurb2", &H::countTurb2);
  type.field("countTurb3", &H::countTurb3);
  type.field("addTurbY", &H::addTurbY);
  type.field("addTurbX", &H::addTurbX);
  type.field("initAngularDrag", &H::initAngularDrag);
  type.field("initDrag", &H::initDrag);
  type.field("initAnguladrag", &H::initAnguladrag);
  type.field("layerMaskGun", &H::layerMaskGun);
  type.field("fireEffect", &H::fireEffect);
  type.field("FORWARD_MAXSPEED_SQUARE", &H::FORWARD_MAXSPEED_SQUARE);
  type.field("paleContactPos", &H::paleContactPos);
  type.field("terrain", &H::terrain);
  type.staticField("canControl", &H::canControl);
  type.field("waitTime", &H::waitTime);
  type.field("NbCollision", &H::NbCollision);

  type.op("SetForceReset", &H::SetForceReset);
  type.op("ChangeAllMaxspeed", &H::ChangeAllMaxspeed);
  type.op("ChangeBackwardMaxspeed", &H::ChangeBackwardMaxspeed);
  type.op("StartAir", &H::StartAir);
  type.op("StopSounds", &H::StopSounds);
  type.op("setCan", &H::setCan);
  type.op("SetForceAltitude", &H::SetForceAltitude);
  type.op("SetForceForward", &H::SetForceForward);
  type.op("SetForceRight", &H::SetForceRight);
  type.op("SetForceStrafe", &H::SetForceStrafe);
  type.op("InitHeli", &H::InitHeli);
  type.op("RepairRespawnHeli", &H::RepairRespawnHeli);
  type.op("statusGround", &H::statusGround);
  type.op("setCrash", &H::setCrash);
  // Ownership moves to the registry here, so this has to stay behind the last use of the builder,
  // which writes into *info.
  qm::TypeRegistry::instance().add(std::move(info));
  return true;
}();
}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Operations

void HelicopterController::SetForceReset() {
  // Contacts that are still open end later, and onCollisionExit() keeps their exits from taking
  // the count below zero. The smoothed commands are not touched: they decay over the next steps.
  NbCollision = 0;
  forceAltitude = 0.0f;
  forceForward = 0.0f;
  forceStrafe = 0.0f;
  forceRight = 0.0f;
  tempestRight = 0.0f;
}

void HelicopterController::ChangeAllMaxspeed() {
  // Everything scales from a top speed of 45, where TURN_ACC is 23.5, the strafe and backward
  // limits are 13.5 and LAND_MAXSPEED is 27. The floors keep slow helicopters usable: at 20,
  // TURN_ACC would be 10.4 and becomes 15, and LAND_MAXSPEED would be 12 and becomes 15.
  const float m = FORWARD_MAXSPEED;
  ALTITUDE_ACC = 23.0f * m / 45.0f;
  FORWARD_ACC = 90.0f * m / 45.0f;
  TURN_ACC = std::max(23.5f * m / 45.0f, 15.0f);
  STRAFE_ACC = 27.0f * m / 45.0f;
  STRAFE_MAXSPEED = std::max(0.3f * m, 6.0f);
  BACKWARD_MAXSPEED = 0.3f * m;
  LAND_MAXSPEED = std::max(0.6f * m, 15.0f);
  // With both limits equal there is no band of speeds between too fast to land and fast enough to
  // crash.
  CRASH_MAXSPEED = LAND_MAXSPEED;
  CRASH_LAND_MAXSPEED = 17.0f;
}

void HelicopterController::setTopSpeed(float speed) {
  FORWARD_MAXSPEED = speed;
  ChangeAllMaxspeed();
}

// Holds until the next ChangeAllMaxspeed(), which sets 0.3 of the top speed again. InitHeli()
// calls that too, so this has to come after a reset.
void HelicopterController::ChangeBackwardMaxspeed() { BACKWARD_MAXSPEED = FORWARD_MAXSPEED; }

void HelicopterController::StartAir() {
  // Marked as grounded first, because statusGround(false) returns at once when IsOnGround is
  // already false, and the fast blades, rotation locks and starting tilt would not be applied.
  IsOnGround = true;
  EngineStatus = Engine_READY;
  // Thrust that balances gravity at once, without the spin-up; the first airStep() then moves
  // Engine_READY on to Engine_MAX.
  SpeedEngine = baseGravity;
  if (SoundPale) SoundPale->play();
  statusGround(false);
  // Otherwise the height hold in lift() would pull towards an older goal.
  goalHeight = transform().position().y;
}

void HelicopterController::StopSounds() {
  if (SoundPale) SoundPale->stop();
}

void HelicopterController::setCan() {
  // Blocks control for half a second: update() counts waitTime down and sets the flag again at
  // zero. The flag is class-wide, the timer belongs to the instance.
  canControl = false;
  waitTime = 0.5f;
}

void HelicopterController::SetForceAltitude(float force) { forceAltitude = force; }
void HelicopterController::SetForceForward(float force) { forceForward = force; }
void HelicopterController::SetForceRight(float force) { forceRight = force; }
void HelicopterController::SetForceStrafe(float force) { forceStrafe = force; }

void HelicopterController::SetProp(bool fast) {
  if (PropFast) PropFast->setActive(fast);
  if (PropFast2) PropFast2->setActive(fast);
  if (PropSlow) PropSlow->setActive(!fast);
  if (PropSlow2) PropSlow2->setActive(!fast);
  // The slow meshes turn by CoefPaleTurnSlow of the rotor speed, the fast ones by all of it;
  // SubRotorController has no mesh pair and keeps its factor.
  const float coef = fast ? 1.0f : CoefPaleTurnSlow;
  if (MainRotorController) MainRotorController->CoefPale4 = coef;
  if (MainRotorController2) MainRotorController2->CoefPale4 = coef;
}

// ---------------------------------------------------------------------------------------------------------------
// Lifecycle

void HelicopterController::awake() {
  HelicopterRigid = gameObject().getComponent<qm::Body>();
  // A class-wide reference, so it points at the helicopter created last.
  changeBySpeed::rigido = HelicopterRigid;
  HelicopterTransform = &gameObject();
  waitTime = 0.5f;
  canControl = false;
  myOmbre = gameObject().getComponent<Ombre>();
  mySparks = SparksEffects ? SparksEffects->getComponent<SparksEffect>() : nullptr;

  if (HelicopterRigid) {
    // Read before flight changes them: move(), statusGround() and setCrash() overwrite the drags,
    // and InitHeli() goes back to these values.
    initDrag = HelicopterRigid->drag();
    initAngularDrag = HelicopterRigid->angularDrag();
    initAnguladrag = HelicopterRigid->angularDrag();
    if (CenterMass) HelicopterRigid->setCenterOfMass(CenterMass->transform().localPosition());
  }

  // The size of the downward pull as a positive number, so a gravity y of -10 gives 10. It is also
  // the SpeedEngine at which thrust carries the weight in level flight.
  baseGravity = -qm::physics::gravity().y;
  // What measureHeight() takes for ground. Buildings and props are not in the mask, so over a roof
  // the height is that of the ground below it.
  layerMaskGun = layer::mask({layer::kWater, layer::kGround, layer::kRocketTarget});
  myWrite = world().findOptionalPartner<HudText>("Main Camera");
  FORWARD_MAXSPEED_SQUARE = FORWARD_MAXSPEED * FORWARD_MAXSPEED;
  DetachDetailObjectClone.clear();
  if (SoundPale) SoundPale->volume = 0.3f;
  if (SoundStartStopCrash) SoundStartStopCrash->volume = 0.3f;
}

void HelicopterController::start() {
  terrain = qm::Terrain::active();
  InitHeli();
}

void HelicopterController::update() {
  // Copied to the class-wide flag each frame, so code without a reference to the helicopter can
  // read it.
  heliCrash = IsCrashing;
  if (!canControl) {
    waitTime -= qm::time().deltaTime;
    if (waitTime <= 0.0f) {
      waitTime = 0.0f;
      canControl = true;
    }
  }
}

void HelicopterController::onDisable() { setCan(); }

// ---------------------------------------------------------------------------------------------------------------
// Each physics step

void HelicopterController::fixedUpdate() {
  if (!HelicopterRigid) return;
  // A wreck is left to the physics: no commands, lift or speed cap until InitHeli() clears the
  // flag. The fire alone is still moved along with it.
  if (IsCrashing) {
    if (!CrashWater && fireEffect) fireEffect->transform().setPosition(centreOfMass());
    return;
  }
  const float dt = qm::time().fixedDeltaTime;

  if (IsPaleContact && SparksEffects) SparksEffects->transform().setPosition(paleContactPos);

  // The climb command starts the engine, then lifts off once it is ready.
  if (forceAltitude > 0.2f) {
    // A command held above 0.2 takes the engine through its states over several steps: Engine_OFF
    // to Engine_START here, then to Engine_READY in groundStep() once idle speed is reached, then
    // the lift-off. Once in the air, statusGround(false) returns without effect.
    switch (EngineStatus) {
      case Engine_OFF:
        EngineStatus = Engine_START;
        if (SoundStartStopCrash && !audioStart.empty()) SoundStartStopCrash->playOneShot(audioStart);
        break;
      // After a landing the engine still idles, so one step makes it ready and the next lifts off,
      // with no new start-up.
      case Engine_IDLEGROUND: EngineStatus = Engine_READY; break;
      case Engine_READY: statusGround(false); break;
      default: break;
    }
  }
  // Under a climb command, or while rising or sinking faster than 4 m/s, the goal moves with the
  // helicopter, up to 1 m ahead in the direction of the command. Otherwise it stays put and gives
  // lift() a height to return to.
  if (!IsOnGround && (std::fabs(SpeedAltitude) > 4.0f || !released(forceAltitude)))
    goalHeight = transform().position().y + hAltitude;

  // Comes before the ground and air steps, which work from the smoothed values; rotorModel() comes
  // after them because it reads the SpeedEngine they have just changed.
  smoothCommands(dt);
  if (IsOnGround)
    groundStep(dt);
  else
    airStep(dt);
  rotorModel();
  measureHeight();
  capSpeed();
}

void HelicopterController::smoothCommands(float dt) {
  // A smoothed command grows in proportion to the raw one until it is as large, and otherwise
  // decays, so it hovers around the stick. Sizes are compared without sign: when the stick swings
  // from 1 to -0.5, hMove.y first decays from 1 to below 0.5 and only then is driven negative. On
  // the ground it just decays.
  const float forward = forceForward;
  if (released(forward) || IsOnGround || std::fabs(hMove.y) >= std::fabs(forward))
    hMove.y = decay(hMove.y, FORWARD_INERTIE_ATT, dt);
  else
    hMove.y += dt * forward * FORWARD_INERTIE_ACC;

  // tempestRight adds to the stick, so it can turn the helicopter even with the stick released;
  // move() gates its torque with the same sum.
  const float turn = forceRight + tempestRight;
  if (released(turn) || IsOnGround || std::fabs(hMove.x) >= std::fabs(turn))
    hMove.x = decay(hMove.x, TURN_INERTIE_ATT, dt);
  else
    hMove.x += dt * turn * TURN_INERTIE_ACC;

  const float side = forceStrafe;
  if (released(side) || IsOnGround || std::fabs(hStrafe) >= std::fabs(side))
    hStrafe = decay(hStrafe, STRAFE_INERTIE_ATT, dt);
  else
    hStrafe += dt * side * STRAFE_INERTIE_ACC;

  // The climb command smooths on the ground too, and reverses twice as fast as it builds up.
  const float climb = forceAltitude;
  if (released(climb) || std::fabs(hAltitude) >= std::fabs(climb)) {
    hAltitude = decay(hAltitude, ALTITUDE_INERTIE_ATT, dt);
  } else {
    // With hAltitude at 0.6 and a command of -1, the value falls at double rate until it crosses
    // zero, then at the plain rate towards -1.
    const float reverse = qm::math::sign(hAltitude) != qm::math::sign(climb) ? 2.0f : 1.0f;
    hAltitude += dt * climb * ALTITUDE_INERTIE_ACC * reverse;
  }

  // A growth step may carry a value slightly past full command, and the air steps use these as
  // fractions of full force.
  hMove.x = clamp(hMove.x, -1.0f, 1.0f);
  hMove.y = clamp(hMove.y, -1.0f, 1.0f);
  hStrafe = clamp(hStrafe, -1.0f, 1.0f);
  hAltitude = clamp(hAltitude, -1.0f, 1.0f);
}

void HelicopterController::groundStep(float dt) {
  // With the total speed held at zero, a bump while standing cannot exceed CRASH_MAXSPEED in
  // onCollisionEnter().
  SpeedTotal = 0.0f;
  const float idle = baseGravity * StatusEngineIdlePercent;
  switch (EngineStatus) {
    case Engine_STOP:
      // Runs down by 5 per second, so thrust of 10 is gone after about two seconds.
      if (SpeedEngine > 0.0f) SpeedEngine -= 5.0f * dt;
      // At exactly 0 as well: an engine already at rest must still reach Engine_OFF.
      if (SpeedEngine <= 0.0f) {
        SpeedEngine = 0.0f;
        EngineStatus = Engine_OFF;
      }
      break;
    case Engine_IDLEGROUND:
      // Thrust left over from flight falls by 10 per second and stops at the idle value.
      if (SpeedEngine > idle) SpeedEngine = std::max(SpeedEngine - 10.0f * dt, idle);
      break;
    case Engine_START:
      // The start-up lasts idle / 5 seconds: with gravity 10 and StatusEngineIdlePercent 0.5, idle
      // is 5 and is reached after one second.
      if (SpeedEngine < idle) SpeedEngine += 5.0f * dt;
      if (SpeedEngine >= idle) {
        SpeedEngine = idle;
        EngineStatus = Engine_READY;
        if (SoundPale) SoundPale->play();
      }
      break;
    default: break;
  }
  // Presses the helicopter onto its landing gear, whatever its attitude.
  HelicopterRigid->addRelativeForce(qm::Vec3(0.0f, -baseGravity, 0.0f), qm::ForceMode::Acceleration);
}

void HelicopterController::airStep(float dt) {
  if (EngineStatus == Engine_READY) {
    // Thrust at lift-off may still be at idle and gains 3 per second: from 5 to 10 takes about 1.7
    // s. Until then it does not carry the weight alone, and the climb command has to supply the
    // rest.
    if (SpeedEngine < baseGravity) SpeedEngine += 3.0f * dt;
    if (SpeedEngine >= baseGravity) {
      SpeedEngine = baseGravity;
      EngineStatus = Engine_MAX;
    }
  }
  // lift() works with the SpeedForward01 of the step before, since move() updates it afterwards;
  // in the same way tilt() uses the turbulence offsets of the step before.
  lift();
  move(dt);
  strafe();
  tilt(dt);
  SpeedTotal = HelicopterRigid->velocity().length();
  // Only slow flight is shaken. Above LAND_MAXSPEED the tilt offsets stay at their last values;
  // the next lift-off clears them.
  if (SpeedTotal < LAND_MAXSPEED) turbulence(dt);
}

void HelicopterController::lift() {
  qm::Body& body = *HelicopterRigid;
  SpeedAltitude = body.velocity().y;
  const float s = hAltitude >= 0.0f ? 1.0f : -1.0f;
  // Three parts along the helicopter's own up axis: the climb command, the engine thrust, and up
  // to 13 from forward speed, which counts downwards during a descent. With ALTITUDE_ACC 23,
  // hAltitude -0.5, SpeedEngine 10 and SpeedForward01 1 this is -11.5 + 10 - 13 = -14.5.
  const float a = ALTITUDE_ACC * hAltitude + SpeedEngine + s * 13.0f * SpeedForward01;
  body.addRelativeForce(qm::Vec3(0.0f, a, 0.0f), qm::ForceMode::Acceleration);
  // Height is held only while the forward or turn stick is in use, by a spring of 3 per metre: 2 m
  // below goalHeight adds 6 m/s² upwards.
  if (!(released(forceForward) && released(forceRight))) {
    const float hold = 3.0f * (goalHeight - transform().position().y);
    body.addRelativeForce(qm::Vec3(0.0f, hold, 0.0f), qm::ForceMode::Acceleration);
  }
}

void HelicopterController::move(float dt) {
  qm::Body& body = *HelicopterRigid;
  const qm::Vec3 velocity = body.velocity();
  const qm::Vec3 forward = transform().forward();
  SpeedForward = qm::Vec3::dot(velocity, forward);
  // The factor 1.1 brings the value to 1 a little before top speed: at a limit of 45, from about
  // 41 on. FORWARD_MAXSPEED has to be non-zero.
  SpeedForward01 = std::min(1.1f * std::fabs(SpeedForward / FORWARD_MAXSPEED), 1.0f);
  SpeedTurn = body.angularVelocity().y;

  // Rewritten on each air step, so a drag set elsewhere does not last in flight. A stick below 0.4
  // gets the lower value and lets the helicopter glide further; ForceDrag can raise the drag but
  // not lower it.
  body.setDrag(std::max(ForceDrag, std::fabs(forceForward) < 0.4f ? 1.2f : 2.0f));

  // Forward flight sharpens the turn: at full forward the command counts turnTiltForcePercent - 1 times.
  const float t = clamp(hMove.y, 0.0f, 1.0f);
  // With turnTiltForcePercent at 3, hMove.x counts once in the hover, 1.75 times at half forward
  // and twice at full. Flying backwards clamps t to 0 and leaves the factor at 1.
  const float target = TURN_ACC * (hMove.x + (hMove.x * (turnTiltForcePercent - std::fabs(hMove.y)) - hMove.x) * t);
  // The blend depends on TURN_ACC as well: at 23.5 and a step of 0.02 s, hTurn covers 47% of the
  // gap per step.
  hTurn = qm::math::lerp(hTurn, target, clamp(dt * TURN_ACC, 0.0f, 1.0f));

  // The gate reads the raw command, so a released stick gives no torque whatever hTurn still holds.
  const float turn = forceRight + tempestRight;
  // Half a command also halves the yaw rate at which the torque stops. Forward speed weakens the
  // torque down to 45%, reached at a SpeedForward01 of 0.55.
  if (std::fabs(SpeedTurn) < TURN_MAXSPEED * std::fabs(turn)) {
    const float torque = hTurn * body.mass() * clamp(1.0f - SpeedForward01, 0.45f, 1.0f);
    body.addRelativeTorque(qm::Vec3(0.0f, torque, 0.0f), qm::ForceMode::Force);
  }

  const float k = forceAltitude > 0.0f ? 5.0f : 3.0f;
  // Climbing costs forward speed and sinking gains some: at a limit of 45 and full stick, the push
  // ends at 40 in a full climb and at 48 in a full descent. Half the stick halves that, and a
  // released stick closes the range altogether, so nothing pushes.
  const float reach = std::fabs(forceForward) * (FORWARD_MAXSPEED - forceAltitude * k);
  if (SpeedForward > -BACKWARD_MAXSPEED * std::fabs(forceForward) && SpeedForward < reach) {
    const float a = hMove.y * FORWARD_ACC;
    // Only the horizontal part of the nose direction is used, so a nose-down attitude does not
    // push the helicopter into the ground.
    body.addForce(qm::Vec3(forward.x * a, 0.0f, forward.z * a), qm::ForceMode::Acceleration);
  }
}

void HelicopterController::strafe() {
  qm::Body& body = *HelicopterRigid;
  const qm::Vec3 right = transform().right();
  SpeedStrafe = qm::Vec3::dot(body.velocity(), right);
  // Once the limit is reached on either side, the push stops in both directions until the sideways
  // speed has dropped.
  if (std::fabs(SpeedStrafe) < STRAFE_MAXSPEED) {
    const float a = hStrafe * STRAFE_ACC;
    body.addForce(qm::Vec3(right.x * a, 0.0f, right.z * a), qm::ForceMode::Acceleration);
  }
}

void HelicopterController::tilt(float dt) {
  // The leans from strafing and turning add up, but together they go no further than the lean of a
  // full turn.
  const float roll = clamp(hStrafe * STRAFE_TILT_ACC + hMove.x * TURN_TILT_ACC, -TURN_TILT_ACC, TURN_TILT_ACC);
  // The step time itself is the blend factor: at 0.02 s each step covers 2% of the gap, so a new
  // attitude takes a few seconds to settle.
  const float f = clamp(dt, 0.0f, 1.0f);
  hTilt.x = qm::math::lerp(hTilt.x, roll, f);
  hTilt.y = qm::math::lerp(hTilt.y, hMove.y * FORWARD_TILT_ACC, f);
  const float yaw = transform().localEulerAngles().y;
  // Pitch and roll are written outright, which is why statusGround() freezes the body's own x and
  // z rotation in the air. Yaw is passed through unchanged, since the torque in move() drives it.
  transform().setLocalEulerAngles(qm::Vec3(hTilt.y + addTurbY, yaw, -hTilt.x + addTurbX));
}

void HelicopterController::turbulence(float dt) {
  // Three waves with periods of about 3.9, 2.3 and 2.0 s, so their sums do not repeat in a
  // noticeable rhythm. The counters are wrapped to stay within one turn however long the flight
  // lasts.
  countTurb1 += 1.6f * dt;
  countTurb2 += 2.7f * dt;
  countTurb3 += 3.1f * dt;
  if (countTurb1 > Config::TwoPi) countTurb1 -= Config::TwoPi;
  if (countTurb2 > Config::TwoPi) countTurb2 -= Config::TwoPi;
  if (countTurb3 > Config::TwoPi) countTurb3 -= Config::TwoPi;
  const float s1 = CosSinFast::Sine(countTurb1);
  const float s2 = CosSinFast::Sine(countTurb2);
  const float s3 = CosSinFast::Sine(countTurb3);
  HelicopterRigid->addForce(qm::Vec3(0.0f, forceUp_turbulance * (s1 + s3), 0.0f), qm::ForceMode::Acceleration);
  // The sum of two sines reaches 2 at most, so the sway stays within twice forceTurn_turbulance
  // degrees.
  addTurbX = (s1 + s2) * forceTurn_turbulance;
  addTurbY = (s1 + s3) * forceTurn_turbulance;
}

void HelicopterController::rotorModel() {
  // Taken from the raw command, so the blades answer the stick before the smoothed climb does.
  SpeedPale = rotatePaleIdle + forceAltitude * rotatePaleForce;
  // Up to Engine_READY the blades are held to what the engine speed allows, so they spin up from
  // rest with it. The test relies on the numeric order of the engine states.
  if (EngineStatus <= Engine_READY) {
    float limit = SpeedEngine * rotatePaleStart;
    if (forceAltitude > 0.0f) limit += forceAltitude * rotatePaleForce;
    SpeedPale = std::min(SpeedPale, limit);
  }
  const float mainSpeed = clamp(SpeedPale, 0.0f, HeliRotorController::kMaxRotarSpeed);
  if (MainRotorController) MainRotorController->RotarSpeed(mainSpeed);
  if (MainRotorController2) MainRotorController2->RotarSpeed(mainSpeed);
  // At idle with no climb command the pitch is 1. The division needs a non-zero rotatePaleIdle.
  if (SoundPale) SoundPale->pitch = clamp(SpeedPale / rotatePaleIdle + 0.2f * forceAltitude, 0.7f, 1.4f);
  if (SubRotorController)
    SubRotorController->RotarSpeed(clamp(rotatePale2Percent * SpeedPale, 0.0f, HeliRotorController::kMaxRotarSpeed));
}

void HelicopterController::measureHeight() {
  qm::RaycastHit hit;
  // Starts 1 m up so that a standing helicopter does not cast the ray from inside the ground. The
  // distance includes that metre: 5 m above the ground reads as 6.
  const qm::Vec3 from = transform().position() + qm::Vec3::up();
  if (qm::physics::raycast(from, qm::Vec3::down(), hit, kNoGround, layerMaskGun)) {
    GroundDistance = hit.distance;
    const qm::GameObject* ground = hit.gameObject();
    if (myOmbre) {
      const OmbreHit h{hit.distance, hit.point, hit.normal};
      if (ground && ground->layer() == layer::kWater) {
        myOmbre->RaycastWatter(h);
      } else {
        myOmbre->RaycastMap(h);
      }
    }
  } else {
    GroundDistance = kNoGround;
    if (myOmbre) myOmbre->RaycastNone(OmbreHit{});
  }
  // Set after the ray, so myOmbre still gets the real hit while the helicopter stands.
  if (IsOnGround) GroundDistance = 0.0f;
}

void HelicopterController::capSpeed() {
  // Never speeds the helicopter up: a top speed raised after creation lets faster flight through unchanged.
  qm::Body& body = *HelicopterRigid;
  const qm::Vec3 v = body.velocity();
  const float square = v.sqrLength();
  // Squares are compared to spare the root on most steps. With a limit of 45 the threshold is
  // 2025: a speed of 50 gives 2500 and is cut to 45, with its direction kept.
  if (square > FORWARD_MAXSPEED_SQUARE)
    body.setVelocity(v.normalized() * std::min(std::sqrt(square), FORWARD_MAXSPEED));
}

qm::Vec3 HelicopterController::centreOfMass() const {
  return HelicopterRigid ? HelicopterRigid->worldCenterOfMass() : transform().position();
}

// ---------------------------------------------------------------------------------------------------------------
// Ground and air

void HelicopterController::statusGround(bool onGround) {
  // A repeated call does nothing, so the landing tests and the climb command may call this on each
  // step without replaying sounds or resetting the tilt.
  if (onGround == IsOnGround) return;
  IsOnGround = onGround;
  SetProp(!onGround);
  qm::Body* body = HelicopterRigid.get();
  if (!onGround) {
    // tilt() writes these two angles itself, and contacts or torques must not turn the body
    // against it.
    if (body) body->setConstraints(qm::BodyConstraints::FreezeRotationX | qm::BodyConstraints::FreezeRotationZ);
    countTurb1 = countTurb2 = countTurb3 = 0.0f;
    addTurbX = addTurbY = 0.0f;
    // The tilt step carries on from the attitude the helicopter lifted off with.
    const qm::Vec3 e = transform().localEulerAngles();
    // Pitch is kept in hTilt.y and roll, with its sign turned, in hTilt.x, matching the way tilt()
    // writes them back. Starting from zero instead would make the helicopter snap level.
    hTilt.y = VelkorUtils::Angle180(e.x);
    hTilt.x = -VelkorUtils::Angle180(e.z);
    if (body) body->setAngularDrag(initAngularDrag);
    return;
  }
  if (body) {
    // On its gear the body may tip to fit the slope, with a fixed angular drag to damp the
    // rocking.
    body->setConstraints(qm::BodyConstraints::None);
    body->setAngularDrag(2.0f);
  }
  if (ForceStopEngine) {
    // Cleared here, so a requested stop applies to one landing only.
    ForceStopEngine = false;
    if (SoundStartStopCrash && !audioStop.empty()) SoundStartStopCrash->playOneShot(audioStop);
    EngineStatus = Engine_STOP;
    if (SoundPale) SoundPale->stop();
  } else if (EngineStatus > 0) {
    EngineStatus = Engine_IDLEGROUND;
    // The signed vertical speed: a descent gives a negative ratio, hence the 0.6 floor.
    if (SoundGroundHit) {
      SoundGroundHit->volume = clamp(SpeedAltitude / CRASH_LAND_MAXSPEED, 0.6f, 1.0f);
      SoundGroundHit->play();
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Contacts

void HelicopterController::landingTest(const qm::Collider& other, const qm::Vec3& contactPoint) {
  // A skid touching a steep slope while the helicopter is well above the ground there is no landing.
  if (other.gameObject().tag() == tag::kTerrain && terrain &&
      transform().position().y > terrain->sampleHeight(contactPoint) + 3.0f)
    return;
  // Climb commands from 0.2 up block the landing, so a helicopter taking off is not set down again
  // while its gear still touches the ground.
  if (!IsOnGround && SpeedTotal < LAND_MAXSPEED && forceAltitude < 0.2f) statusGround(true);
}

void HelicopterController::onCollisionEnter(const qm::Collision& collision) {
  // Counted before the early returns, because onCollisionExit() takes off one for each contact,
  // including those ignored here.
  NbCollision += 1;
  if (IsCrashing || collision.contacts.empty()) return;
  const qm::ContactPoint& contact = collision.contacts.front();
  const Pair p = pairOf(contact);
  if (!p.a || !p.b) return;
  const int touched = p.b->gameObject().layer();
  if (!isSolidLayer(touched)) return;
  // The load hanging on the helicopter's own magnet swings against it when the helicopter speeds up or turns hard:
  // that is the rope's play, not an impact, and it neither crashes nor strikes the helicopter.
  if (const CanMagnet* load = p.b->gameObject().getComponentInParent<CanMagnet>(); load && load->isConnect) return;

  // Uses the speeds stored by the last flight step, since the contact may already have changed the
  // body's velocity. With CanCrash off, a hard hit goes on to the landing and sparks handling
  // below.
  if ((SpeedTotal > CRASH_MAXSPEED || std::fabs(SpeedAltitude) > CRASH_LAND_MAXSPEED) && CanCrash) {
    setCrash();
    return;
  }
  const std::string& part = p.a->gameObject().tag();
  if (part == tag::kLanding && touched == layer::kGround) {
    landingTest(*p.b, contact.point);
  } else if ((part == tag::kPale || part == tag::kBody) && EngineStatus >= Engine_STOP) {
    IsPaleContact = true;
    // Pale1ColForSparks, when given, sets the height of the sparks; the contact point then
    // supplies just x and z.
    const float y = Pale1ColForSparks ? Pale1ColForSparks->transform().position().y : contact.point.y;
    paleContactPos = qm::Vec3(contact.point.x, y, contact.point.z);
    sparks(true);
  }
}

void HelicopterController::onCollisionStay(const qm::Collision& collision) {
  if (collision.contacts.empty()) return;
  const qm::ContactPoint& contact = collision.contacts.front();
  const Pair p = pairOf(contact);
  if (!p.a || !p.b) return;
  const int touched = p.b->gameObject().layer();
  const std::string& part = p.a->gameObject().tag();
  if (touched == layer::kGround && part == tag::kLanding) {
    // Tested for as long as the gear touches, so a helicopter that came down too fast or with the
    // climb command held lands as soon as the conditions are met.
    landingTest(*p.b, contact.point);
  } else if (((touched == layer::kGround || touched == layer::kLiftable) && part == tag::kPale) || part == tag::kBody) {
    // Only moves the point that fixedUpdate() places the sparks at; switching them is left to the
    // enter and exit handlers.
    const float y = Pale1ColForSparks ? Pale1ColForSparks->transform().position().y : contact.point.y;
    paleContactPos = qm::Vec3(contact.point.x, y, contact.point.z);
  }
}

void HelicopterController::onCollisionExit(const qm::Collision&) {
  // SetForceReset() and InitHeli() may zero the count while contacts are still open, and their
  // later exits must not make it negative.
  if (NbCollision > 0) NbCollision -= 1;
  // The sparks last until no contact is left, not just until the blade or body contact ends.
  if (IsPaleContact && NbCollision == 0) {
    IsPaleContact = false;
    sparks(false);
  }
}

void HelicopterController::onTriggerEnter(qm::Collider& other) {
  if (IsCrashing) return;
  const int touched = other.gameObject().layer();
  if (touched == layer::kWater) {
    // Has to be set before setCrash(), which uses it to choose between the splash and the fire.
    // CanCrash plays no part here: water and deadly zones crash the helicopter regardless.
    CrashWater = true;
    setCrash();
  } else if (touched == layer::kDeadly) {
    setCrash();
  }
}

void HelicopterController::sparks(bool on) {
  if (!mySparks) return;
  if (on) {
    mySparks->ActiveSparks();
  } else {
    mySparks->DesactiveSparks();
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Crash and repair

void HelicopterController::setCrash() {
  // Keeps fixedUpdate() from flying the wreck, and the enter handlers from crashing it again and
  // reporting the mission lost twice.
  IsCrashing = true;
  SetProp(false);
  EngineStatus = Engine_OFF;
  qm::Body* body = HelicopterRigid.get();
  if (body) {
    // The rotation locks from flight would stop the wreck from tumbling.
    body->setConstraints(qm::BodyConstraints::None);
    const float m = body->mass();
    // Drawn in separate statements, because C++ does not fix the order in which arguments are
    // evaluated.
    const float r1 = static_cast<float>(VelkorUtils::nbRandomSens());
    const float r2 = static_cast<float>(VelkorUtils::nbRandomSens());
    body->addRelativeTorque(qm::Vec3(m * 300.0f * r1, 0.0f, m * 300.0f * r2), qm::ForceMode::Impulse);
  }
  if (SoundPale) SoundPale->stop();
  throwOffParts();

  // The flight steps no longer refresh these, so the last values from flight would otherwise stay
  // readable.
  SpeedForward = SpeedForward01 = SpeedTurn = SpeedStrafe = 0.0f;
  SpeedAltitude = SpeedTotal = SpeedEngine = SpeedPale = 0.0f;

  const qm::Vec3 com = centreOfMass();
  if (CrashWater) {
    if (qm::GameObject* t = SplashEffect.empty() ? nullptr : world().loadTemplate(SplashEffect))
      world().instantiate(*t, com, qm::Quat::identity());
    if (body) {
      body->setDrag(7.0f);
      body->setAngularDrag(2.0f);
    }
    if (myWrite) myWrite->explainFailure(localized("failed_water"));
  } else {
    if (body) {
      body->setAngularDrag(1.0f);
      // An impulse of five times the mass adds 5 m/s upwards, whatever the helicopter weighs.
      body->addForce(qm::Vec3(0.0f, 5.0f * body->mass(), 0.0f), qm::ForceMode::Impulse);
    }
    // The fire is remembered so that fixedUpdate() can carry it with the wreck and
    // RepairRespawnHeli() can remove it; the splash is not kept.
    if (qm::GameObject* t = FireEffect.empty() ? nullptr : world().loadTemplate(FireEffect))
      fireEffect = &world().instantiate(*t, com, qm::Quat::identity());
    if (SoundStartStopCrash && !audioCrash.empty()) SoundStartStopCrash->playOneShot(audioCrash);
  }

  // Every crash is reported; a map without a mission manager says so once in the log.
  if (!manageMission) manageMission = world().findPartner<MissionHost>("Missions");
  if (manageMission) manageMission->LostMission();
}

void HelicopterController::throwOffParts() {
  for (const qm::Ref<qm::GameObject>& part : DetachDetailObject) {
    if (!part) continue;
    const qm::Transform& src = part->transform();
    // A copy is thrown and the part itself only hidden, so a repair can show it again. The copy is
    // made first, while the part is still active.
    qm::GameObject& copy = world().instantiate(*part, src.position(), src.rotation());
    DetachDetailObjectClone.emplace_back(&copy);
    part->setActive(false);

    qm::Body* body = copy.getComponent<qm::Body>();
    if (!body) body = &copy.addComponent<qm::Body>();
    auto& box = copy.addComponent<qm::BoxCollider>();
    if (qm::MeshRenderer* mesh = copy.getComponent<qm::MeshRenderer>(); mesh && mesh->meshData()) {
      // The part's own shape, but never thinner than kMinDebrisThickness: a door or a fin as thin as its mesh
      // slips into the ground when it lands on its face, as it falls a good part of its thickness each step.
      const qm::Bounds& b = mesh->meshData()->bounds();
      const qm::Vec3 scale = copy.transform().lossyScale();
      qm::Vec3 size = b.size();
      // The box size is in local units, so the minimum is divided by the scale: a 0.1 side at
      // scale 0.5 becomes 0.6, which is 0.3 m in the world. An axis with almost no scale is
      // skipped to avoid dividing by zero.
      for (int i = 0; i < 3; ++i)
        if (std::fabs(scale[i]) > 1e-6f) size[i] = std::max(size[i], kMinDebrisThickness / std::fabs(scale[i]));
      box.setCenter(b.center());
      box.setSize(size);
    }
    copy.transform().setParent(nullptr, true);
    // Set before the impulses, which it turns into speeds: 80 upwards gives 8 m/s, and the fixed
    // 20 ahead gives 2 m/s on top of the random part.
    body->setMass(10.0f);
    body->setDrag(1.0f);

    // The random draws are taken one by one, in this order, so a run with the same seed throws the same debris.
    const float up = 80.0f + static_cast<float>(VelkorUtils::nbRandom(10));
    body->addForce(qm::Vec3(0.0f, up, 0.0f), qm::ForceMode::Impulse);
    const int sideAmount = VelkorUtils::nbRandom(50);
    const int sideSign = VelkorUtils::nbRandomSens();
    const int aheadSign = VelkorUtils::nbRandomSens();
    const int aheadAmount = VelkorUtils::nbRandom(50);
    body->addRelativeForce(
        qm::Vec3(static_cast<float>(sideAmount * sideSign), 0.0f, static_cast<float>(aheadSign * aheadAmount + 20)),
        qm::ForceMode::Impulse);
    const int tx = VelkorUtils::nbRandomSens();
    const int ty = VelkorUtils::nbRandomSens();
    const int tz = VelkorUtils::nbRandomSens();
    body->addTorque(
        qm::Vec3(30.0f * static_cast<float>(tx), 30.0f * static_cast<float>(ty), 30.0f * static_cast<float>(tz)),
        qm::ForceMode::Impulse);
  }
}

void HelicopterController::InitHeli() {
  // Only forgets the copies; RepairRespawnHeli() destroys them before it gets here.
  DetachDetailObjectClone.clear();
  EngineStatus = Engine_OFF;
  ForceStopEngine = false;
  SpeedEngine = 0.0f;
  goalHeight = transform().position().y;
  IsCrashing = false;
  CrashWater = false;
  if (SoundPale) SoundPale->stop();
  if (SoundStartStopCrash) SoundStartStopCrash->stop();
  hStrafe = 0.0f;
  hTurn = 0.0f;
  hMove = qm::Vec2();
  hTilt = qm::Vec2();
  if (qm::Body* body = HelicopterRigid.get()) {
    body->setDrag(initDrag);
    body->setAngularDrag(initAngularDrag);
    // Without this a reset helicopter would carry on with the motion it had before.
    body->setVelocity(qm::Vec3());
    body->setAngularVelocity(qm::Vec3());
    if (CenterMass) body->setCenterOfMass(CenterMass->transform().localPosition());
  }
  sparks(false);
  SetProp(false);
  NbCollision = 0;
  // Replaces the accelerations and limits given by the scene with those derived from
  // FORWARD_MAXSPEED, so special limits have to be set after this.
  ChangeAllMaxspeed();
}

void HelicopterController::RepairRespawnHeli() {
  // Has to come before InitHeli(), which empties this list and would leave the debris lying in the
  // world.
  for (const qm::Ref<qm::GameObject>& clone : DetachDetailObjectClone)
    if (clone) qm::destroy(clone.get());
  if (fireEffect) qm::destroy(fireEffect.get());
  // Shows the parts that throwOffParts() hid.
  for (const qm::Ref<qm::GameObject>& part : DetachDetailObject)
    if (part) part->setActive(true);
  InitHeli();
}
