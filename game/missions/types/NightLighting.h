#pragma once
// The night atmosphere of the night searches: the sun dimmed to a fifth, fog and ambient light from the mission's
// data, the sky darkened to the fog's colour and the sun disc off. What was there before is kept and given back
// when the mission ends (the controller's destruction), so free flight is lit as it was.

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

namespace qm {
class Light;
}

class NightLighting {
 public:
  static constexpr float kMoonIntensity = 0.2f;  ///< the directional light's intensity at night

  struct Look {
    qm::Color fogColor;
    float fogDensity = 0.0f;  ///< 1/m
    qm::Color ambientColor;
  };

  /// Dims `sun` (may be null) and, unless `nightVision` (the goggles show the world in their own light), sets the
  /// fog, ambient light and sky from `look`. Keeps the previous values first (once: a second call keeps the first).
  void apply(qm::Light* sun, const Look& look, bool nightVision);
  /// Gives back what apply found; nothing when apply did not run. The light may be gone meanwhile.
  void restore();
  bool applied() const { return saved_; }

 private:
  bool saved_ = false;
  qm::Ref<qm::Light> sun_;
  float intensity_ = 1.0f;
  qm::RenderSettings::Snapshot look_{};
};
