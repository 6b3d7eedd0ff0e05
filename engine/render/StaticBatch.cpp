/*
 * Groups static renderers that can share a draw, orders each group by place on the ground and
 * packs it into batches, with or without merged geometry. buildStaticBatches() sorts its
 * candidates by cellKey() and gives each batched renderer its batch and member index. The member
 * remembers the pose version and mesh it was built from, which memberStillBatched() later compares
 * with the renderer's present state.
 */
#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mat3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace qm::render {
namespace {

// Merged meshes stay below this many vertices so that one batch never becomes one huge upload.
constexpr std::size_t kMaxBatchVertices = 1u << 20;
// Members are ordered by cells of this size (m), so renderers seen together are drawn as one range.
constexpr float kCellSize = 64.0f;

// Moves bit i of the low 16 bits to bit 2i, leaving a zero between neighbours for a second value
// to fill. For example 3 (binary 11) becomes 5 (binary 101).
std::uint64_t spread(std::uint32_t v) {
  std::uint64_t x = v & 0xFFFFu;
  x = (x | (x << 8)) & 0x00FF00FFu;
  x = (x | (x << 4)) & 0x0F0F0F0Fu;
  x = (x | (x << 2)) & 0x33333333u;
  x = (x | (x << 1)) & 0x55555555u;
  return x;
}

// Cells are 16 bits a side; positions beyond them (or not finite, from a degenerate transform) share the edge cells
// rather than reach an integer conversion that is out of range.
std::uint32_t cellIndex(float v) {
  // The offset puts the world origin in the middle of the 16-bit range: -1 m gives cell 32767 and
  // 100 m gives 32769. NaN fails the comparison below and lands in cell 0.
  const float c = std::floor(v / kCellSize) + 32768.0f;
  return c >= 0.0f ? static_cast<std::uint32_t>(std::min(c, 65535.0f)) : 0u;
}

// Interleaving the x and z bits gives a Z-order curve, so cells close on the ground tend to get
// close keys. Height is ignored.
std::uint64_t cellKey(const Vec3& p) { return spread(cellIndex(p.x)) | (spread(cellIndex(p.z)) << 1); }

}  // namespace

std::vector<StaticBatch> buildStaticBatches(World& world, bool geometry) {
  struct Candidate {
    MeshRenderer* r;
    std::shared_ptr<const Mesh> mesh;
    Mat4 m;
    std::uint64_t cell;
  };
  using Key = std::tuple<const Material*, int, bool, bool>;
  std::map<Key, std::vector<Candidate>> groups;
  std::map<Key, std::shared_ptr<Material>> materials;
  // Inactive objects are merged too: decorations are often switched on by distance later.
  std::vector<MeshRenderer*> all;
  for (GameObject* o : world.objects())
    if (o && o->isAlive())
      for (MeshRenderer* r : o->getComponents<MeshRenderer>()) all.push_back(r);
  for (MeshRenderer* r : all) {
    // Cleared before the filters, so a renderer skipped this time keeps no indices from an earlier
    // build.
    r->batchIndex_ = -1;
    r->batchMember_ = -1;
    if (!r->isStatic || r->hasOwnMaterial()) continue;
    const auto& mesh = r->meshData();
    const auto& mat = r->sharedMaterial();
    if (!mesh || mesh->indices.empty() || !mat || mat->transparent) continue;
    const Key key{mat.get(), r->gameObject().layer(), r->castShadows, r->receiveShadows};
    const Mat4 m = r->transform().localToWorldMatrix();
    groups[key].push_back({r, mesh, m, cellKey(m.transformPoint(mesh->bounds().center()))});
    materials[key] = mat;
  }

  std::vector<StaticBatch> out;
  for (auto& [key, list] : groups) {
    if (list.size() < 2) continue;  // one renderer gains nothing from a copy of its mesh
    std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return a.cell < b.cell; });
    StaticBatch* batch = nullptr;
    std::size_t vertices = 0;  // in the batch being filled
    for (const Candidate& c : list) {
      const Mesh& src = *c.mesh;
      // The count runs with or without geometry, so both modes split at the same members. A batch
      // holding 1,000,000 vertices is closed before a mesh of 60,000; a single mesh above the
      // limit still goes in whole, in a batch of its own.
      if (!batch || vertices + src.positions.size() > kMaxBatchVertices) {
        out.emplace_back();
        batch = &out.back();
        vertices = 0;
        if (geometry) {
          batch->mesh = std::make_shared<Mesh>();
          batch->mesh->name = "static batch";
        }
        batch->material = materials[key];
        batch->layer = std::get<1>(key);
        batch->castShadows = std::get<2>(key);
        batch->receiveShadows = std::get<3>(key);
      }
      vertices += src.positions.size();
      const Mat3 linear = Mat3::linearPart(c.m);
      StaticBatch::Member m;
      m.renderer = c.r;
      if (geometry) {
        Mesh& dst = *batch->mesh;
        const auto base = static_cast<std::uint32_t>(dst.positions.size());
        // The cofactor matrix keeps normals perpendicular under uneven scale and needs no inverse.
        // With a negative determinant it turns them inwards, hence the sign flip below.
        const Mat3 normalMatrix = linear.cofactor();
        const bool mirrored = linear.determinant() < 0.0f;
        const bool hasUv = src.uvs.size() == src.positions.size();
        const bool hasColour = src.colors.size() == src.positions.size();
        // Colours must stay parallel to positions. The first coloured member fills in white for
        // the vertices already merged, and uncoloured members after it add white of their own.
        if (hasColour && dst.colors.size() < base) dst.colors.resize(base, Color::white());
        for (std::size_t i = 0; i < src.positions.size(); ++i) {
          dst.positions.push_back(c.m.transformPoint(src.positions[i]));
          const Vec3 n = normalMatrix * (i < src.normals.size() ? src.normals[i] : Vec3::up());
          dst.normals.push_back((mirrored ? -n : n).normalized());
          dst.uvs.push_back(hasUv ? src.uvs[i] : Vec2{});
          if (hasColour || !dst.colors.empty()) dst.colors.push_back(hasColour ? src.colors[i] : Color::white());
        }
        m.firstIndex = static_cast<std::uint32_t>(dst.indices.size());
        // A mirroring scale turns the winding around; undo that so faces keep pointing out.
        for (std::size_t t = 0; t + 2 < src.indices.size(); t += 3) {
          dst.indices.push_back(base + src.indices[t]);
          dst.indices.push_back(base + src.indices[mirrored ? t + 2 : t + 1]);
          dst.indices.push_back(base + src.indices[mirrored ? t + 1 : t + 2]);
        }
        m.indexCount = static_cast<std::uint32_t>(dst.indices.size()) - m.firstIndex;
      }
      const Bounds& b = src.bounds();
      m.centre = c.m.transformPoint(b.center());
      // The largest axis scale serves the whole sphere: scale (1, 2, 3) and an extents length of 2
      // give radius 6.
      m.radius = linear.maxColumnLength() * b.extents().length();
      m.poseVersion = c.r->transform().poseVersion();
      m.mesh = c.mesh.get();
      // Taken before the push below, so size() is the index this member is about to get.
      c.r->batchIndex_ = static_cast<int>(out.size() - 1);
      c.r->batchMember_ = static_cast<int>(batch->members.size());
      batch->members.push_back(std::move(m));
    }
  }
  for (StaticBatch& b : out) {
    if (!b.mesh) continue;
    if (!b.mesh->colors.empty()) b.mesh->colors.resize(b.mesh->positions.size(), Color::white());
    b.mesh->recalculateBounds();
    b.mesh->markModified();
  }
  return out;
}

// A member that leaves is only flagged, not erased: renderers store their position in the member
// list, and erasing one would shift those after it.
bool memberStillBatched(StaticBatch& batch, StaticBatch::Member& m) {
  if (m.left) return false;
  MeshRenderer* r = m.renderer.get();
  if (!r) {
    m.left = true;
    return false;
  }
  if (r->transform().poseVersion() != m.poseVersion || r->hasOwnMaterial() || r->sharedMaterial() != batch.material ||
      r->meshData().get() != m.mesh || r->gameObject().layer() != batch.layer || r->castShadows != batch.castShadows ||
      r->receiveShadows != batch.receiveShadows) {
    m.left = true;
    r->batchIndex_ = -1;
    r->batchMember_ = -1;
    return false;
  }
  return true;
}

}  // namespace qm::render
