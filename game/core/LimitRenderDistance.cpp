/*
 * Builds a table of 32 per-layer cull distances and hands it to the camera on the same object.
 * awake finds the camera and applies the current quality through ChangeValue, which can be called
 * again after Config::Quality changes.
 */
#include "game/core/LimitRenderDistance.h"

#include "engine/assets/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/core/Config.h"

QM_STRUCT(LayerRenderLimitData) {
  type.field("LayerName", &LayerRenderLimitData::LayerName);
  type.field("RenderDistance", &LayerRenderLimitData::RenderDistance);
}

QM_COMPONENT(LimitRenderDistance, qm::Behaviour) {
  type.field("SelfCamera", &LimitRenderDistance::SelfCamera);
  type.field("renderDist", &LimitRenderDistance::renderDist);
  type.field("lowDist", &LimitRenderDistance::lowDist);
  type.field("normDist", &LimitRenderDistance::normDist);
  type.field("highDist", &LimitRenderDistance::highDist);
  type.field("RenderLimitData", &LimitRenderDistance::RenderLimitData);
  type.op("ChangeValue", &LimitRenderDistance::ChangeValue);
}

void LimitRenderDistance::awake() {
  SelfCamera = gameObject().getComponent<qm::Camera>();
  ChangeValue();
}

void LimitRenderDistance::ChangeValue() {
  // Any quality other than -1 and 0 takes the high list.
  renderDist = Config::Quality == -1 ? lowDist : Config::Quality == 0 ? normDist : highDist;
  // Covers a call made while the reference is still empty, such as one before awake.
  if (!SelfCamera) SelfCamera = gameObject().getComponent<qm::Camera>();
  if (!SelfCamera) {
    qm::log::error("LimitRenderDistance was not attached to a camera!");
    return;
  }
  // 0 means the camera's far plane.
  std::vector<float> distances(32, 0.0f);
  const qm::ProjectSettings& project = qm::ProjectSettings::current();
  // The shortest of the three bounds wins: with one named layer and two distances, only the first
  // distance is used.
  for (std::size_t i = 0; i < 2 && i < RenderLimitData.size() && i < renderDist.size(); ++i) {
    const int layer = project.layerFromName(RenderLimitData[i].LayerName);
    // An unknown name must not become an index; its entry is skipped and the other one still
    // applies.
    if (layer < 0) {
      qm::log::warning("LimitRenderDistance on '" + gameObject().name() + "': no layer named '" +
                       RenderLimitData[i].LayerName + "'");
      continue;
    }
    distances[static_cast<std::size_t>(layer)] = renderDist[i];
  }
  SelfCamera->setLayerCullDistances(distances);
}
