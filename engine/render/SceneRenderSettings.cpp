/*
 * Carries one scene's fog, ambient light, sky and sun values in a component and copies them into
 * the static RenderSettings members. Registration ties each field to a name, and apply()
 * overwrites the shared values in one go, so when several objects apply, the last one wins.
 */
#include "engine/render/SceneRenderSettings.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSettings.h"

namespace qm {

void SceneRenderSettings::apply() const {
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  // The field is a plain int that may hold any number, so it is clamped before the cast: 0 becomes
  // 1 and 7 becomes 3. Only the copy is limited; the field keeps its value.
  RenderSettings::fogMode = static_cast<FogMode>(std::clamp(fogMode, 1, 3));
  RenderSettings::fogDensity = fogDensity;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  RenderSettings::ambientLight = ambientLight;
  RenderSettings::skyZenithColor = skyZenithColor;
  RenderSettings::skyHorizonColor = skyHorizonColor;
  RenderSettings::skyGroundColor = skyGroundColor;
  RenderSettings::sunSize = sunSize;
  RenderSettings::sun = sun;
}

QM_COMPONENT(SceneRenderSettings, Component) {
  type.field("fog", &SceneRenderSettings::fog);
  type.field("fogColor", &SceneRenderSettings::fogColor);
  type.field("fogMode", &SceneRenderSettings::fogMode);
  type.field("fogDensity", &SceneRenderSettings::fogDensity);
  type.field("fogStartDistance", &SceneRenderSettings::fogStartDistance);
  type.field("fogEndDistance", &SceneRenderSettings::fogEndDistance);
  type.field("ambientLight", &SceneRenderSettings::ambientLight);
  type.field("skyZenithColor", &SceneRenderSettings::skyZenithColor);
  type.field("skyHorizonColor", &SceneRenderSettings::skyHorizonColor);
  type.field("skyGroundColor", &SceneRenderSettings::skyGroundColor);
  type.field("sunSize", &SceneRenderSettings::sunSize);
  type.field("sun", &SceneRenderSettings::sun);
}

}  // namespace qm
