/*
 * Holds a terrain's heights, answers height and size queries from them, and keeps a list of
 * enabled terrains from which the active one is picked. Heights arrive from a file through load()
 * or directly from code, and both routes end in setHeightfield(), which raises the revision and
 * notifies the colliders on the same object. Height and size queries work without heights too,
 * falling back to the object's height and a zero size.
 */
#include "engine/physics/Terrain.h"

#include <algorithm>
#include <vector>

#include "engine/core/DataErrors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Heightfield.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"

#ifndef QM_DEFAULT_ASSETS
#define QM_DEFAULT_ASSETS "assets"
#endif

namespace qm {
namespace {

// Enabled terrains of every world, by instance id (game thread only).
std::vector<Terrain*>& enabledTerrains() {
  // Built on first use, so it exists whenever the first terrain registers.
  static std::vector<Terrain*> list;
  return list;
}

}  // namespace

QM_COMPONENT(Terrain, Component) { Terrain::describe(type); }

void Terrain::describe(TypeBuilder<Terrain>& type) {
  type.field("heightmap", &Terrain::heightmap_);
  type.field("heightmapPixelError", &Terrain::heightmapPixelError);
  type.field("basemapDistance", &Terrain::basemapDistance);
  type.field("treeDistance", &Terrain::treeDistance);
  type.field("treeBillboardDistance", &Terrain::treeBillboardDistance);
  type.field("treeCrossFadeLength", &Terrain::treeCrossFadeLength);
  type.field("detailObjectDensity", &Terrain::detailObjectDensity);
  type.field("detailObjectDistance", &Terrain::detailObjectDistance);
  type.field("drawTreesAndFoliage", &Terrain::drawTreesAndFoliage);
}

Terrain* Terrain::active() {
  if (!World::hasCurrent()) return nullptr;
  const World& w = World::current();
  // The list spans worlds, so entries of other worlds are skipped; the lowest instance id that
  // qualifies wins.
  for (Terrain* t : enabledTerrains())
    if (&t->world() == &w && t->isActiveAndEnabled()) return t;
  return nullptr;
}

void Terrain::awake() { load(); }

void Terrain::onEnable() {
  auto& list = enabledTerrains();
  // Inserting at the upper bound keeps the list sorted by id, whatever order terrains are enabled
  // in. active() relies on that order.
  list.insert(std::upper_bound(list.begin(), list.end(), this,
                               [](const Terrain* a, const Terrain* b) { return a->instanceId() < b->instanceId(); }),
              this);
}

void Terrain::onDisable() { std::erase(enabledTerrains(), this); }

void Terrain::setHeightmap(const std::string& assetPath) {
  heightmap_ = assetPath;
  // Before awake only the path is stored, and awake() then does the one load.
  if (hasAwoken()) load();
}

void Terrain::setHeightfield(std::shared_ptr<const Heightfield> field) {
  heightfield_ = std::move(field);
  // Raised before the colliders are told, so a collider that compares shapeRevision() already sees
  // a different number.
  ++revision_;
  for (TerrainCollider* c : gameObject().getComponents<TerrainCollider>()) c->heightsChanged();
}

void Terrain::load() {
  // An empty path leaves heights that code has set untouched.
  if (heightmap_.empty()) return;
  const PhysicsWorld* p = world().system<PhysicsWorld>();
  // Without a PhysicsWorld in the world, the compiled-in assets folder is used.
  const std::string path = (p ? p->assetsRoot() : std::string(QM_DEFAULT_ASSETS)) + "/" + heightmap_;
  Heightfield field;
  std::string error;
  if (!Heightfield::load(path, field, error)) {
    reportDataError("terrain '" + gameObject().name() + "': " + error);
    // A failed read keeps the previous heights and revision, and no collider is notified.
    return;
  }
  setHeightfield(std::make_shared<const Heightfield>(std::move(field)));
}

float Terrain::sampleHeight(const Vec3& worldPosition) const {
  const Vec3 origin = transform().position();
  if (!heightfield_ || heightfield_->empty()) return origin.y;
  // Only the position offset is removed, since a terrain has no rotation or scale. With the origin
  // at (10, 2, 0), world x 15 and z 4 sample local (5, 4); a sample of 3 gives height 5.
  return origin.y + heightfield_->sampleLocal(worldPosition.x - origin.x, worldPosition.z - origin.z);
}

Vec3 Terrain::size() const {
  if (!heightfield_ || heightfield_->empty()) return {};
  return {heightfield_->sizeX(), heightfield_->heightScale(), heightfield_->sizeZ()};
}

}  // namespace qm
