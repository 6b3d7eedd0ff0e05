#pragma once
// Scene data for RenderSettings: the fog, ambient light and sky of a scene, applied when the object first becomes
// active (awake). Later changes go to RenderSettings directly.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace qm {

class SceneRenderSettings final : public Component {
 public:
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  int fogMode = 3;                ///< 1 linear, 2 exponential, 3 exponential squared
  float fogDensity = 0.01f;       ///< 1/m
  float fogStartDistance = 0.0f;  ///< m
  float fogEndDistance = 300.0f;  ///< m
  Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
  Color skyZenithColor{0.28f, 0.46f, 0.78f, 1.0f};
  Color skyHorizonColor{0.72f, 0.82f, 0.92f, 1.0f};
  Color skyGroundColor{0.36f, 0.37f, 0.36f, 1.0f};
  float sunSize = 0.04f;  ///< radians
  bool sun = true;

  /// Copies the fields into RenderSettings.
  void apply() const;

 protected:
  void awake() override { apply(); }
};

}  // namespace qm
