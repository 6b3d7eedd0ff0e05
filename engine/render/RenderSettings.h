#pragma once
// Scene-wide look: fog, ambient light and the sky drawn by cameras that clear to the sky. Game code writes these
// directly (weather presets, fog switches); the renderer reads them every frame. A scene can author them with a
// SceneRenderSettings component.

#include "engine/math/Color.h"

namespace qm {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  static inline FogMode fogMode = FogMode::ExponentialSquared;
  static inline float fogDensity = 0.01f;       ///< 1/m, exponential modes
  static inline float fogStartDistance = 0.0f;  ///< m, linear mode
  static inline float fogEndDistance = 300.0f;  ///< m, linear mode
  static inline Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};

  // The sky of cameras that clear to it: a gradient from the zenith to the horizon to the ground, and a sun disc
  // opposite the directional light's direction.
  static inline Color skyZenithColor{0.28f, 0.46f, 0.78f, 1.0f};
  static inline Color skyHorizonColor{0.72f, 0.82f, 0.92f, 1.0f};
  static inline Color skyGroundColor{0.36f, 0.37f, 0.36f, 1.0f};
  static inline float sunSize = 0.04f;  ///< angular radius of the sun disc, radians
  static inline bool sun = true;

  /// Back to the values above (scene loads do not reset them; tests do).
  static void reset();

  /// Every value above at one moment: what a temporary change of the look (a night mission) keeps and gives back.
  struct Snapshot {
    bool fog;
    Color fogColor;
    FogMode fogMode;
    float fogDensity, fogStartDistance, fogEndDistance;
    Color ambientLight, skyZenithColor, skyHorizonColor, skyGroundColor;
    float sunSize;
    bool sun;
  };
  static Snapshot snapshot();
  static void restore(const Snapshot& s);
};

}  // namespace qm
