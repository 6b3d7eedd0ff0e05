/*
 * Fills the menu's progress texts once, at start, from the counters of a checkCompleteLevels
 * component, which is either set in the data or looked up on "Managers".
 */
#include "game/missions/MapsProgress.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/UIText.h"
#include "game/missions/LevelsProgress.h"
#include "game/missions/checkCompleteLevels.h"

QM_COMPONENT(MapsProgress, qm::Behaviour) {
  type.field("check", &MapsProgress::check);
  type.field("levels1", &MapsProgress::levels1);
  type.field("levels2", &MapsProgress::levels2);
  type.field("stars1", &MapsProgress::stars1);
  type.field("stars2", &MapsProgress::stars2);
}

void MapsProgress::start() {
  if (!check)
    if (qm::GameObject* managers = world().find("Managers")) check = managers->getComponent<checkCompleteLevels>();
  if (!check) return;
  // The recount must come first, because the lines below only read the counters it refreshes.
  check->checkArray();
  const std::string missions = "/" + std::to_string(LevelsProgress::kMissionsPerMap);
  const std::string stars = "/" + std::to_string(kStarsShown);
  // Each text is optional, and an unset one is skipped. A completeMap1 of 7 shows as "Missions:
  // 7/20".
  if (levels1) levels1->setText("Missions: " + std::to_string(check->completeMap1) + missions);
  if (levels2) levels2->setText("Missions: " + std::to_string(check->completeMap2) + missions);
  if (stars1) stars1->setText("Stars: " + std::to_string(check->stars1) + stars);
  if (stars2) stars2->setText("Stars: " + std::to_string(check->stars2) + stars);
}
