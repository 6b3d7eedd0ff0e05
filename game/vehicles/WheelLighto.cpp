/*
 * Turns the motion of the car's body into tyre grip, wheel revolutions and skid effects. In each
 * physics step fixedUpdate derives the slide, spin-out and burnout factors, writes the reduced
 * stiffness to the collider, then works out Rpm and SkidFactor. Only after that does groundProbe
 * refresh the contact and spring values, so grip and skid work with those of the step before.
 * markAndSound comes last and uses the fresh contact point. All steps pass their results through
 * the members, which makes their order matter.
 */
#include "game/vehicles/WheelLighto.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/vehicles/CarControllerLighto.h"
#include "game/vehicles/SkidTrails.h"

QM_COMPONENT(WheelLighto, qm::Behaviour) {
  using W = WheelLighto;
  type.field("disabledFix", &W::disabledFix);
  type.field("wheelModel", &W::wheelModel);
  type.field("steerable", &W::steerable);
  type.field("powered", &W::powered);
  type.field("slideThreshold", &W::slideThreshold);
  type.field("sidewaysStiffness", &W::sidewaysStiffness);
  type.field("forwardStiffness", &W::forwardStiffness);
  type.field("sideSlideFactor", &W::sideSlideFactor);
  type.field("sideSlideFactorTarget", &W::sideSlideFactorTarget);
  type.field("spinoutFactor", &W::spinoutFactor);
  type.field("spinoutFactorTarget", &W::spinoutFactorTarget);
  type.field("accelAmount", &W::accelAmount);
  type.field("burnoutFactor", &W::burnoutFactor);
  type.field("burnoutGrip", &W::burnoutGrip);
  type.field("spinoutGrip", &W::spinoutGrip);
  type.field("sideSlideGrip", &W::sideSlideGrip);
  type.field("minGrip", &W::minGrip);
  type.field("springCompression", &W::springCompression);
  type.field("springCompressionGripModifier", &W::springCompressionGripModifier);
  type.field("burnoutRpm", &W::burnoutRpm);
  type.field("skidFactorTarget", &W::skidFactorTarget);
  type.field("relativeVelocity", &W::relativeVelocity);
  type.field("Rpm", &W::Rpm);
  type.field("MaxRpm", &W::MaxRpm);
  type.field("SkidFactor", &W::SkidFactor);
  type.field("OnGround", &W::OnGround);
  type.field("suspensionSpringPos", &W::suspensionSpringPos);
  type.field("wheelCollider", &W::wheelCollider);
  type.field("car", &W::car);
  type.field("sidewaysFriction", &W::sidewaysFriction);
  type.field("forwardFriction", &W::forwardFriction);
  type.field("markWidth", &W::markWidth);
  type.staticField("skidTrailsDetachedParent", &W::skidTrailsDetachedParent);
}

qm::Ref<qm::GameObject> WheelLighto::skidTrailsDetachedParent;

namespace {

// Revolutions per minute of a wheel of `radius` m rolling at `speed` m/s.
float wheelRpmAt(float speed, float radius) { return speed / (radius * 2.0f * 3.1415927f) * 60.0f; }

// Degrees per radian, as the spin-out measure is written in degrees per second.
constexpr float kWheelDegPerRad = 57.29578f;

}  // namespace

void WheelLighto::awake() {
  OnGround = true;
  if (const qm::Transform* parent = transform().parent())
    car = parent->gameObject().getComponent<CarControllerLighto>();
  wheelCollider = gameObject().getComponent<qm::WheelCollider>();
  // This position is also where groundProbe starts its ray, so the probe is centred on the visible
  // wheel.
  if (wheelModel) transform().setPosition(wheelModel->transform().position());
  if (qm::WheelCollider* wc = wheelCollider.get()) {
    sidewaysFriction = wc->sidewaysFriction();
    forwardFriction = wc->forwardFriction();
    sidewaysStiffness = sidewaysFriction.stiffness;
    forwardStiffness = forwardFriction.stiffness;
    // A top speed of 50 m/s on a 0.35 m wheel gives 50 / 2.199 * 60, about 1364 rpm.
    if (car) MaxRpm = wheelRpmAt(car->maxSpeed, wc->radius());
  } else {
    qm::log::warning("WheelLighto on \"" + gameObject().name() + "\": no WheelCollider on its object");
  }
  if (!car) qm::log::warning("WheelLighto on \"" + gameObject().name() + "\": no CarControllerLighto on its parent");
  // The static reference is shared by the wheels and can outlast a world, so a parent belonging to
  // another world is replaced as well as a missing one.
  if (!skidTrailsDetachedParent || &skidTrailsDetachedParent->world() != &world())
    skidTrailsDetachedParent = &SkidTrails::in(world()).gameObject();
}

void WheelLighto::fixedUpdate() {
  if (!disabledFix) return;
  CarControllerLighto* c = car.get();
  qm::WheelCollider* wc = wheelCollider.get();
  const qm::Body* rb = c ? c->body() : nullptr;
  if (!c || !wc || !rb) return;
  const float dt = qm::time().deltaTime;
  const float top = c->maxSpeed;

  // 1-2. Sideways slide rises at once and fades over about a second.
  relativeVelocity = transform().inverseTransformDirection(rb->velocity());
  // With slideThreshold 10 and a top speed of 50, 3 m/s sideways gives 0.6; at SpeedFactor 0.5 the
  // weight is 0.75, so the target is 0.45. The test on top avoids a division by zero.
  sideSlideFactorTarget = qm::math::clamp01(std::fabs(top > 0.0f ? relativeVelocity.x * slideThreshold / top : 0.0f) *
                                            (c->SpeedFactor() * 0.5f + 0.5f));
  // When falling, each step closes a share dt of the gap, 2% at a step of 0.02 s.
  sideSlideFactor = sideSlideFactorTarget > sideSlideFactor
                        ? sideSlideFactorTarget
                        : qm::math::lerp(sideSlideFactor, sideSlideFactorTarget, dt);

  // 3. Spin-out, the same way, from how fast the body turns.
  const float spin = qm::math::clamp01(rb->angularVelocity().length() * kWheelDegPerRad * 0.01f *
                                       ((1.0f - c->SpeedFactor()) * 0.5f + 0.5f));
  // At SpeedFactor 0 an unpowered wheel gets no spin-out however fast the body turns, while a
  // powered one gets it in proportion to the throttle.
  spinoutFactorTarget = spin * qm::math::clamp01(c->SpeedFactor() + (powered ? c->AccelInput() : 0.0f));
  spinoutFactor = spinoutFactorTarget > spinoutFactor ? spinoutFactorTarget
                                                      : qm::math::lerp(spinoutFactor, spinoutFactorTarget, dt);

  // 4. Burnout: a powered wheel driven near its full torque spins ahead of the road.
  accelAmount = c->maxTorque != 0.0f ? wc->motorTorque() / c->maxTorque : 0.0f;
  const float tendency = c->BurnoutTendency();
  // With a tendency of 0.4 burnout begins at 0.6 of full torque: accelAmount 0.8 gives 0.2 / 0.6,
  // about 0.33, and less than 0.6 gives a negative factor. A tendency of 1 would divide by zero,
  // hence the guard.
  burnoutFactor = powered && tendency < 1.0f ? (accelAmount - (1.0f - tendency)) / (1.0f - tendency) : 0.0f;

  // 5-6. Grip.
  burnoutGrip = qm::math::lerp(1.0f, 1.0f - c->BurnoutSlipEffect(), burnoutFactor);
  spinoutGrip = qm::math::lerp(1.0f, 1.0f - c->SpinoutSlipEffect(), spinoutFactor);
  sideSlideGrip = qm::math::lerp(1.0f, 1.0f - c->SideSlideEffect(), sideSlideFactor);
  // The worst of the three losses counts rather than their product. It limits sideways grip only;
  // forward grip answers to burnout alone, so a sliding car keeps its traction.
  minGrip = std::fmin(burnoutGrip, std::fmin(spinoutGrip, sideSlideGrip));
  // Load raises grip: compression 0 gives 0.36, 0.4 gives 1 and 1 gives 2.56.
  springCompressionGripModifier = (springCompression + 0.6f) * (springCompression + 0.6f);
  // Computed from the base stiffness each step, so reductions never build up. The curves are
  // working copies and take effect only through the setters below.
  sidewaysFriction.stiffness = sidewaysStiffness * minGrip * springCompressionGripModifier;
  forwardFriction.stiffness = forwardStiffness * burnoutGrip * springCompressionGripModifier;
  wc->setSidewaysFriction(sidewaysFriction);
  wc->setForwardFriction(forwardFriction);

  // 7. Revolutions, raised while burning out.
  const float radius = wc->radius();
  burnoutRpm = wheelRpmAt(top * tendency, radius);
  Rpm = wc->rpm();
  // Burnout can only raise the reading; a wheel already turning faster keeps the collider's value.
  if (burnoutRpm > Rpm) Rpm = qm::math::lerp(Rpm, burnoutRpm, burnoutFactor);

  // 8. Skid, from last step's ground contact.
  if (OnGround) {
    const float v = rb->velocity().length();
    const float t1 = std::fmax(burnoutFactor * 2.0f, sideSlideFactor * v * 0.05f);
    // The scaling leaves a dead zone, as anything up to about 0.09 becomes 0, while 1 stays 1. A
    // slide factor of 0.5 at 20 m/s gives 0.5, hence a target of 0.45.
    skidFactorTarget = qm::math::clamp01(std::fmax(t1, spinoutFactor * v * 0.05f) * 1.1f - 0.1f);
    // At 2 per second a full skid takes half a second to build, and the marking level of 0.2 a
    // tenth.
    SkidFactor = qm::math::moveTowards(SkidFactor, skidFactorTarget, dt * 2.0f);
  }

  // 9. Ground.
  groundProbe();
  markAndSound();
}

// The collider is used without a test here; fixedUpdate has already returned if there is none.
void WheelLighto::groundProbe() {
  const qm::WheelCollider* wc = wheelCollider.get();
  const qm::Body* own = car ? car->body() : nullptr;
  const float radius = wc->radius();
  const float travel = wc->suspensionDistance();
  const qm::Vec3 from = transform().position();
  const qm::Vec3 down = -transform().up();
  // The car's own colliders are not ground. They sit above the wheels in the rigs, so the nearest hit is nearly
  // always the road; only when it is the car itself are all hits sorted through.
  qm::RaycastHit nearest;
  // Declared out here because ground may point into it after the branches end.
  std::vector<qm::RaycastHit> hits;
  const qm::RaycastHit* ground = nullptr;
  if (qm::physics::raycast(from, down, nearest, travel + radius, qm::physics::kDefaultRaycastLayers,
                           qm::QueryTriggers::Ignore)) {
    // A hit without a body is ground even when the car's own body is unknown.
    if (nearest.body == nullptr || nearest.body != own) {
      ground = &nearest;
    } else {
      hits = qm::physics::raycastAll(from, down, travel + radius, qm::physics::kDefaultRaycastLayers,
                                     qm::QueryTriggers::Ignore);
      // The distances are compared, so the order of the hits does not matter.
      for (const qm::RaycastHit& h : hits)
        if (h.body != own && (!ground || h.distance < ground->distance)) ground = &h;
    }
  }
  if (ground) {
    // With radius 0.35, travel 0.2 and a hit at 0.45 m the spring position is -0.1, a compression
    // of 0.25. A hit at the full 0.55 m gives 0.
    suspensionSpringPos = radius - ground->distance;
    springCompression = qm::math::inverseLerp(-travel, travel, suspensionSpringPos);
    OnGround = true;
    groundPoint_ = ground->point;
    groundNormal_ = ground->normal;
  } else {
    OnGround = false;
    springCompression = 0.0f;
    suspensionSpringPos = -travel;
    // Cleared at once, so a landing wheel builds its skid up from zero.
    SkidFactor = 0.0f;
  }
}

void WheelLighto::markAndSound() {
  const bool skidding = OnGround && SkidFactor >= kMarkingSkid;
  if (skidding && skidTrailsDetachedParent) {
    if (auto* trails = skidTrailsDetachedParent->getComponent<SkidTrails>()) {
      // The first skidding step only stores its point. Without the marking_ test a new skid would
      // be joined to the end of the previous one.
      if (marking_) trails->addMark(lastMark_, groundPoint_, groundNormal_, markWidth, SkidFactor);
      lastMark_ = groundPoint_;
    }
  }
  marking_ = skidding;
  if (auto* squeal = gameObject().getComponent<qm::AudioSource>()) {
    if (skidding) {
      squeal->volume = SkidFactor;
      // Starting it only when silent keeps the sound from restarting at each step.
      if (!squeal->isPlaying()) squeal->play();
    } else if (squeal->isPlaying()) {
      squeal->stop();
    }
  }
}

void WheelLighto::update() {
  // The visible wheel follows the suspension, the steering and the spin.
  if (!wheelModel || !wheelCollider) return;
  const qm::Pose pose = wheelCollider->worldPose();
  wheelModel->transform().setPositionAndRotation(pose.position, pose.rotation);
}
