#pragma once
// Runtime-internal: static renderers merged at scene load. Renderers flagged static that share a material, a layer
// and their shadow flags become one mesh in world space; each keeps its index range, so culling stays per renderer
// and the visible ones are drawn together in one call. A member that moves, changes mesh, material or layer leaves
// the batch for good and is drawn on its own.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace qm {

class Material;
class Mesh;
class MeshRenderer;
class World;

namespace render {

struct StaticBatch {
  struct Member {
    Ref<MeshRenderer> renderer;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Vec3 centre;  ///< world bounding sphere
    float radius = 0.0f;
    std::uint64_t poseVersion = 0;  ///< the renderer's pose when merged
    const Mesh* mesh = nullptr;     ///< the renderer's mesh when merged
    bool left = false;              ///< left the batch
  };
  std::shared_ptr<Mesh> mesh;  ///< merged geometry, world space (null when built without geometry)
  std::shared_ptr<Material> material;
  int layer = 0;
  bool castShadows = true;
  bool receiveShadows = true;
  std::vector<Member> members;
};

/// Merges the world's enabled static renderers. Renderers in a batch get batchIndex_/batchMember_ set. Without
/// `geometry` the batches and their members are the same (bounding spheres included) but no mesh is merged: what a
/// renderer that only culls needs (firstIndex and indexCount stay 0, `mesh` null).
std::vector<StaticBatch> buildStaticBatches(World& world, bool geometry = true);

/// Whether a member still belongs to its batch; marks it as left (and frees its renderer) when not.
bool memberStillBatched(StaticBatch& batch, StaticBatch::Member& m);

}  // namespace render
}  // namespace qm
