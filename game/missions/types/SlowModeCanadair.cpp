#include "game/missions/types/SlowModeCanadair.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/CanadairMain.h"

QM_COMPONENT(SlowModeCanadair, qm::Behaviour) {
  type.field("myMission", &SlowModeCanadair::myMission);
  type.field("nbCol", &SlowModeCanadair::nbCol);
}

void SlowModeCanadair::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<CanadairMain>();
}

void SlowModeCanadair::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  nbCol += 1;
  if (myMission) myMission->EnterSlowMode();
}

void SlowModeCanadair::onTriggerExit(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  nbCol -= 1;
  if (nbCol <= 0) {
    if (myMission) myMission->ExitSlowMode();
    nbCol = 0;
  }
}
