#pragma once
// Runtime-internal: one frame's drawing as plain data, built on the CPU by the render system (the same in every
// backend: culling, visibility and the draw-call count do not depend on whether a GPU is there) and executed by
// the GL backend.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace qm {

class Mesh;
class Texture;

namespace render {

struct OverlayBatch;

/// A contiguous part of a mesh's index list, drawn from a base vertex.
struct IndexRange {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  std::int32_t baseVertex = 0;
};

/// Surface parameters of a draw (a material's values after animation).
struct SurfaceParams {
  Color color = Color::white();
  Color emission = Color::black();
  std::shared_ptr<Texture> texture;  ///< nullptr: white
  Vec2 uvScale{1.0f, 1.0f};
  Vec2 uvOffset{0.0f, 0.0f};
  bool unlit = false;
  bool fog = true;
  bool doubleSided = false;
  bool vertexColors = false;
  bool transparent = false;
  bool receiveShadows = true;
  Vec4 wave{0.0f, 0.0f, 0.0f, 0.0f};  ///< water swell: height (m), 2π / wavelength, time (s), on (1)
};

/// One GPU draw call: a mesh with a surface, either instanced (one model matrix per instance) or as index ranges
/// with an identity model matrix (static batches, terrain).
struct DrawCommand {
  std::shared_ptr<const Mesh> mesh;
  SurfaceParams surface;
  std::uint32_t firstInstance = 0;  ///< into FrameData::instances
  std::uint32_t instanceCount = 0;  ///< 0: draw `ranges` with the identity matrix
  std::vector<IndexRange> ranges;
  std::uint64_t triangles = 0;
  float sortDistance = 0.0f;  ///< m from the camera (transparent ordering)
};

/// A camera-facing sprite batch (particles, lens flares): vertices in world space, drawn in one call.
struct SpriteCommand {
  std::uint32_t firstVertex = 0;  ///< into FrameData::spriteVertices, 4 per sprite
  std::uint32_t spriteCount = 0;
  std::shared_ptr<Texture> texture;  ///< nullptr: the soft round dot
  bool additive = false;
  bool fog = true;
  bool depthTest = true;
  float sortDistance = 0.0f;
};

struct SpriteVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

struct CameraPass {
  Rect viewport;       ///< pixels, origin top-left
  int clearFlags = 1;  ///< CameraClearFlags
  Color background;
  Mat4 view;
  Mat4 projection;
  Vec3 position;
  float farPlane = 1000.0f;
  std::vector<DrawCommand> opaque;       ///< sorted for few state changes
  std::vector<DrawCommand> transparent;  ///< far to near
  std::vector<SpriteCommand> sprites;    ///< far to near, after transparent geometry
};

struct ShadowPass {
  bool enabled = false;
  int resolution = 1024;
  Mat4 lightViewProjection;
  float strength = 0.6f;
  std::vector<DrawCommand> casters;
};

struct FrameData {
  int width = 0, height = 0;  ///< target size in pixels
  std::vector<CameraPass> passes;
  ShadowPass shadow;
  Vec3 lightDirection{0.3f, -0.8f, 0.5f};  ///< the way the light travels (unit)
  Color lightColor = Color::black();       ///< colour × intensity (black without a light)
  Color ambient;
  // The spot light (SpotLight::main): off when spotColor is black.
  Vec3 spotPosition;                     ///< m, world
  Vec3 spotDirection{0.0f, 0.0f, 1.0f};  ///< the way it shines (unit)
  Color spotColor = Color::black();      ///< colour × intensity
  float spotRange = 0.0f;                ///< m
  float spotCosOuter = 1.0f;             ///< cosine of the cone's half-angle
  float spotCosInner = 1.0f;             ///< cosine of nine tenths of it (full light inside)
  bool fog = false;
  Color fogColor;
  Vec4 fogParams;  ///< mode, density, start, end
  Color skyZenith, skyHorizon, skyGround;
  float sunSize = 0.04f;
  bool sun = true;
  float anisotropy = 1.0f;
  std::vector<Mat4> instances;
  std::vector<SpriteVertex> spriteVertices;
  std::shared_ptr<const OverlayBatch> overlay;  ///< drawn over everything; nullptr: none

  void clear() {
    passes.clear();
    shadow.casters.clear();
    shadow.enabled = false;
    instances.clear();
    spriteVertices.clear();
  }
};

}  // namespace render
}  // namespace qm
