/*
 * Places and tints a ground shadow and runs the dust and spray effects that go with it. The
 * Raycast methods store the latest hit and switch objects and emission on or off, while update
 * reads hit and isWatter to position, tilt and fade the shadow. The two sides share only that
 * stored state, so several frames may draw from one ray result.
 */
#include "game/flight/Ombre.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/VelkorUtils.h"
#include "game/flight/HelicopterController.h"

QM_STRUCT(OmbreHit) {
  type.field("distance", &OmbreHit::distance);
  type.field("point", &OmbreHit::point);
  type.field("normal", &OmbreHit::normal);
}

QM_COMPONENT(Ombre, qm::Behaviour) {
  type.field("thisTransform", &Ombre::thisTransform);
  type.field("material", &Ombre::material);
  type.field("hit", &Ombre::hit);
  type.field("ombreParent", &Ombre::ombreParent);
  type.field("ombreRotate", &Ombre::ombreRotate);
  type.field("watterEffect", &Ombre::watterEffect);
  type.field("myDust", &Ombre::myDust);
  type.field("isWatter", &Ombre::isWatter);
  type.field("myHeli", &Ombre::myHeli);
  type.field("newPosition", &Ombre::newPosition);
  type.field("newColor", &Ombre::newColor);
  type.field("wait_", &Ombre::wait_);
  type.field("can", &Ombre::can);
}

namespace {

// The helicopter's own shadow objects come first, so a second helicopter in the scene never takes them over.
qm::GameObject* findOwnOrScene(const qm::GameObject& self, const char* name) {
  // Searches below the given object first and falls back to the whole world.
  if (qm::Transform* t = self.transform().find(name)) return &t->gameObject();
  return self.world().find(name);
}

}  // namespace

// At 10 m this gives 0.9 - 0.3 = 0.6. Negative distances count as 0, and the result never falls
// below 0.3.
float Ombre::groundAlpha(float d) { return 0.9f - 0.6f * std::min(std::max(d, 0.0f) / kFarDistance, 1.0f); }

float Ombre::dustRate(float speedPale, float rotatePaleIdle) {
  // Without an idle speed there is nothing to compare with, and the division below would be by
  // zero.
  if (rotatePaleIdle <= 0.0f) return 0.0f;
  // Half the idle speed gives 25 x 0.65 = 16.25 particles per second; the full rate is reached at
  // about 77% of idle.
  return kDustMaxRate * qm::math::clamp(1.3f * speedPale / rotatePaleIdle, 0.0f, 1.0f);
}

void Ombre::start() {
  wait_ = 0.2f;
  can = false;
  thisTransform = &gameObject();
  myHeli = gameObject().getComponent<HelicopterController>();
  ombreParent = findOwnOrScene(gameObject(), "OmbreParent");
  if (ombreParent) {
    if (qm::Transform* r = ombreParent->transform().find("OmbreRotate")) ombreRotate = &r->gameObject();
    if (qm::Transform* d = ombreParent->transform().find("DustHeli"))
      myDust = d->gameObject().getComponent<qm::ParticleSystem>();
  }
  if (ombreRotate) {
    material = ombreRotate->getComponent<qm::MeshRenderer>();
    if (!material) material = ombreRotate->getComponentInChildren<qm::MeshRenderer>(true);
  }
  if (qm::GameObject* w = findOwnOrScene(gameObject(), "WatterPlane"))
    watterEffect = w->getComponent<qm::ParticleSystem>();
  // Keeps the material's own tint, so that applyAlpha changes nothing but the alpha.
  if (material) newColor = material->material().color;
}

void Ombre::RaycastNone(const OmbreHit& h) {
  hit = h;
  if (ombreParent) ombreParent->setActive(false);
  setDust(false);
}

void Ombre::RaycastWatter(const OmbreHit& h) {
  hit = h;
  if (h.distance > kFarDistance) RaycastNone(h);
  // Selects the branch update takes; RaycastNone leaves it as it was.
  isWatter = true;
  if (ombreParent) ombreParent->setActive(h.distance > 1.0f);
  if (watterEffect) {
    // The spray is a short non-looping burst cycle in the effect's data: started again each step over water, it
    // dies out by itself a moment after the helicopter has left the water.
    watterEffect->setEmissionEnabled(true);
    watterEffect->play();
  }
  setDust(false);
}

void Ombre::RaycastMap(const OmbreHit& h) {
  hit = h;
  if (h.distance > kFarDistance) RaycastNone(h);
  isWatter = false;
  if (ombreParent) ombreParent->setActive(true);
  setDust(h.distance < kFarDistance);
}

// Play is called only when the system is not already playing, as this runs with each ray result
// and need not restart the dust.
void Ombre::setDust(bool on) {
  if (!myDust) return;
  myDust->setEmissionEnabled(on);
  if (on && !myDust->isPlaying()) myDust->play();
}

void Ombre::applyAlpha(float alpha) {
  newColor.a = alpha;
  if (material) material->material().color = newColor;
}

// Counts down the start delay once, then moves the shadow each frame from the last stored hit.
// Without a flight model or a shadow object it does nothing.
void Ombre::update() {
  if (!can) {
    wait_ -= qm::time().deltaTime;
    if (wait_ > 0.0f) return;
    can = true;
  }
  if (!myHeli || !ombreParent) return;
  // The hit distance is measured from one metre above the helicopter, so the same metre is added
  // here. At height 10 over ground at 0, d is 11 and 11 - 11 puts the shadow at 0.
  const qm::Vec3 p = transform().position() + qm::Vec3(0.0f, 1.0f, 0.0f);
  const float d = hit.distance;
  qm::Transform& shadow = ombreParent->transform();
  if (isWatter) {
    // Taking 0.2 off the distance leaves the shadow 0.2 m above the water, provided the forward
    // direction is level.
    newPosition = p + transform().forward() - qm::Vec3(0.0f, d - 0.2f, 0.0f);
    shadow.setPosition(newPosition);
    if (watterEffect) watterEffect->transform().setPosition(newPosition);
    // Over water the surface normal is taken directly, with no easing.
    shadow.setUp(hit.normal);
    applyAlpha(kWaterAlpha);
    return;
  }
  newPosition = p - qm::Vec3(0.0f, d, 0.0f);
  shadow.setPosition(newPosition);
  // Starts from the shadow's present up direction, so the lean builds up over several frames
  // instead of jumping at an edge.
  shadow.setUp(VelkorUtils::SmoothVector(shadow.up(), hit.normal, 6.0f));
  if (ombreRotate)
    ombreRotate->transform().rotate(qm::Vec3::up(), myHeli->SpeedPale * qm::time().deltaTime, qm::Space::Self);
  applyAlpha(groundAlpha(d));
  // Only the rate is set here; whether dust is emitted at all is decided by setDust.
  if (myDust) myDust->rateOverTime = dustRate(myHeli->SpeedPale, myHeli->rotatePaleIdle);
}
