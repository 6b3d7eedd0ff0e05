#pragma once
// Turns the graphics quality (Config::Quality: -1 fast, 0 normal, 1 high) into the terrain's detail and tree
// distances, the grass, the main camera's far plane and the decoration distance (Config::ObjectDistance), and emits
// the refresh tick of the distance culling: Config::refreshObjectQuality is true during one frame every
// `refreshObjectQualityHZ` seconds, the first time on the first frame.
//
//   quality   objects  far clip  grass        trees (distance, billboard, fade)  pixel error  base map
//   -1 fast   300      1500      none         500, 20, 10                        200          700
//    0 normal 500      2500      none         1250, 30, 15                       100          750
//    1 high   550      2500      150 (0.4)    2000, 40, 20                       50           800
//
// Three-value tables are picked by Config::Quality (fast, normal, high); two-value tables are interpolated by
// the factor given to SetQuality. Distances in m.
// Engine calls: awake (tables and partners), start (applies Config::Quality), update (the refresh tick).
// On "Fps" in the flying scenes; the pause menu calls SetQuality after changing Config::Quality.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace qm {
class Camera;
class Terrain;
}  // namespace qm

class ManageQuality : public qm::Behaviour {
 public:
  static constexpr float kGrassDensity = 0.4f;  ///< share of grass drawn where there is grass
  static constexpr float kAnisotropy = 4.0f;    ///< texture filtering level when anisotropic filtering is on

  float InitQuality = 1.0f;             ///< not read
  float refreshObjectQualityHZ = 1.0f;  ///< s between refresh ticks
  qm::Vec3 PixelError_C{200.0f, 100.0f, 50.0f};
  qm::Vec3 BaseMapDistance_C{700.0f, 750.0f, 800.0f};
  qm::Vec2 TreeDistance_C{500.0f, 2000.0f};
  qm::Vec2 TreeBillboard_C{20.0f, 40.0f};
  qm::Vec2 TreeFadeBillboard_C{10.0f, 20.0f};
  qm::Vec3 ObjectDistance_C{300.0f, 500.0f, 550.0f};
  qm::Vec3 CameraDistance_C{1500.0f, 2500.0f, 2500.0f};
  qm::Vec3 GrassDistance_C{0.0f, 0.0f, 150.0f};
  std::vector<qm::Ref<qm::Terrain>> allTerrain;  ///< every terrain of the scene
  qm::Ref<qm::Camera> mainCamera;                ///< the camera tagged "MainCamera"

  // The values applied by the last SetQuality.
  float PixelError = 0.0f;
  float BaseMapDistance = 0.0f;
  float TreeDistance = 0.0f;
  float TreeBillboard = 0.0f;
  float TreeFadeBillboard = 0.0f;
  float CameraDistance = 0.0f;
  float ObjectDistance = 0.0f;
  float GrassDistance = 0.0f;
  bool Anisotropic = false;

  /// Applies the quality of Config::Quality, with `f` (0..1) interpolating the tree tables.
  void SetQuality(float f);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  qm::Camera* camera();
};
