/*
 * Supplies what is needed to draw a water plane: a flat grid mesh, a material and a drifting
 * texture offset. While enabled, the component sits in its world's water render list. meshData()
 * rebuilds the grid when the size changes, and drawnMaterial() creates the material once, then
 * refreshes its offset from game time on each call.
 */
#include "engine/render/WaterSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Texture.h"

namespace qm {

QM_COMPONENT(WaterSurface, Component) {
  type.field("size", &WaterSurface::size);
  type.field("color", &WaterSurface::color);
  type.field("mainTexture", &WaterSurface::mainTexture);
  type.field("textureScale", &WaterSurface::textureScale);
  type.field("scrollSpeed", &WaterSurface::scrollSpeed);
  type.field("waveHeight", &WaterSurface::waveHeight);
  type.field("waveLength", &WaterSurface::waveLength);
  type.field("fog", &WaterSurface::fog);
}

namespace {

// A tileable ripple pattern, brighter crests on a mid tone, for water without a texture of its own.
std::shared_ptr<Texture> rippleTexture() {
  // Built on first use and shared by every surface without a texture.
  static const std::shared_ptr<Texture> t = [] {
    const int n = 64;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4));
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // u and v make one full turn over the 64 texels. Only whole multiples of them are used
        // below, so opposite edges meet without a seam.
        const float u = 2.0f * math::kPi * static_cast<float>(x) / n, v = 2.0f * math::kPi * static_cast<float>(y) / n;
        const float w = 0.5f + 0.18f * std::sin(u * 2.0f + std::sin(v * 3.0f)) + 0.14f * std::sin(v * 4.0f + u) +
                        0.1f * std::sin((u + v) * 5.0f);
        // The sines add up to at most 0.42 either way, so w stays within 0.08 to 0.92 and the byte
        // within about 166 to 231.
        const auto b = static_cast<std::uint8_t>(math::clamp(0.78f + 0.3f * (w - 0.5f), 0.0f, 1.0f) * 255.0f);
        const std::size_t i = static_cast<std::size_t>((y * n + x) * 4);
        px[i] = px[i + 1] = px[i + 2] = b;
        px[i + 3] = 255;
      }
    return Texture::fromPixels(n, n, std::move(px), "water-ripple");
  }();
  return t;
}

}  // namespace

Material& WaterSurface::material() { return *drawnMaterial(); }

// Colour, fog and texture are copied from the fields only at creation; later changes must go
// through material(). Scale and offset are overwritten on each call, the scale with 1 because the
// mesh's texture coordinates already include textureScale.
const std::shared_ptr<Material>& WaterSurface::drawnMaterial() {
  if (!material_) {
    material_ = std::make_shared<Material>();
    material_->name = "water";
    material_->color = color;
    material_->transparent = true;
    material_->fog = fog;
    material_->mainTexture = mainTexture.empty() ? rippleTexture() : Texture::load(mainTexture);
  }
  material_->mainTextureScale = {1.0f, 1.0f};
  material_->mainTextureOffset = textureOffset();
  return material_;
}

Vec2 WaterSurface::textureOffset() const {
  const double t = gameObject().world().time().time;
  // Wrapped in double before narrowing, so the drift stays smooth in long sessions. At 60 s a
  // speed of 0.02 gives 1.2, drawn as 0.2; a negative -0.25 becomes 0.75.
  auto wrap = [](double v) { return static_cast<float>(v - std::floor(v)); };
  return {wrap(t * scrollSpeed.x), wrap(t * scrollSpeed.y)};
}

const std::shared_ptr<const Mesh>& WaterSurface::meshData() {
  // Only size is compared, so changing textureScale alone keeps the old texture coordinates.
  if (mesh_ && meshSize_ == size) return mesh_;
  meshSize_ = size;
  // Cells of about 4 m carry the swell; the texture coordinates repeat per metre by textureScale.
  const int nx = std::clamp(static_cast<int>(std::fabs(size.x) / 4.0f), 1, 64);
  // A side of 100 m gets 25 cells, one under 4 m still gets 1, and 1000 m stops at 64 cells of
  // about 15.6 m.
  const int nz = std::clamp(static_cast<int>(std::fabs(size.y) / 4.0f), 1, 64);
  auto m = std::make_shared<Mesh>();
  m->name = "water";
  for (int iz = 0; iz <= nz; ++iz)
    for (int ix = 0; ix <= nx; ++ix) {
      const float x = (static_cast<float>(ix) / nx - 0.5f) * size.x;
      const float z = (static_cast<float>(iz) / nz - 0.5f) * size.y;
      m->positions.push_back({x, 0.0f, z});
      m->normals.push_back(Vec3::up());
      m->uvs.push_back({x * textureScale.x, z * textureScale.y});
    }
  // Vertices per row, one more than the cells. With 25 cells a row has 26, and the first cell
  // becomes triangles 0, 26, 1 and 1, 26, 27.
  const auto w = static_cast<std::uint32_t>(nx + 1);
  for (int iz = 0; iz < nz; ++iz)
    for (int ix = 0; ix < nx; ++ix) {
      const auto i = static_cast<std::uint32_t>(iz) * w + static_cast<std::uint32_t>(ix);
      m->indices.insert(m->indices.end(), {i, i + w, i + 1, i + 1, i + w, i + w + 1});
    }
  m->recalculateBounds();
  mesh_ = m;
  return mesh_;
}

void WaterSurface::onEnable() { renderLists(gameObject().world()).water.add(this, registrySlot_); }
void WaterSurface::onDisable() { renderLists(gameObject().world()).water.remove(registrySlot_); }

}  // namespace qm
