/*
 * Keeps the skid marks in one mesh of fixed size. ensureMesh allocates all vertices and indices
 * once, addMark overwrites the four vertices of the next ring slot and sets dirty_, and lateUpdate
 * publishes the changes. Callers reach the shared instance through in(), which creates it on first
 * use.
 */
#include "game/vehicles/SkidTrails.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

QM_COMPONENT(SkidTrails, qm::Behaviour) {}

namespace {

// Rubber on tarmac: nearly black, a little see-through.
const qm::Color kSkidColour{0.05f, 0.05f, 0.05f, 0.75f};

}  // namespace

SkidTrails& SkidTrails::in(qm::World& world) {
  if (qm::GameObject* found = world.find(kObjectName))
    if (auto* trails = found->getComponent<SkidTrails>()) return *trails;
  qm::GameObject& object = world.createObject(kObjectName);
  return object.addComponent<SkidTrails>();
}

void SkidTrails::awake() { ensureMesh(); }

// Called from awake and again from addMark, so a mark can be laid whichever runs first; later
// calls return at once.
void SkidTrails::ensureMesh() {
  if (mesh_) return;
  mesh_ = std::make_shared<qm::Mesh>();
  mesh_->name = "skid trails";
  // Every quad exists from the start, collapsed to a point at the origin until it is laid: the index list never
  // changes and a rebuild only rewrites positions and colours.
  const std::size_t n = static_cast<std::size_t>(kMarks) * 4;
  mesh_->positions.assign(n, qm::Vec3());
  mesh_->normals.assign(n, qm::Vec3::up());
  mesh_->colors.assign(n, qm::Color{0, 0, 0, 0});
  mesh_->indices.reserve(static_cast<std::size_t>(kMarks) * 6);
  for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(kMarks); ++q) {
    // Quad 2 starts at vertex 8 and is drawn as triangles 8, 9, 10 and 8, 10, 11, which matches
    // the corner order addMark writes.
    const std::uint32_t b = q * 4;
    for (std::uint32_t i : {b, b + 1, b + 2, b, b + 2, b + 3}) mesh_->indices.push_back(i);
  }
  mesh_->recalculateBounds();
  auto* renderer = gameObject().getComponent<qm::MeshRenderer>();
  if (!renderer) {
    renderer = &gameObject().addComponent<qm::MeshRenderer>();
    renderer->color = kSkidColour;
    renderer->transparent = true;
    renderer->vertexColors = true;
    renderer->doubleSided = true;
    renderer->castShadows = false;
  }
  renderer->setMesh(mesh_);
}

void SkidTrails::addMark(const qm::Vec3& from, const qm::Vec3& to, const qm::Vec3& normal, float width, float opacity) {
  const qm::Vec3 along = to - from;
  const float length = along.length();
  if (length <= 0.0f || length > kLongestMark || width <= 0.0f) return;
  ensureMesh();
  // The cross product lies in the ground plane, at right angles to the mark; a width of 0.2 m
  // moves the corners 0.1 m to either side.
  qm::Vec3 side = qm::Vec3::cross(normal, along).normalized() * (0.5f * width);
  const qm::Vec3 lift = normal.normalized() * kLift;
  // laid_ keeps growing and only its remainder picks the slot: mark 511 goes to vertices 2044 to
  // 2047, mark 512 back to 0 to 3.
  const std::size_t b = static_cast<std::size_t>(laid_ % kMarks) * 4;
  mesh_->positions[b] = from - side + lift;
  mesh_->positions[b + 1] = from + side + lift;
  mesh_->positions[b + 2] = to + side + lift;
  mesh_->positions[b + 3] = to - side + lift;
  const qm::Color c{1.0f, 1.0f, 1.0f, std::fmin(1.0f, std::fmax(0.0f, opacity))};
  for (std::size_t i = 0; i < 4; ++i) {
    mesh_->colors[b + i] = c;
    mesh_->normals[b + i] = normal;
  }
  ++laid_;
  dirty_ = true;
}

void SkidTrails::lateUpdate() {
  if (!dirty_ || !mesh_) return;
  // However many marks a frame brought, the bounds are recalculated once.
  dirty_ = false;
  mesh_->recalculateBounds();
  mesh_->markModified();
}
