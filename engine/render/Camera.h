#pragma once
// A camera: draws the layers of its culling mask, as seen from its object (looking along +z, +y up), into its
// viewport rectangle of the screen. Enabled cameras are drawn in order of `depth` (lowest first), each clearing
// what its clear mode says, so a camera with a higher depth draws over the ones before it.
//
// Coordinates:
//   viewport  x, y in 0..1 across the camera's rectangle, (0, 0) bottom-left; z = distance in front of the camera
//             (m, along its forward axis; negative behind it)
//   screen    pixels of the whole screen, origin top-left, y down (as touches and the GUI); z as above
// The screen size is the device's (window drawable size, or the --screen size when headless).

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Ray.h"

namespace qm {

class World;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, DepthOnly = 3, Nothing = 4 };

class Camera final : public Component {
 public:
  Camera();

  // --- scene data ---
  float fieldOfView = 60.0f;                                    ///< degrees, vertical
  float nearClipPlane = 0.3f;                                   ///< m
  float farClipPlane = 1000.0f;                                 ///< m
  float depth = 0.0f;                                           ///< drawing order among cameras, lowest first
  int clearFlags = static_cast<int>(CameraClearFlags::Skybox);  ///< a CameraClearFlags value
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};             ///< SolidColor clear colour
  int cullingMask = -1;                                         ///< bit n set: layer n is drawn
  /// Per-layer cull distance (m); 0 uses farClipPlane. Objects farther from the camera than their layer's
  /// distance are not drawn. Fewer than 32 entries: the missing ones are 0.
  std::vector<float> layerCullDistances = std::vector<float>(32, 0.0f);
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  ///< viewport in 0..1 of the screen: x, y from the bottom-left, width, height
  bool orthographic = false;
  float orthographicSize = 5.0f;  ///< m, half the view height when orthographic
  bool lensFlares = true;         ///< draws lens-flare sprites

  // --- lookups ---
  /// The first enabled camera (active and enabled, oldest first) tagged "MainCamera" in the current world.
  static Camera* main();
  /// Every enabled camera of the current world, in drawing order (depth, then age).
  static std::vector<Camera*> allCameras();
  static Camera* main(const World& world);
  static std::vector<Camera*> allCameras(const World& world);

  CameraClearFlags clear() const { return static_cast<CameraClearFlags>(clearFlags); }
  void setClear(CameraClearFlags f) { clearFlags = static_cast<int>(f); }
  /// The cull distance of a layer: its entry, or farClipPlane when that is 0 or missing (m).
  float cullDistance(int layer) const;
  void setLayerCullDistances(const std::vector<float>& distances);

  // --- geometry (use the camera's pose as it will be drawn this frame) ---
  /// Screen rectangle of the viewport in pixels, origin top-left.
  Rect pixelRect() const;
  float aspect() const;
  Mat4 worldToCameraMatrix() const;  ///< the view matrix (OpenGL eye space, z flipped)
  Mat4 projectionMatrix() const;
  /// The same for a given pose and target aspect (the renderer, offscreen images).
  static Mat4 viewMatrix(const Vec3& position, const Quat& rotation);
  Mat4 projectionMatrix(float aspect) const;

  Vec3 worldToViewportPoint(const Vec3& world) const;
  /// `viewport.z` is the distance in front of the camera (m).
  Vec3 viewportToWorldPoint(const Vec3& viewport) const;
  Vec3 worldToScreenPoint(const Vec3& world) const;
  Vec3 screenToWorldPoint(const Vec3& screen) const;
  Vec2 viewportToScreenPoint(const Vec2& viewport) const;
  Vec2 screenToViewportPoint(const Vec2& screen) const;
  /// The ray from the camera through a screen point (pixels, top-left origin), starting on the near plane.
  Ray screenPointToRay(const Vec2& screen) const;
  Ray viewportPointToRay(const Vec2& viewport) const;

  /// The pose the camera is drawn from this frame: between its last two fixed-step poses when it (or an
  /// ancestor) is interpolated, else its transform's pose. Inside a fixed step, the transform's pose.
  void renderPose(Vec3& position, Quat& rotation) const;

  int registrySlot_ = -1;  // runtime-internal

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace qm
