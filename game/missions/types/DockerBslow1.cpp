/*
 * Passes the zone's events on to the controller, with ID telling it which zone was entered. counts
 * picks the colliders that matter, and without a controller entered and emptied do nothing.
 */
#include "game/missions/types/DockerBslow1.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/FlyingCowMission.h"

QM_COMPONENT(DockerBslow1, HelicopterZone) {
  type.field("ID", &DockerBslow1::ID);
  type.field("myMission", &DockerBslow1::myMission);
}

void DockerBslow1::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<FlyingCowMission>();
}

bool DockerBslow1::counts(const qm::Collider& c) const {
  // The name test drops objects called "Trash" even though they are on the player's layer.
  return c.gameObject().layer() == layer::kPlayer && c.gameObject().name() != "Trash";
}

void DockerBslow1::entered() {
  if (myMission) myMission->EnterSlowMode(ID);
}

void DockerBslow1::emptied() {
  if (myMission) myMission->ExitSlowMode();
}
