/*
 * Applies one lighting preset in a single pass, run at creation and available again as an
 * operation. Each target is looked up by name on every run, and one that is not found is skipped.
 * fixWeather::fix writes the same fog colour, ambient light and fog switch, so whichever of the
 * two runs last wins.
 */
#include "game/world/changeLighting.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/world/fixWeather.h"

QM_COMPONENT(changeLighting, qm::Behaviour) {
  type.field("directionLightColor", &changeLighting::directionLightColor);
  type.field("colorFog", &changeLighting::colorFog);
  type.field("AmbientColor", &changeLighting::AmbientColor);
  type.field("skyboxColor", &changeLighting::skyboxColor);
  type.field("skybox", &changeLighting::skybox);
  type.field("skyboxObj", &changeLighting::skyboxObj);
  type.field("changeFog", &changeLighting::changeFog);
  type.op("changeAll", &changeLighting::changeAll);
}

void changeLighting::changeAll() {
  if (qm::GameObject* sun = qm::find("Directional light"))
    if (auto* light = sun->getComponent<qm::Light>()) light->color = directionLightColor;
  qm::RenderSettings::fogColor = colorFog;
  qm::RenderSettings::ambientLight = AmbientColor;

  // Cleared first so that a failed lookup leaves null, not the object of an earlier run.
  skyboxObj = nullptr;
  if (qm::GameObject* box = qm::find("SkyBox"))
    if (qm::Transform* rain = box->transform().find("SkyRain")) skyboxObj = &rain->gameObject();
  if (skyboxObj) {
    // Entry i takes child i, so the list's length sets how many layers are tinted: with 3 entries
    // and 5 children, the last two keep their colour.
    for (std::size_t i = 0; i < skybox.size(); ++i) {
      qm::Transform* child = skyboxObj->transform().child(i);
      skybox[i] = child ? child->gameObject().getComponent<qm::MeshRenderer>() : nullptr;
      if (skybox[i]) skybox[i]->material().color = skyboxColor;
    }
  }
  fixWeather::changeFog = changeFog;
}
