/*
 * Drives one animal through sleeping, awake and dead, once per physics step. fixedUpdate measures
 * the distance to the player, switches the mesh by it, wakes the boar, then works out a heading
 * and a position and hands both to the body. onCollisionEnter ends this by setting isDead and
 * reporting the hit to the controller. Speeds are added per step without a time factor, so another
 * physics rate would change how fast the boar goes.
 */
#include "game/missions/types/SanglierOne.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Terrain.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/missions/types/AnimalAnimation.h"
#include "game/missions/types/SanglierMain.h"

QM_COMPONENT(SanglierOne, qm::Behaviour) {
  type.field("ID", &SanglierOne::ID);
  type.field("ActiveDist", &SanglierOne::ActiveDist);
  type.field("typeMoveSlow", &SanglierOne::typeMoveSlow);
  type.field("typeMoveFast", &SanglierOne::typeMoveFast);
  type.field("typeTurnCircle", &SanglierOne::typeTurnCircle);
  type.field("typeTurnZigZag", &SanglierOne::typeTurnZigZag);
  type.field("distMove", &SanglierOne::distMove);
  type.field("maxSpeed", &SanglierOne::maxSpeed);
  type.field("accMove", &SanglierOne::accMove);
  type.field("accRot", &SanglierOne::accRot);
  type.field("aRot", &SanglierOne::aRot);
  type.field("distActiveMesh", &SanglierOne::distActiveMesh);
  type.field("myRenderer", &SanglierOne::myRenderer);
  type.field("isActivate", &SanglierOne::isActivate);
  type.field("isOnceActivate", &SanglierOne::isOnceActivate);
  type.field("isDead", &SanglierOne::isDead);
  type.field("meshActive", &SanglierOne::meshActive);
  type.field("vitesseXZ", &SanglierOne::vitesseXZ);
  type.field("distTotal", &SanglierOne::distTotal);
}

void SanglierOne::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<SanglierMain>();
  player = world().find("Player");
  myAnim = gameObject().getComponentInChildren<AnimalAnimation>();
  thisRigidbody = gameObject().getComponent<qm::Body>();
  play("idle1");
  showMesh(false);
}

// The rate is set with each clip, so a clip started without one runs at normal speed whatever came
// before.
void SanglierOne::play(const char* clip, float rate) {
  if (!myAnim) return;
  myAnim->Play(clip);
  myAnim->speed = rate;
}

void SanglierOne::showMesh(bool show) {
  meshActive = show;
  if (myRenderer) myRenderer->setActive(show);
}

void SanglierOne::fixedUpdate() {
  if (!player) return;
  const qm::Vec3 here = transform().position();
  const qm::Vec3 heli = player->transform().position();
  // The sum of both offsets, not the straight line: 60 m east and 50 m north counts as 110 m,
  // beyond an ActiveDist of 100, although the real distance is 78 m.
  const float d = std::fabs(heli.x - here.x) + std::fabs(heli.z - here.z);
  if (d < distActiveMesh && !meshActive) showMesh(true);
  if (d > distActiveMesh && meshActive) showMesh(false);
  // The mesh switch comes before this check, so a dead boar still hides and shows with distance,
  // also outside flight.
  if (Config::Step != Config::stepInGame || isDead) return;

  if (!isOnceActivate && d < ActiveDist) {
    isOnceActivate = true;
    isActivate = true;
    if (moves()) play(typeMoveFast ? "run" : "walk");
  }
  if (!isActivate) return;

  qm::Vec3 euler = transform().eulerAngles();
  // The circle wins when both turn flags are set. Either turn is added to the current heading, so
  // aRot limits the change per step and not the total angle.
  if (typeTurnCircle)
    euler.y += accRot;
  else if (typeTurnZigZag)
    euler.y += aRot * std::sin(static_cast<float>(qm::time().time) * accRot);
  const qm::Quat heading = qm::Quat::euler(qm::Vec3(0.0f, euler.y, 0.0f));

  qm::Vec3 next = here;
  // The distance is tested before the step, so the boar can overshoot by one: with distMove 20 and
  // 1 m steps, 20 m is not yet past the limit and it stops at 21 m. Turning and ground following
  // go on after that, as isActivate stays set.
  if (moves() && distTotal <= distMove) {
    vitesseXZ = qm::math::clamp(vitesseXZ + accMove, -maxSpeed, maxSpeed);
    next = here + heading * qm::Vec3::forward() * vitesseXZ;
    distTotal += vitesseXZ;
    if (distTotal > distMove) {
      vitesseXZ = 0.0f;
      play("idle1");
    }
  }
  // A road climbs and falls: the boar walks on the ground, not on the plane it started on.
  if (const qm::Terrain* terrain = qm::Terrain::active()) next.y = terrain->sampleHeight(next);
  if (thisRigidbody) {
    thisRigidbody->movePosition(next);
    thisRigidbody->moveRotation(heading);
  } else {
    transform().setPositionAndRotation(next, heading);
  }
}

void SanglierOne::onCollisionEnter(const qm::Collision& collision) {
  if (isDead || Config::Step != Config::stepInGame) return;
  if (!collision.gameObject || collision.gameObject->layer() != layer::kPlayer) return;
  if (myMission) myMission->TouchObject();
  // Blocks the helicopter's further contacts from counting again, and ends the movement in
  // fixedUpdate.
  isDead = true;
  isActivate = false;
  vitesseXZ = 0.0f;
  play("death", 2.0f);
}
