/*
 * Each physics step steers first, then updates the speed and sets the velocity along the new
 * heading, so a turn takes effect in the same step. Impact, a target volume and the end of Life
 * all lead to explode, where exploded_ lets only the first one through.
 */
#include "game/flight/Rocket.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/Layers.h"
#include "game/core/VelkorUtils.h"

QM_COMPONENT(Rocket, qm::Behaviour) {
  type.field("vitesseZ", &Rocket::vitesseZ);
  type.field("forceZ", &Rocket::forceZ);
  type.field("MAX_VITESSE", &Rocket::MAX_VITESSE);
  type.field("rocketExplosion", &Rocket::rocketExplosion);
  type.field("isTeteChercheuse", &Rocket::isTeteChercheuse);
  type.field("currentTarget", &Rocket::currentTarget);
  type.field("VitesseChercheuseY", &Rocket::VitesseChercheuseY);
  type.field("VitesseChercheuseX", &Rocket::VitesseChercheuseX);
  type.field("Life", &Rocket::Life);
  type.op("explode", &Rocket::explode);
}

// Call it once per rocket, since it adds to the limit: with the default 30 and a launch at 20 the
// limit becomes 50, and a second call would raise it again.
void Rocket::SetInit(float initSpeed) {
  vitesseZ = initSpeed;
  MAX_VITESSE += initSpeed;
}

void Rocket::start() {
  myBody = gameObject().getComponent<qm::Body>();
  myParam2Point = Param2Point{};
}

void Rocket::fixedUpdate() {
  if (exploded_) return;
  const float dt = qm::time().deltaTime;
  if (isTeteChercheuse && currentTarget) steer(dt);
  // The limit is tested before the increase, so the final speed can exceed it by less than one
  // increment.
  if (vitesseZ < MAX_VITESSE) vitesseZ += forceZ * dt;
  if (myBody) myBody->setVelocity(transform().forward() * vitesseZ);
  Life -= dt;
  if (Life <= 0.0f) explode();
}

// The bearing must be refreshed before its angles are read. At 50 m/s with a 0.02 s step and the
// default gain, each turn is 0.08 × 0.02 × 50 = 0.08 degrees.
void Rocket::steer(float dt) {
  qm::Transform& t = transform();
  myParam2Point.calculParam(t.position(), currentTarget->transform().position(), t.eulerAngles().y);
  const float turn = dt * vitesseZ;
  if (myParam2Point.angleXZ > kHomingDeadband)
    t.rotate(qm::Vec3::up(), VitesseChercheuseY * turn, qm::Space::Self);
  else if (myParam2Point.angleXZ < -kHomingDeadband)
    t.rotate(qm::Vec3::up(), -VitesseChercheuseY * turn, qm::Space::Self);
  // Pitch has no dead band: the nose swings about the target's elevation, closing on it as the rocket nears.
  const float pitch = VelkorUtils::Angle180(t.eulerAngles().x);
  const float sign = pitch - myParam2Point.angleXY > 0.0f ? -1.0f : 1.0f;
  t.rotate(qm::Vec3::right(), sign * VitesseChercheuseX * turn, qm::Space::Self);
}

void Rocket::explode() {
  if (exploded_) return;
  // Set before anything is spawned or destroyed, so a second contact cannot create another
  // explosion.
  exploded_ = true;
  // Without an explosion template the rocket is still removed, just with no effect.
  if (qm::GameObject* model = rocketExplosion.empty() ? nullptr : world().loadTemplate(rocketExplosion))
    world().instantiate(*model, transform().position(), qm::Quat::identity());
  world().destroy(&gameObject());
}

void Rocket::onCollisionEnter(const qm::Collision&) { explode(); }

void Rocket::onTriggerEnter(qm::Collider& other) {
  const int l = other.gameObject().layer();
  if (l == layer::kRocketTarget || l == layer::kRocketTargetMission) explode();
}
