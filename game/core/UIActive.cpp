#include "game/core/UIActive.h"

#include "engine/core/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/core/Partners.h"
#include "game/core/StoredKeys.h"
#include "game/core/VelkorUtils.h"

QM_COMPONENT(UIActive, qm::Behaviour) {
  type.field("myPlayer", &UIActive::myPlayer);
  type.field("myTool", &UIActive::myTool);
}

void UIActive::onEnable() {
  if (Config::DEBUG) {
    VelkorUtils::Log(Config::DistanceKM);
    VelkorUtils::Log(Config::MaxSpeed);
  }
  stored::distancekm.write(Config::DistanceKM);
  stored::maxspeed.write(Config::MaxSpeed);
  float fuel = 0.0f;
  if (readFloatField(myTool.get(), "ToolBoard", "FillFuelCL", fuel)) stored::fuel.write(fuel);
  qm::prefs().save();
}
