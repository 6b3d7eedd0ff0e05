/*
 * Copies the running distance and top speed from Config, plus the tank's level when a gauge is
 * found on myTool, into the store, then saves once so all of them become durable together.
 */
#include "game/core/UIActive.h"

#include "engine/core/PartnerRef.h"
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
  storeProgress(qm::PartnerRef<FuelGauge>::on(myTool.get()).get());
}

void UIActive::storeProgress(const FuelGauge* tank) {
  stored::distancekm.write(Config::DistanceKM);
  stored::maxspeed.write(Config::MaxSpeed);
  // Without a tank the stored fuel keeps its earlier value.
  if (tank) stored::fuel.write(tank->FillFuelCL());
  qm::prefs().save();
}
