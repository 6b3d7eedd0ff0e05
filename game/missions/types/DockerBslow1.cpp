#include "game/missions/types/DockerBslow1.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/FlyingCowMission.h"

QM_COMPONENT(DockerBslow1, qm::Behaviour) {
  type.field("ID", &DockerBslow1::ID);
  type.field("myMission", &DockerBslow1::myMission);
  type.field("nbCol", &DockerBslow1::nbCol);
}

namespace {
bool countsForCowZone(const qm::Collider& c) {
  return c.gameObject().layer() == layer::kPlayer && c.gameObject().name() != "Trash";
}
}  // namespace

void DockerBslow1::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<FlyingCowMission>();
}

void DockerBslow1::onTriggerEnter(qm::Collider& other) {
  if (!countsForCowZone(other)) return;
  ++nbCol;
  if (myMission) myMission->EnterSlowMode(ID);
}

void DockerBslow1::onTriggerExit(qm::Collider& other) {
  if (!countsForCowZone(other)) return;
  if (--nbCol < 0) nbCol = 0;
  if (myMission) myMission->ExitSlowMode();
}
