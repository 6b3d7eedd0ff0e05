/*
 * Edits stored progress once at creation; the wipe comes first, so with both switches on the
 * missions written afterwards remain.
 */
#include "game/core/ProgressDevTool.h"

#include "engine/core/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"

QM_COMPONENT(ProgressDevTool, qm::Behaviour) {
  type.field("isdelete", &ProgressDevTool::isdelete);
  type.field("completeLevels", &ProgressDevTool::completeLevels);
  type.field("levelsCount", &ProgressDevTool::levelsCount);
}

void ProgressDevTool::awake() {
  qm::SettingsStore& prefs = qm::prefs();
  if (isdelete) prefs.deleteAll();
  if (completeLevels) {
    for (int i = 1; i <= levelsCount; ++i) {
      const int before = stored::mission.read(i);
      stored::mission.write(i, 3);
      // Replaces the mission's old stars instead of adding to them: a total of 10 with 1 star here
      // becomes 12.
      Config::STARS = Config::STARS - before + 3;
      stored::stars.write(Config::STARS);
      prefs.save();
    }
  }
}
