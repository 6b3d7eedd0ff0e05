#include "game/core/ProgressDevTool.h"

#include "engine/core/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"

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
      const std::string key = "mission_" + std::to_string(i);
      const int before = prefs.getInt(key, 0);
      prefs.setInt(key, 3);
      Config::STARS = Config::STARS - before + 3;
      prefs.setInt("stars", Config::STARS);
      prefs.save();
    }
  }
}
