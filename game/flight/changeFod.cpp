/*
 * On each enable, writes its colour into the shared scene fog setting if the weather's switch is
 * on; nothing here restores the earlier colour.
 */
#include "game/flight/changeFod.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/world/fixWeather.h"

QM_COMPONENT(changeFod, qm::Behaviour) {
  type.field("fogcolor", &changeFod::fogcolor);
  type.field("firstCheck", &changeFod::firstCheck);
}

bool changeFod::weatherChangesFog() { return fixWeather::changeFog; }

void changeFod::onEnable() {
  if (weatherChangesFog()) qm::RenderSettings::fogColor = fogcolor;
  firstCheck = true;
}
