/*
 * Places a traffic car on its lane once, then watches its distance to a reference object and takes
 * it out of the world when it is too far. Placement waits for canSetPos and a spawn point, and
 * fullInst marks it done; the distance test runs only after that. Leaving goes through goHide, an
 * optional fade by the shader and finally removeCar, which also settles the manager's count and
 * the waypoints. A global flag can cut this short at any stage.
 */
#include "game/vehicles/InstDestroyTraffic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "game/vehicles/LigtoFastTraffic.h"
#include "game/vehicles/shaderAlpha.h"
#include "game/vehicles/wayDiabler.h"

QM_COMPONENT(InstDestroyTraffic, qm::Behaviour) {
  type.field("fullInst", &InstDestroyTraffic::fullInst);
  type.field("trafficManager", &InstDestroyTraffic::trafficManager);
  type.field("shader", &InstDestroyTraffic::shader);
  type.field("playerCamera", &InstDestroyTraffic::playerCamera);
  type.field("distanceNow", &InstDestroyTraffic::distanceNow);
  type.field("hideDistance", &InstDestroyTraffic::hideDistance);
  type.field("goHide", &InstDestroyTraffic::goHide);
  type.field("canSetPos", &InstDestroyTraffic::canSetPos);
  type.field("SP", &InstDestroyTraffic::SP);
  type.field("SPLook", &InstDestroyTraffic::SPLook);
  type.field("tg1", &InstDestroyTraffic::tg1);
  type.field("tg2", &InstDestroyTraffic::tg2);
  type.field("tg1pos", &InstDestroyTraffic::tg1pos);
  type.field("tg2pos", &InstDestroyTraffic::tg2pos);
  type.field("YhitSpawn", &InstDestroyTraffic::YhitSpawn);
  type.field("angleSpawn", &InstDestroyTraffic::angleSpawn);
  type.field("addYspawn", &InstDestroyTraffic::addYspawn);
  type.field("spawnAtSpeed", &InstDestroyTraffic::spawnAtSpeed);
  type.field("layerMaskSpawn", &InstDestroyTraffic::layerMaskSpawn);
  type.field("wayDisabler", &InstDestroyTraffic::wayDisabler);
  type.field("setByTrafficManager", &InstDestroyTraffic::setByTrafficManager);
  type.field("firstCkechPoint", &InstDestroyTraffic::firstCkechPoint);
  type.field("secondCheckPoint", &InstDestroyTraffic::secondCheckPoint);
  type.field("canRepiat", &InstDestroyTraffic::canRepiat);
  type.field("waitRepiat", &InstDestroyTraffic::waitRepiat);
  type.op("removeCar", &InstDestroyTraffic::removeCar);
}

void InstDestroyTraffic::awake() {
  if (!shader) shader = gameObject().getComponentInChildren<shaderAlpha>(true);
  if (!wayDisabler) wayDisabler = gameObject().getComponentInChildren<wayDiabler>(true);
}

void InstDestroyTraffic::update() {
  if (removed_) return;
  qm::Transform& t = transform();
  const float dt = qm::time().deltaTime;
  const qm::Vec3 e = t.eulerAngles();
  if (e.z > kRollReset) t.setEulerAngles({e.x, e.y, 0.0f});
  if (!fullInst && canSetPos) place();

  if (canRepiat) {
    waitRepiat -= dt;
    if (waitRepiat <= 0.0f) {
      // The car moves to the second reference once it is within the shortened distance of it.
      // Since that same distance becomes the new limit, the switch cannot itself send the car into
      // hiding this frame. Clearing canRepiat keeps the limit from shrinking again.
      if (secondCheckPoint && qm::Vec3::distance(t.position(), secondCheckPoint->transform().position()) <
                                  hideDistance * kSecondReferenceShare) {
        hideDistance *= kSecondReferenceShare;
        playerCamera = secondCheckPoint;
        canRepiat = false;
      }
      waitRepiat = kSecondReferencePeriod;
    }
  }

  // Tested before fullInst, so cars not yet placed go too, and without a fade.
  if (LigtoFastTraffic::desibleSpawn) {
    removeCar();
    return;
  }
  if (!fullInst) return;
  if (playerCamera) {
    distanceNow = qm::Vec3::distance(t.position(), playerCamera->transform().position());
    // goHide is not cleared here when the car comes back into range, so a fade once begun runs on
    // to removal.
    if (distanceNow > hideDistance) goHide = true;
  }
  if (!goHide) return;
  // Removal waits over several frames until the shader reports hided; fadeStarted_ makes the
  // request go out once. A car without a shader is removed at once.
  if (shader && !shader->hided) {
    if (!fadeStarted_) {
      fadeStarted_ = true;
      shader->canChange = true;
      shader->isHide = true;
    }
    return;
  }
  removeCar();
}

void InstDestroyTraffic::place() {
  qm::Transform& t = transform();
  // Leaving before fullInst is set means placement is tried again on the next update.
  if (!SP) return;
  t.setPosition(SP->transform().position() + qm::Vec3{0.0f, 2.0f, 0.0f});
  if (SPLook) t.lookAt(SPLook->transform().position());

  // The ray starts 1 m above the given point, and a miss leaves the output at its earlier value.
  auto probe = [&](const qm::Vec3& at, qm::Vec3& out) {
    qm::RaycastHit hit;
    if (qm::physics::raycast(at + qm::Vec3::up(), qm::Vec3::down(), hit, 300.0f, layerMaskSpawn,
                             qm::QueryTriggers::Ignore))
      out = hit.point;
  };
  // A missing target falls back to the car's own position. If both are missing, the two probes
  // coincide and the pitch below becomes 0.
  const qm::Vec3 front = tg1 ? tg1->transform().position() : t.position();
  const qm::Vec3 rear = tg2 ? tg2->transform().position() : t.position();
  probe(front, tg1pos);
  probe(rear, tg2pos);
  probe((front + rear) * 0.5f, YhitSpawn);

  // The pitch of a placement at the front ground point facing the rear one, read back as the engine reads angles
  // (0..360); its negative lifts the nose on an uphill lane.
  const qm::Vec3 along = tg2pos - tg1pos;
  const float pitch = along.sqrLength() > 1e-6f ? qm::Quat::lookRotation(along).eulerAngles().x : 0.0f;
  // A front point 1 m above a rear one 10 m away gives a pitch of about 5.7 and so -5.7 here. On
  // the matching downhill the pitch reads about 354.3, and -354.3 is the same turn as 5.7.
  angleSpawn = -pitch;
  t.setEulerAngles({angleSpawn, t.eulerAngles().y, 0.0f});
  const qm::Vec3 p = t.position();
  // Only the height comes from the ground under the midpoint of the targets; x and z stay those of
  // the spawn point.
  t.setPosition({p.x, YhitSpawn.y + addYspawn, p.z});

  if (setByTrafficManager) {
    // The parent of the first reference becomes the second one; with no parent it stays null and
    // the periodic check in update never switches.
    firstCkechPoint = playerCamera;
    qm::Transform* parent = playerCamera ? playerCamera->transform().parent() : nullptr;
    secondCheckPoint = parent ? &parent->gameObject() : nullptr;
    canRepiat = true;
  }
  fullInst = true;
  const qm::Vec3 e = t.eulerAngles();
  t.setEulerAngles({e.x, e.y, 0.0f});
  if (spawnAtSpeed)
    if (auto* body = gameObject().getComponent<qm::Body>()) body->addForce(t.forward() * kSpawnPush);
}

// Holds a single object, destroyed along with the car in removeCar; a later call replaces the
// earlier one.
void InstDestroyTraffic::keepWithCar(qm::GameObject& object) { leftBehind_ = &object; }

void InstDestroyTraffic::removeCar() {
  if (removed_) return;
  // Set before the rest so that a repeated call cannot lower the manager's count twice, and update
  // does nothing from here on.
  removed_ = true;
  if (trafficManager) --trafficManager->countCars;
  if (wayDisabler) wayDisabler->EnablingWaypointsOnSpawn();
  if (leftBehind_) world().destroy(leftBehind_.get());
  world().destroy(&gameObject());
}
