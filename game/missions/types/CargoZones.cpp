/*
 * Turns trigger contacts into calls on the mission controller. Layer and tag tests pick out the
 * carried object or the helicopter, then the zone reports a delivery, a star or a slow zone
 * change. The controller reference is settled in start, and a contact without one still marks the
 * object or hides the star but is not counted.
 */
#include "game/missions/types/CargoZones.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/flight/CanMagnet.h"
#include "game/missions/types/DockerBoat.h"
#include "game/missions/types/WreckMain.h"

QM_COMPONENT(CargoDeliveryZone, qm::Behaviour) { type.field("myMission", &CargoDeliveryZone::myMission); }
QM_COMPONENT(WreckEnd, CargoDeliveryZone) {}
QM_COMPONENT(DockerBend, CargoDeliveryZone) {}
QM_COMPONENT(CargoStar, qm::Behaviour) { type.field("myWaterLand", &CargoStar::myWaterLand); }
QM_COMPONENT(WreckStar, CargoStar) {}
QM_COMPONENT(DockerBstar, CargoStar) {}
QM_COMPONENT(WreckSlowmode, HelicopterZone) {
  type.field("ID", &WreckSlowmode::ID);
  type.field("myMission", &WreckSlowmode::myMission);
}
QM_COMPONENT(DockerBslow, HelicopterZone) {
  type.field("ID", &DockerBslow::ID);
  type.field("myMission", &DockerBslow::myMission);
}

namespace {
bool isHelicopter(const qm::Collider& c) { return c.gameObject().layer() == layer::kPlayer; }
}  // namespace

void CargoDeliveryZone::start() {
  // A controller set in the scene data is kept; the search up the parents only fills an empty
  // reference.
  if (!myMission) myMission = gameObject().getComponentInParent<CargoMission>();
}

void CargoDeliveryZone::onTriggerEnter(qm::Collider& other) {
  const qm::GameObject& o = other.gameObject();
  if (o.layer() != layer::kLiftable || o.tag() != tag::kAimant) return;
  CanMagnet* can = o.getComponentInParent<CanMagnet>();
  if (!can || can->isInTrash) return;
  // The mark sits on the CanMagnet, which an object's colliders share, so two of them entering add
  // one delivery, not two.
  can->isInTrash = true;
  if (myMission) myMission->OneMoreTrash();
}

void CargoStar::start() {
  if (!myWaterLand) myWaterLand = gameObject().getComponentInParent<CargoMission>();
}

void CargoStar::onTriggerEnter(qm::Collider& other) {
  // Several of the helicopter's colliders enter in the same step: the first one takes the star.
  if (!isHelicopter(other) || !gameObject().activeSelf()) return;
  gameObject().setActive(false);
  // The star can already be inactive here because getStar plays the sound on the controller's
  // object, not on this one.
  if (myWaterLand) myWaterLand->getStar();
}

void WreckSlowmode::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<WreckMain>();
}

void DockerBslow::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<DockerBoat>();
}

void WreckSlowmode::entered() {
  if (myMission) myMission->EnterSlowMode(ID);
}

void WreckSlowmode::emptied() {
  // No ID is passed on leaving, so the controller is not told which zone was left.
  if (myMission) myMission->ExitSlowMode();
}

void DockerBslow::entered() {
  if (myMission) myMission->EnterSlowMode(ID);
}
