#pragma once
// The weather preset of a flying map: fog colour and density and ambient light, the sun dimmed to 0.7 on map 2 and,
// on map 1, the main camera clearing to the sky. It also removes a left-over "Spotlight", switches the chase view
// off and handles the "FixLevel11(Clone)" marker (the player is parked far below the map). Applied at creation and
// again when first active. Its class-wide changeFog is the fog switch the camera's fog objects read.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

class fixWeather : public qm::Behaviour {
 public:
  static constexpr float kMap2LightIntensity = 0.7f;

  qm::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  qm::Color ambientColor{0.21f, 0.23f, 0.26f, 1.0f};
  float fogDensity = 0.01f;              ///< 1/m
  int mapN = 0;                          ///< the flying map (1 or 2)
  qm::Ref<qm::GameObject> mainCamera;    ///< on map 1, "Main Camera" (looked up when applied)
  static inline bool changeFog = false;  ///< the weather asks the camera's fog objects to recolour the fog

  /// Applies the preset (steps 1 to 7).
  void fix();
  /// On map 1, the main camera clears only its depth buffer (the sky camera's picture shows through).
  void ruinCam();

 protected:
  void awake() override { fix(); }
  void start() override { fix(); }
};
