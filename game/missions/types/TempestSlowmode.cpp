#include "game/missions/types/TempestSlowmode.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/TempestMain.h"

QM_COMPONENT(TempestSlowmode, qm::Behaviour) {
  type.field("myMission", &TempestSlowmode::myMission);
  type.field("nbCol", &TempestSlowmode::nbCol);
}

void TempestSlowmode::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<TempestMain>();
}

void TempestSlowmode::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  ++nbCol;
  if (myMission) myMission->EnterSlowMode();
}

void TempestSlowmode::onTriggerExit(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  if (--nbCol > 0) return;
  nbCol = 0;
  if (myMission) myMission->ExitSlowMode();
}
