/*
 * Turns the world into one frame's draw commands: a pass of opaque, transparent and sprite
 * commands for each camera with a usable viewport, then the casters of one shadow map. build makes
 * these commands; cull makes none, but marks loose renderers visible and loads what drawing would
 * have loaded. Both go through startFrame first, whose new stamp outdates the matrices and spheres
 * cached for earlier frames. Commands do not hold their instance matrices or sprite vertices but
 * offsets into arrays of FrameData that the passes share, so those arrays may only grow while a
 * frame is built. sceneLighting must run before shadowPass, which takes the light's direction from
 * FrameData.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Platform.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "engine/physics/Heightfield.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SettledRenderers.h"
#include "engine/render/SpotLight.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WaterSurface.h"

namespace qm::render {
namespace {

// Copies the settings, so a command does not refer back to the material. Shadow receiving comes
// from the renderer, since two renderers may share a material and differ in it.
SurfaceParams surfaceOf(const Material& m, bool receiveShadows) {
  SurfaceParams s;
  s.color = m.color;
  s.emission = m.emission;
  s.texture = m.mainTexture;
  s.uvScale = m.mainTextureScale;
  s.uvOffset = m.mainTextureOffset;
  s.unlit = m.unlit;
  s.fog = m.fog;
  s.doubleSided = m.doubleSided;
  s.vertexColors = m.vertexColors;
  s.transparent = m.transparent;
  s.receiveShadows = receiveShadows;
  return s;
}

// Fine ground grain for terrains without a detail texture: tileable value noise around a mid-light tone, so that
// vertex colours do not look like smooth paint up close.
std::shared_ptr<Texture> groundGrain() {
  // Made on the first call and shared by the terrains that need it afterwards.
  static const std::shared_ptr<Texture> t = [] {
    const int n = 128;
    auto hash = [](int x, int y) {
      // Unsigned arithmetic, so overflow wraps by definition and the grain comes out the same on
      // each run. The low 16 bits become a value from 0 to 1.
      std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
      h = (h ^ (h >> 13)) * 1274126177u;
      return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    };
    auto noise = [&](float x, float y, int period) {
      const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
      const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
      // Smoothstep weights: their slope is zero at the lattice points, so no creases show along
      // the cell borders.
      const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
      // Lattice indices wrap at the period, negative ones too, so the right edge meets the left:
      // with period 8, index 8 hashes as index 0.
      auto at = [&](int i, int j) { return hash(((i % period) + period) % period, ((j % period) + period) % period); };
      const float a = math::lerpUnclamped(at(x0, y0), at(x0 + 1, y0), sx);
      const float b = math::lerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
      return math::lerpUnclamped(a, b, sy);
    };
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4));
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float v = 0.0f, amp = 0.5f;
        // Four octaves with periods 8, 16, 32 and 64 and weights 0.5, 0.25, 0.125 and 0.0625. The
        // weights add up to 0.9375, so v averages about 0.47.
        for (int period = 8; period <= 64; period *= 2, amp *= 0.5f)
          v += amp * noise(static_cast<float>(x) * period / n, static_cast<float>(y) * period / n, period);
        // Subtracting that average centres the tone on 0.80; v from 0 to 0.9375 gives about 0.64
        // to 0.96, so the clamp is only a guard.
        const auto b = static_cast<std::uint8_t>(math::clamp(0.80f + 0.35f * (v - 0.47f), 0.0f, 1.0f) * 255.0f);
        const std::size_t i = static_cast<std::size_t>((y * n + x) * 4);
        px[i] = px[i + 1] = px[i + 2] = b;
        px[i + 3] = 255;
      }
    return Texture::fromPixels(n, n, std::move(px), "ground-grain");
  }();
  return t;
}

// Distance to the nearest point of the box, 0 when the point is inside it.
float boxDistance(const Bounds& b, const Vec3& p) {
  const Vec3 q{std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y), std::clamp(p.z, b.min.z, b.max.z)};
  return Vec3::distance(p, q);
}

// Instancing groups: one draw per mesh and material.
using GroupKey = std::tuple<const Material*, const Mesh*, bool>;

// The map only finds a group; entries keeps them in the order they were first met. The keys are
// plain pointers, which stay valid because each entry holds its mesh and material. A null material
// is allowed and makes a key of its own.
struct GroupList {
  std::map<GroupKey, std::size_t> index;
  struct Entry {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    bool receiveShadows = true;
    std::vector<Mat4> matrices;
  };
  std::vector<Entry> entries;
  void add(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& mat, bool receive, const Mat4& m) {
    const GroupKey key{mat.get(), mesh.get(), receive};
    auto it = index.find(key);
    if (it == index.end()) {
      it = index.emplace(key, entries.size()).first;
      entries.push_back({mesh, mat, receive, {}});
    }
    // The map stores an index and not a pointer, because push_back may move the entries.
    entries[it->second].matrices.push_back(m);
  }
  void emit(std::vector<DrawCommand>& out, std::vector<Mat4>& instances) {
    for (Entry& e : entries) {
      DrawCommand d;
      d.mesh = e.mesh;
      // Shadow casters come without a material and keep the default surface.
      if (e.material) d.surface = surfaceOf(*e.material, e.receiveShadows);
      // One instanced draw needs its matrices side by side. With 10 matrices already in the array,
      // a group of 3 gets firstInstance 10 and instanceCount 3.
      d.firstInstance = static_cast<std::uint32_t>(instances.size());
      d.instanceCount = static_cast<std::uint32_t>(e.matrices.size());
      d.triangles = e.mesh->triangleCount() * e.matrices.size();
      instances.insert(instances.end(), e.matrices.begin(), e.matrices.end());
      out.push_back(std::move(d));
    }
  }
};

// Joins a range to the last one when it continues it: (0, 36) followed by (36, 12) becomes (0,
// 48). Only the last range is looked at, so callers gain most by adding in index order; a culled
// member in between starts a new range.
void addRange(std::vector<IndexRange>& ranges, std::uint32_t first, std::uint32_t count, std::int32_t base) {
  if (!ranges.empty()) {
    IndexRange& last = ranges.back();
    if (last.baseVertex == base && last.firstIndex + last.indexCount == first) {
      last.indexCount += count;
      return;
    }
  }
  ranges.push_back({first, count, base});
}

}  // namespace

// One camera's view of the frame: what it culls with (CullView), its drawn pose and matrices, and the size of a
// pixel.
struct FrameBuilder::View : CullView {
  const Camera* camera = nullptr;
  Quat rotation;
  Rect viewport;  ///< px
  Mat4 view, projection;
  // Measured at the centre of the view; the terrain chooses its level of detail by it.
  float pixelsPerRadian = 1.0f;
};

// The index is that of the world's renderer list, which must not change during the frame. The
// matrix is worked out on first use and then shared by the cameras and the shadow pass; the
// reference holds until startFrame resizes the cache.
const Mat4& FrameBuilder::worldMatrix(std::size_t i) {
  if (matrixStamp_[i] != stamp_) {
    MeshRenderer* r = renderLists(*world_).renderers.items()[i];
    const PoseDelta& d = poses_.deltaFor(r->transform());
    // The delta is multiplied on the left because it works in world space, taking the transform's
    // pose to the drawn one.
    matrices_[i] = d.identity ? r->transform().localToWorldMatrix() : d.matrix() * r->transform().localToWorldMatrix();
    matrixStamp_[i] = stamp_;
  }
  return matrices_[i];
}

void FrameBuilder::updateTerrains(bool geometry) {
  for (const Ref<Terrain>& ref : terrainList) {
    Terrain* t = ref.get();
    if (!t || !t->heightfield() || t->heightfield()->empty()) continue;
    TerrainEntry& e = terrains[t];
    const auto* look = t->gameObject().getComponent<TerrainRenderer>();
    const Vec3 origin = t->transform().position();
    const unsigned lookRev = look ? look->revision() : 0;
    // A new entry fails this test because its Ref is still empty. The last condition lets an entry
    // first met by cull, which has no mesh, get one when a frame is drawn.
    if (e.terrain.get() == t && e.revision == t->revision() && e.origin == origin && e.look == look &&
        e.lookRevision == lookRev && (e.geometry.mesh || !geometry))
      continue;
    e.terrain = t;
    e.revision = t->revision();
    e.origin = origin;
    e.look = look;
    e.lookRevision = lookRev;
    if (geometry) {
      // The origin goes into the geometry, which is why a moved terrain has to be built again and
      // why terrainPass needs no matrix.
      e.geometry = TerrainGeometry::build(*t->heightfield(), origin, look);
      e.detail = look && !look->mainTexture.empty() ? Texture::load(look->mainTexture) : groundGrain();
    } else if (look && !look->mainTexture.empty()) {
      // Nothing is drawn, but the look's texture is met as when drawing: a broken one is reported the same.
      Texture::load(look->mainTexture);
    }
  }
  // Only terrains that no longer exist lose their entry; a disabled one keeps its geometry and is
  // skipped in terrainPass.
  std::erase_if(terrains, [](const auto& kv) { return !kv.second.terrain; });
}

// Runs the passes camera by camera in drawing order. orderPass has to come last for a camera, as
// it sorts and counts what the others appended. The shadow pass follows the cameras, adds its
// matrices to the same instance array and reuses the world matrices they worked out.
void FrameBuilder::build(World& world, int width, int height, FrameData& f, FrameCounts& counts) {
  beginFrame(world, width, height, f, counts);
  const Light* light = sceneLighting(world, f);
  const std::vector<Camera*> cameras = Camera::allCameras(world);
  for (Camera* cam : cameras) {
    View v;
    // A camera with no usable viewport gets no pass and is not counted, though it stays in the
    // list the shadow pass may choose from.
    if (!viewOf(*cam, v)) continue;
    ++counts.cameras;
    CameraPass pass = cameraPass(v, counts);
    staticBatchPass(v, pass, counts);
    rendererPass(v, pass, f, counts);
    terrainPass(v, pass);
    waterPass(v, pass, f);
    particlePass(v, pass, f, counts);
    lensFlarePass(v, pass, f, counts);
    orderPass(pass, counts);
    f.passes.push_back(std::move(pass));
  }
  shadowPass(light, cameras, f, counts);
}

void FrameBuilder::beginFrame(World& world, int width, int height, FrameData& f, FrameCounts& counts) {
  f.clear();
  counts = {};
  f.width = width;
  f.height = height;
  startFrame(world);
  updateTerrains(true);
}

void FrameBuilder::startFrame(World& world) {
  world_ = &world;
  // Outdates the cached matrices and spheres in one step, without clearing them.
  ++stamp_;
  RenderLists& lists = renderLists(world);
  frame_ = world.time().frameCount;
  lists.lastRenderedFrame = frame_;

  std::vector<Body*> bodyPtrs;
  for (const Ref<Body>& b : bodies)
    if (Body* p = b.get()) bodyPtrs.push_back(p);
  // Must come before worldMatrix or markRenderers asks for a delta, since both take the frame's
  // poses from here.
  poses_.begin(world, bodyPtrs);
  // Stamps of earlier frames never match this one, so slots only need to exist.
  matrices_.resize(lists.renderers.items().size());
  matrixStamp_.resize(lists.renderers.items().size(), 0);
}

// Stands in for build when nothing is drawn. Cameras are chosen and tested the same way, so
// visibility marks and loaded assets follow what drawing would have done, but no FrameData is
// filled.
void FrameBuilder::cull(World& world, SettledRenderers& settled, FrameCounts& counts) {
  counts = {};
  startFrame(world);
  updateTerrains(false);
  const Light* light = Light::main(world);
  const std::vector<Camera*> cameras = Camera::allCameras(world);
  std::vector<CullView> views;
  for (Camera* cam : cameras) {
    View v;
    if (!viewOf(*cam, v)) continue;
    ++counts.cameras;
    // Keeps only the CullView part of the view; the camera pointer and matrices are cut off, so
    // what is stored does not refer to the camera.
    views.push_back(v);
    markRenderers(v);
    touchWater(v);
    touchParticles(v);
  }
  touchShadowCasters(light, cameras);
  // The views are handed over with the frame number, as markRenderers has looked only at the loose
  // renderers.
  settled.frameCulled(frame_, std::move(views));
}

void FrameBuilder::markRenderers(const View& v) {
  // rendererPass without the draws, over the renderers that are not settled. Their spheres are worked out once a
  // frame (slots by index in the loose list, which does not change while the frame is culled).
  const auto& loose = renderLists(*world_).loose.items();
  // Only grows; slots past the end of a shorter list are simply not read.
  if (spheres_.size() < loose.size()) spheres_.resize(loose.size());
  for (std::size_t i = 0; i < loose.size(); ++i) {
    MeshRenderer* r = loose[i];
    const int layer = r->gameObject().layer();
    if (!v.inMask(layer)) continue;
    const auto& mesh = r->meshData();
    if (!mesh || mesh->indices.empty()) continue;
    Sphere& s = spheres_[i];
    if (s.stamp != stamp_) {
      const PoseDelta& d = poses_.deltaFor(r->transform());
      const std::uint64_t version = r->transform().poseVersion();
      // A renderer that has not moved since its sphere was worked out (the usual case for a loose one between its
      // moves) keeps it; one drawn at an interpolated pose is worked out again.
      if (!(d.identity && s.owner == r->instanceId() && s.mesh == mesh.get() && s.pose == version)) {
        const Mat4 m =
            d.identity ? r->transform().localToWorldMatrix() : d.matrix() * r->transform().localToWorldMatrix();
        const Bounds& lb = mesh->bounds();
        s.centre = m.transformPoint(lb.center());
        // Half the box's diagonal times the largest axis scale, which encloses the mesh at any
        // rotation: extents (1, 2, 2) at scale 2 give a radius of 6.
        s.radius = m.maxAxisScale() * lb.extents().length();
        s.owner = r->instanceId();
        s.mesh = mesh.get();
        // A sphere worked out at an interpolated pose does not belong to the transform's version,
        // so 0 is stored in its place.
        s.pose = d.identity ? version : 0;
      }
      // The other cameras of this frame take the sphere as it is.
      s.stamp = stamp_;
    }
    if (v.sees(layer, s.centre, s.radius)) r->markVisible(frame_);
  }
}

namespace {

// A water surface as drawn this frame: its matrix, and the sphere round its mesh raised by the waves' height.
struct WaterPlacement {
  Mat4 matrix;
  Vec3 centre;
  float radius = 0.0f;
};

WaterPlacement placeWater(WaterSurface& w) {  // not const: the mesh loads when first asked for
  Vec3 wp;
  Quat wq;
  drawnPose(w.transform(), wp, wq);
  WaterPlacement at;
  // Uses the interpolated pose but the transform's own scale.
  at.matrix = Mat4::trs(wp, wq, w.transform().lossyScale());
  const Bounds& lb = w.meshData()->bounds();
  at.centre = at.matrix.transformPoint(lb.center());
  // The waves move vertices beyond the mesh's bounds, so a height of 0.5 adds 1 m to the radius.
  // The absolute value keeps a negative height from shrinking it.
  at.radius = at.matrix.maxAxisScale() * lb.extents().length() + 2.0f * std::fabs(w.waveHeight);
  return at;
}

}  // namespace

void FrameBuilder::touchWater(const View& v) {
  // waterPass up to what it loads: the surface's mesh, and its material (with its texture) once it is in view.
  // Once the material is made nothing more is loaded.
  for (WaterSurface* w : renderLists(*world_).water.items()) {
    const int layer = w->gameObject().layer();
    // Asked first, so that surfaces already loaded cost no placement.
    if (w->hasDrawnMaterial() || !v.inMask(layer)) continue;
    const WaterPlacement at = placeWater(*w);
    // Called for the loading it does; the result is not used.
    if (v.sees(layer, at.centre, at.radius)) w->drawnMaterial();
  }
}

void FrameBuilder::touchParticles(const View& v) {
  // particlePass up to what it loads: the texture of a system in view.
  for (ParticleSystem* ps : renderLists(*world_).particles.items()) {
    if (ps->particles().empty() || !v.inMask(ps->gameObject().layer())) continue;
    const Bounds& b = ps->worldBounds();
    // The sphere round the bounds' box, as in particlePass; the two tests must stay alike for the
    // same textures to be loaded.
    if (v.sees(ps->gameObject().layer(), b.center(), b.extents().length()) && !ps->texture.empty())
      Texture::load(ps->texture);
  }
}

void FrameBuilder::touchShadowCasters(const Light* light, const std::vector<Camera*>& cameras) {
  // shadowPass up to what it loads: the meshes and materials of the casters drawn on their own.
  const Camera* shadowCam = Camera::main(*world_);
  // The cameras are in drawing order, so this is the one drawn last. shadowPass chooses in the
  // same way and has the same conditions for giving up; a change to one belongs in both.
  if (!shadowCam && !cameras.empty()) shadowCam = cameras.back();
  if (!light || !light->shadows || !(light->shadowStrength > 0.0f) || Platform::qualityLevel() <= 0 || !shadowCam)
    return;
  const int mask = shadowCam->cullingMask;
  for (MeshRenderer* r : renderLists(*world_).loose.items()) {
    if (!r->castShadows || !((static_cast<unsigned>(mask) >> r->gameObject().layer()) & 1u)) continue;
    const auto& mesh = r->meshData();
    // No test against the light's volume is needed: shadowPass also asks for the material before
    // it makes that test.
    if (mesh && !mesh->indices.empty()) r->drawnMaterial();
  }
}

// Fills the frame's light, fog and sky values and returns the main light, or null, for the shadow
// pass.
const Light* FrameBuilder::sceneLighting(World& world, FrameData& f) {
  const Light* light = Light::main(world);
  f.lightDirection = light ? light->direction() : Vec3{0.3f, -0.8f, 0.5f}.normalized();
  // The shadow pass builds a rotation from this direction, which a zero vector could not give.
  if (f.lightDirection.sqrLength() == 0.0f) f.lightDirection = Vec3::down();
  f.lightColor = light ? light->color * std::max(0.0f, light->intensity) : Color::black();
  f.ambient = RenderSettings::ambientLight;
  f.spotColor = Color::black();
  // A black spot colour stands for no spot light; the other spot values are written only when
  // there is one with range and intensity.
  if (const SpotLight* spot = SpotLight::main(world); spot && spot->range > 0.0f && spot->intensity > 0.0f) {
    const float half = std::clamp(spot->spotAngle, 1.0f, 179.0f) * 0.5f * math::kDeg2Rad;
    f.spotPosition = spot->transform().position();
    f.spotDirection = spot->transform().forward().normalized();
    if (f.spotDirection.sqrLength() == 0.0f) f.spotDirection = Vec3::forward();
    f.spotColor = spot->color * spot->intensity;
    f.spotRange = spot->range;
    f.spotCosOuter = std::cos(half);
    // The inner cone is nine tenths of the outer half angle. For a spotAngle of 60 the cosines are
    // about 0.866 at 30 degrees and 0.891 at 27; the inner one is larger because the cosine falls
    // as the angle grows.
    f.spotCosInner = std::cos(half * 0.9f);
  }
  f.fog = RenderSettings::fog;
  f.fogColor = RenderSettings::fogColor;
  f.fogParams = {static_cast<float>(static_cast<int>(RenderSettings::fogMode)), RenderSettings::fogDensity,
                 RenderSettings::fogStartDistance, RenderSettings::fogEndDistance};
  f.skyZenith = RenderSettings::skyZenithColor;
  f.skyHorizon = RenderSettings::skyHorizonColor;
  f.skyGround = RenderSettings::skyGroundColor;
  f.sunSize = RenderSettings::sunSize;
  f.sun = RenderSettings::sun;
  return light;
}

// Fills the view and returns false when the viewport is less than a pixel wide or high. The view
// is then only partly filled and must not be used.
bool FrameBuilder::viewOf(Camera& cam, View& v) {
  v.camera = &cam;
  cam.renderPose(v.position, v.rotation);
  const Rect px = cam.pixelRect();
  if (px.width < 1.0f || px.height < 1.0f) return false;
  v.viewport = px;
  v.view = Camera::viewMatrix(v.position, v.rotation);
  v.projection = cam.projectionMatrix(px.width / px.height);
  // Taken from projection times view, so the planes are in world space and can be tested against
  // world spheres and boxes directly.
  v.frustum = Frustum::fromMatrix(v.projection * v.view);
  v.mask = cam.cullingMask;
  // Worked out once per layer, so the many distance tests only read an array.
  for (int l = 0; l < 32; ++l) v.cull[l] = cam.cullDistance(l);
  // Half the height over the tangent of the half angle: 1080 px at 60 degrees gives about 935.
  v.pixelsPerRadian =
      px.height / (2.0f * std::tan(math::clamp(cam.fieldOfView, 0.01f, 179.0f) * math::kDeg2Rad * 0.5f));
  return true;
}

CameraPass FrameBuilder::cameraPass(const View& v, FrameCounts& counts) {
  const Camera& cam = *v.camera;
  CameraPass pass;
  pass.viewport = v.viewport;
  pass.clearFlags = cam.clearFlags;
  pass.background = cam.backgroundColor;
  pass.view = v.view;
  pass.projection = v.projection;
  pass.position = v.position;
  pass.farPlane = cam.farClipPlane;
  // The sky is one draw of its own, after the opaque geometry (GlBackend).
  if (pass.clearFlags == static_cast<int>(CameraClearFlags::Skybox)) ++counts.drawCalls;
  return pass;
}

// Draws each batch with one command at most, made of the index ranges of its visible members. That
// works because the members share mesh, material, layer and shadow setting.
void FrameBuilder::staticBatchPass(const View& v, CameraPass& pass, FrameCounts& counts) {
  for (StaticBatch& b : batches) {
    if (!v.inMask(b.layer)) {
      // The whole batch is skipped by its layer, but its remaining members still count as culled
      // one by one.
      for (const auto& m : b.members)
        if (!m.left && m.renderer) ++counts.culled;
      continue;
    }
    DrawCommand d;
    for (StaticBatch::Member& m : b.members) {
      // Comes before the renderer is fetched, since the pointer is used right after without a test
      // of its own.
      if (!memberStillBatched(b, m)) continue;
      MeshRenderer* r = m.renderer.get();
      if (!r->isActiveAndEnabled()) continue;
      // The member's stored sphere is already in world space, so no matrix is needed.
      if (!v.frustum.intersectsSphere(m.centre, m.radius) || !v.withinDistance(b.layer, m.centre, m.radius)) {
        ++counts.culled;
        continue;
      }
      ++counts.visible;
      r->markVisible(frame_);
      // Neighbouring visible members become one range. The base vertex is 0 because the indices
      // count from the start of the batch's mesh.
      addRange(d.ranges, m.firstIndex, m.indexCount, 0);
      d.triangles += m.indexCount / 3;
    }
    if (d.ranges.empty()) continue;
    d.mesh = b.mesh;
    d.surface = surfaceOf(*b.material, b.receiveShadows);
    pass.opaque.push_back(std::move(d));
  }
}

void FrameBuilder::rendererPass(const View& v, CameraPass& pass, FrameData& f, FrameCounts& counts) {
  const auto& renderers = renderLists(*world_).renderers.items();
  GroupList groups;
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    MeshRenderer* r = renderers[i];
    // Members of a batch are handled by staticBatchPass; drawing them here as well would show them
    // twice.
    if (r->batchIndex_ >= 0) continue;
    const int layer = r->gameObject().layer();
    if (!v.inMask(layer)) {
      ++counts.culled;
      continue;
    }
    const auto& mesh = r->meshData();
    if (!mesh || mesh->indices.empty()) continue;
    const Mat4& m = worldMatrix(i);
    const Bounds& lb = mesh->bounds();
    const Vec3 c = m.transformPoint(lb.center());
    const float radius = m.maxAxisScale() * lb.extents().length();
    if (!v.frustum.intersectsSphere(c, radius) || !v.withinDistance(layer, c, radius)) {
      ++counts.culled;
      continue;
    }
    ++counts.visible;
    r->markVisible(frame_);
    // Asked for only once the renderer is known to be in view, so hidden ones do not load a
    // material here.
    const auto& mat = r->drawnMaterial();
    // Each transparent renderer gets a command of its own, as it has to be sorted by its own
    // distance; instancing would tie several distances to one draw.
    if (mat->transparent) {
      DrawCommand d;
      d.mesh = mesh;
      d.surface = surfaceOf(*mat, r->receiveShadows);
      d.firstInstance = static_cast<std::uint32_t>(f.instances.size());
      d.instanceCount = 1;
      d.triangles = mesh->triangleCount();
      d.sortDistance = Vec3::distance(c, v.position);
      f.instances.push_back(m);
      pass.transparent.push_back(std::move(d));
    } else {
      groups.add(mesh, mat, r->receiveShadows, m);
    }
  }
  // Written after the loop, so each group's matrices lie side by side and are not mixed with the
  // transparent ones added on the way.
  groups.emit(pass.opaque, f.instances);
}

void FrameBuilder::terrainPass(const View& v, CameraPass& pass) {
  for (auto& [key, e] : terrains) {
    Terrain* t = e.terrain.get();
    if (!t || !t->isActiveAndEnabled() || !e.geometry.mesh) continue;
    const int layer = t->gameObject().layer();
    if (!v.inMask(layer)) continue;
    const TerrainGeometry& g = e.geometry;
    const auto* look = t->gameObject().getComponent<TerrainRenderer>();
    // One list of ranges per level of detail, so a terrain costs at most one draw per level.
    std::vector<std::vector<IndexRange>> perLod(g.lods.size());
    for (const TerrainGeometry::Chunk& c : g.chunks) {
      if (!v.frustum.intersectsBox(c.bounds)) continue;
      // Measured to the box and not its centre, so the chunk the camera stands in has distance 0
      // and a large chunk is not dropped while its near side is in reach.
      const float d = boxDistance(c.bounds, v.position);
      if (d > v.cull[layer]) continue;
      const int lod = g.chooseLod(c, d, v.pixelsPerRadian, t->heightmapPixelError);
      const TerrainGeometry::Lod& l = g.lods[static_cast<std::size_t>(lod)];
      // Chunks of one level use the same indices and differ by their base vertex, so these ranges
      // stay separate.
      addRange(perLod[static_cast<std::size_t>(lod)], l.firstIndex, l.indexCount, c.baseVertex);
    }
    for (auto& ranges : perLod) {
      if (ranges.empty()) continue;
      DrawCommand d;
      d.mesh = g.mesh;
      d.surface.vertexColors = true;
      d.surface.texture = e.detail;
      // A terrain without a TerrainRenderer receives shadows.
      d.surface.receiveShadows = look ? look->receiveShadows : true;
      d.ranges = std::move(ranges);
      for (const IndexRange& r : d.ranges) d.triangles += r.indexCount / 3;
      pass.opaque.push_back(std::move(d));
    }
  }
}

void FrameBuilder::waterPass(const View& v, CameraPass& pass, FrameData& f) {
  const double gameTime = world_->time().time;
  for (WaterSurface* w : renderLists(*world_).water.items()) {
    const int layer = w->gameObject().layer();
    if (!v.inMask(layer)) continue;
    const auto& mesh = w->meshData();
    const WaterPlacement at = placeWater(*w);
    const Mat4& m = at.matrix;
    const Vec3 c = at.centre;
    const float radius = at.radius;
    if (!v.frustum.intersectsSphere(c, radius) || !v.withinDistance(layer, c, radius)) continue;
    const auto& mat = w->drawnMaterial();
    DrawCommand d;
    d.mesh = mesh;
    d.surface = surfaceOf(*mat, true);
    // Set whatever the material says, because the command goes into the sorted transparent list.
    d.surface.transparent = true;
    // The wave number: a length of 10 m gives about 0.628 radians per metre. Lengths up to 0.01
    // give 0, which avoids a huge value or a division by zero and switches the waves off below.
    const float k = w->waveLength > 0.01f ? 2.0f * math::kPi / w->waveLength : 0.0f;
    // The time is reduced as a double before it becomes a float. Below 10000 s a float still
    // resolves about a millisecond; after a long run the full time would make the waves jerk. The
    // last value is the switch for the waves.
    d.surface.wave = {w->waveHeight, k, static_cast<float>(std::fmod(gameTime, 10000.0)),
                      w->waveHeight != 0.0f && k > 0.0f ? 1.0f : 0.0f};
    d.firstInstance = static_cast<std::uint32_t>(f.instances.size());
    d.instanceCount = 1;
    d.triangles = mesh->triangleCount();
    d.sortDistance = Vec3::distance(c, v.position) + radius;  // large planes: drawn before what floats on them
    f.instances.push_back(m);
    pass.transparent.push_back(std::move(d));
  }
}

void FrameBuilder::particlePass(const View& v, CameraPass& pass, FrameData& f, FrameCounts& counts) {
  // The sprites are spanned by the camera's own axes, so they face it squarely; their vertices
  // therefore have to be made again for each camera.
  const Vec3 right = v.rotation * Vec3::right();
  const Vec3 up = v.rotation * Vec3::up();
  for (ParticleSystem* ps : renderLists(*world_).particles.items()) {
    if (ps->particles().empty() || !v.inMask(ps->gameObject().layer())) continue;
    const Bounds& b = ps->worldBounds();
    const float radius = b.extents().length();
    if (!v.frustum.intersectsSphere(b.center(), radius) ||
        !v.withinDistance(ps->gameObject().layer(), b.center(), radius))
      continue;
    // Local particles are stored relative to the system and need its drawn pose; world particles
    // are used as they are.
    const bool local = ps->simulationSpace == static_cast<int>(ParticleSpace::Local);
    Mat4 m;
    if (local) {
      Vec3 pp;
      Quat pq;
      drawnPose(ps->transform(), pp, pq);
      m = Mat4::trs(pp, pq, ps->transform().lossyScale());
    }
    SpriteCommand s;
    s.firstVertex = static_cast<std::uint32_t>(f.spriteVertices.size());
    s.additive = ps->additive;
    s.texture = ps->texture.empty() ? nullptr : Texture::load(ps->texture);
    for (const ParticleSystem::Particle& p : ps->particles()) {
      // Without buildSprites no vertices are written, but the command and the counts below come
      // out the same.
      if (!buildSprites) break;
      const float t = math::clamp01(p.age / p.lifetime);
      // Half the size, since the corners are set off from the centre: a size of 2 puts them 1 to
      // each side.
      const float size = math::lerpUnclamped(ps->startSize, ps->endSize, t) * 0.5f;
      const Color col = Color::lerp(ps->startColor, ps->endColor, t);
      const Vec3 c = local ? m.transformPoint(p.position) : p.position;
      const Vec3 rx = right * size, uy = up * size;
      // Four vertices per sprite in the order top left, top right, bottom right, bottom left.
      // lensFlarePass writes the same layout, and the offsets and sprite counts rely on it.
      f.spriteVertices.push_back({c - rx + uy, {0, 0}, col});
      f.spriteVertices.push_back({c + rx + uy, {1, 0}, col});
      f.spriteVertices.push_back({c + rx - uy, {1, 1}, col});
      f.spriteVertices.push_back({c - rx - uy, {0, 1}, col});
    }
    s.spriteCount = static_cast<std::uint32_t>(ps->particles().size());
    // The system is sorted as a whole by the centre of its bounds; its particles keep their stored
    // order.
    s.sortDistance = Vec3::distance(b.center(), v.position);
    counts.particles += static_cast<int>(s.spriteCount);
    counts.triangles += 2u * s.spriteCount;
    pass.sprites.push_back(std::move(s));
  }
}

void FrameBuilder::lensFlarePass(const View& v, CameraPass& pass, FrameData& f, FrameCounts& counts) {
  const Camera& cam = *v.camera;
  const auto& flares = renderLists(*world_).flares.items();
  if (!cam.lensFlares || flares.empty()) return;
  const Vec3 right = v.rotation * Vec3::right();
  const Vec3 up = v.rotation * Vec3::up();
  const Vec3 forward = v.rotation * Vec3::forward();
  // The flares of one camera share a single command, so they cost one draw however many there are.
  SpriteCommand s;
  s.firstVertex = static_cast<std::uint32_t>(f.spriteVertices.size());
  s.additive = true;
  s.fog = false;
  const float tanHalf = std::tan(math::clamp(cam.fieldOfView, 0.01f, 179.0f) * math::kDeg2Rad * 0.5f);
  for (LensFlare* fl : flares) {
    if (fl->brightness <= 0.0f || !v.inMask(fl->gameObject().layer())) continue;
    Vec3 p;
    Quat q;
    drawnPose(fl->transform(), p, q);
    const float depth = Vec3::dot(p - v.position, forward);
    if (depth <= cam.nearClipPlane || depth > cam.farClipPlane) continue;
    // With radius 0 the flare's own point must be in view, so it goes out when its centre leaves
    // the picture.
    if (!v.frustum.intersectsSphere(p, 0.0f)) continue;
    // Moves the sprite towards the camera but keeps it just beyond the near plane: at depth 10,
    // near 0.3 and a bias of 20, the move is 9.697, which leaves 0.303.
    const float bias = std::min(std::max(0.0f, fl->depthBias), depth - cam.nearClipPlane * 1.01f);
    const Vec3 toCam = (v.position - p).normalized();
    const Vec3 c = p + toCam * bias;
    const float d2 = depth - bias;
    // The size is a share of the view's height, so a flare looks equally large at any distance. At
    // 90 degrees and d2 = 10 the view is 20 m high; size 0.1 and brightness 1 give half = 1, a
    // sprite 2 m high, a tenth of the view.
    const float half =
        0.5f * fl->size * fl->brightness * (cam.orthographic ? 2.0f * cam.orthographicSize : 2.0f * d2 * tanHalf);
    const Color col{fl->color.r, fl->color.g, fl->color.b, math::clamp01(fl->color.a)};
    const Vec3 rx = right * half, uy = up * half;
    f.spriteVertices.push_back({c - rx + uy, {0, 0}, col});
    f.spriteVertices.push_back({c + rx + uy, {1, 0}, col});
    f.spriteVertices.push_back({c + rx - uy, {1, 1}, col});
    f.spriteVertices.push_back({c - rx - uy, {0, 1}, col});
    ++s.spriteCount;
  }
  if (s.spriteCount > 0) {
    // Distances are not negative, so the far to near sort in orderPass puts this command last.
    s.sortDistance = -1.0f;  // over everything else
    counts.triangles += 2u * s.spriteCount;
    pass.sprites.push_back(std::move(s));
  }
}

// Opaque draws are sorted so that equal textures and meshes stand together; transparent draws and
// sprites go from far to near, as blending needs. The stable sort keeps equal entries in the order
// they were added.
void FrameBuilder::orderPass(CameraPass& pass, FrameCounts& counts) {
  std::stable_sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawCommand& a, const DrawCommand& b) {
    return std::tie(a.surface.texture, a.mesh) < std::tie(b.surface.texture, b.mesh);
  });
  std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                   [](const DrawCommand& a, const DrawCommand& b) { return a.sortDistance > b.sortDistance; });
  std::stable_sort(pass.sprites.begin(), pass.sprites.end(),
                   [](const SpriteCommand& a, const SpriteCommand& b) { return a.sortDistance > b.sortDistance; });
  // The sprites' triangles were already counted when their passes made them; only their draw calls
  // are added here.
  for (const DrawCommand& d : pass.opaque) counts.triangles += d.triangles;
  for (const DrawCommand& d : pass.transparent) counts.triangles += d.triangles;
  counts.drawCalls += static_cast<int>(pass.opaque.size() + pass.transparent.size() + pass.sprites.size());
}

void FrameBuilder::shadowPass(const Light* light, const std::vector<Camera*>& cameras, FrameData& f,
                              FrameCounts& counts) {
  const int quality = Platform::qualityLevel();
  const Camera* shadowCam = Camera::main(*world_);
  if (!shadowCam && !cameras.empty()) shadowCam = cameras.back();
  // Written as a negated comparison so that a strength that is not a number also turns shadows
  // off.
  if (!light || !light->shadows || !(light->shadowStrength > 0.0f) || quality <= 0 || !shadowCam) return;
  Vec3 cp;
  Quat cq;
  shadowCam->renderPose(cp, cq);
  const float dist = std::max(5.0f, light->shadowDistance);
  // With a shadowDistance of 100 the centre lies 50 m ahead and the radius is 57.5, so along the
  // view the map reaches from 7.5 m behind the camera to 107.5 m ahead.
  const float radius = dist * 0.5f * 1.15f;
  const int res = quality >= 2 ? 2048 : 1024;
  const Vec3 dir = f.lightDirection;
  // A light that shines almost straight up or down is nearly parallel to the up vector, which
  // would leave the rotation undefined, so forward is used instead.
  const Quat lr = Quat::lookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up());
  Vec3 centre = cp + cq * Vec3::forward() * (dist * 0.5f);
  // Snap the centre to whole shadow texels across the light, so the shadows do not crawl as the camera moves.
  const Vec3 lx = lr * Vec3::right(), ly = lr * Vec3::up();
  // At radius 57.5 and 2048 texels, one texel covers about 0.056 m.
  const float texel = 2.0f * radius / static_cast<float>(res);
  const float sx = std::floor(Vec3::dot(centre, lx) / texel) * texel;
  const float sy = std::floor(Vec3::dot(centre, ly) / texel) * texel;
  // Not snapped: a move along the light does not shift the texels.
  const float sz = Vec3::dot(centre, dir);
  centre = lx * sx + ly * sy + dir * sz;
  const float back = 150.0f;  // casters above the covered ground (the helicopter high up)
  const Vec3 eye = centre - dir * (radius + back);
  const Mat4 lightView = Mat4::viewFromPose(eye, lr);
  // The eye lies radius + back before the centre, so a far plane of 2 * radius + back ends one
  // radius behind it: 265 m for a radius of 57.5.
  const Mat4 lightProj = Mat4::orthographic(-radius, radius, -radius, radius, 0.1f, 2.0f * radius + back);
  f.shadow.lightViewProjection = lightProj * lightView;
  f.shadow.resolution = res;
  f.shadow.strength = math::clamp01(light->shadowStrength);
  // Casters are tested against the light's volume and not the camera's, since an object out of
  // view can still throw its shadow into it.
  const Frustum lf = Frustum::fromMatrix(f.shadow.lightViewProjection);
  const int mask = shadowCam->cullingMask;
  auto inMask = [&](int layer) { return ((static_cast<unsigned>(mask) >> layer) & 1u) != 0; };
  for (StaticBatch& b : batches) {
    if (!b.castShadows || !inMask(b.layer)) continue;
    DrawCommand d;
    for (StaticBatch::Member& m : b.members) {
      if (m.left || !m.renderer || !m.renderer->isActiveAndEnabled()) continue;
      if (!lf.intersectsSphere(m.centre, m.radius)) continue;
      // Ranges are chosen anew, as the members the light sees are not the ones the camera sees.
      addRange(d.ranges, m.firstIndex, m.indexCount, 0);
      d.triangles += m.indexCount / 3;
    }
    if (d.ranges.empty()) continue;
    d.mesh = b.mesh;
    f.shadow.casters.push_back(std::move(d));
  }
  const auto& renderers = renderLists(*world_).renderers.items();
  GroupList casters;
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    MeshRenderer* r = renderers[i];
    if (r->batchIndex_ >= 0 || !r->castShadows || !inMask(r->gameObject().layer())) continue;
    const auto& mesh = r->meshData();
    if (!mesh || mesh->indices.empty()) continue;
    // Transparent renderers cast no shadow.
    if (r->drawnMaterial()->transparent) continue;
    const Mat4& m = worldMatrix(i);
    const Bounds& lb = mesh->bounds();
    if (!lf.intersectsSphere(m.transformPoint(lb.center()), m.maxAxisScale() * lb.extents().length())) continue;
    // Without material and with a fixed receive flag the groups depend on the mesh alone, so
    // renderers with different materials share one shadow draw.
    casters.add(mesh, nullptr, true, m);
  }
  casters.emit(f.shadow.casters, f.instances);
  // With no casters the shadow map stays off, even though its matrix has been set.
  f.shadow.enabled = !f.shadow.casters.empty();
  for (const DrawCommand& d : f.shadow.casters) counts.triangles += d.triangles;
  counts.drawCalls += static_cast<int>(f.shadow.casters.size());
}

}  // namespace qm::render
