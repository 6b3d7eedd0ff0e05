/*
 * Refreshes the per-map mission and star totals by handing LevelsProgress::count the mission
 * catalogue and a reader of the stored results, then copying the answer into the fields. A
 * checkMapComplete that starts anywhere runs the same recount through the object named "Managers",
 * and does nothing when that object or its component is absent.
 */
#include "game/missions/checkCompleteLevels.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/missions/LevelsProgress.h"

QM_COMPONENT(checkCompleteLevels, qm::Behaviour) {
  type.field("completeMap1", &checkCompleteLevels::completeMap1);
  type.field("completeMap2", &checkCompleteLevels::completeMap2);
  type.field("stars1", &checkCompleteLevels::stars1);
  type.field("stars2", &checkCompleteLevels::stars2);
  type.field("tabStar", &checkCompleteLevels::tabStar);
  type.staticField("map1Complete", &checkCompleteLevels::map1Complete);
  type.staticField("map2Complete", &checkCompleteLevels::map2Complete);
  type.op("checkArray", &checkCompleteLevels::checkArray);
}

QM_COMPONENT(checkMapComplete, qm::Behaviour) {}

void checkCompleteLevels::start() { checkArray(); }

void checkCompleteLevels::checkArray() {
  const LevelsProgress p = LevelsProgress::count(Config::AllMissions, [](int id) { return stored::mission.read(id); });
  completeMap1 = p.completeMap1;
  completeMap2 = p.completeMap2;
  stars1 = p.stars1;
  stars2 = p.stars2;
  tabStar = p.tabStar;
  // Raised but not assigned: a recount that finds the map incomplete leaves the flag, shared by
  // all instances, as it was.
  if (p.map1Complete) map1Complete = true;
  if (p.map2Complete) map2Complete = true;
}

void checkMapComplete::start() {
  if (qm::GameObject* managers = world().find("Managers"))
    if (auto* check = managers->getComponent<checkCompleteLevels>()) check->checkArray();
}
