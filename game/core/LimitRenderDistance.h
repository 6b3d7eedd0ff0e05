#pragma once
// Gives two named layers of a camera their own cull distance for the graphics quality: the layer named by the
// first RenderLimitData entry is drawn up to renderDist[0], the second up to renderDist[1]; every other layer up to
// the camera's far plane. renderDist is lowDist, normDist or highDist for Config::Quality -1, 0 or 1. Distances in m.
// On a camera. Engine calls: awake. ChangeValue re-applies after a quality change.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace qm {
class Camera;
}

struct LayerRenderLimitData {
  std::string LayerName;          ///< a layer name of the project settings
  float RenderDistance = 200.0f;  ///< not read (the distances come from the quality lists)
};

class LimitRenderDistance : public qm::Behaviour {
 public:
  qm::Ref<qm::Camera> SelfCamera;                     ///< the camera on this object
  std::vector<float> renderDist;                      ///< the two distances in use
  std::vector<float> lowDist{0.0f, 0.0f};             ///< fast quality
  std::vector<float> normDist{0.0f, 0.0f};            ///< normal quality
  std::vector<float> highDist{0.0f, 0.0f};            ///< high quality
  std::vector<LayerRenderLimitData> RenderLimitData;  ///< the two layers, in that order

  /// Picks the distances for Config::Quality and gives them to the camera.
  void ChangeValue();

 protected:
  void awake() override;
};
