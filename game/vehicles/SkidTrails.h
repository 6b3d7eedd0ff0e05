#pragma once
// The skid marks of every car, on the shared object "Skid Trails - Detached": a ring of flat dark quads in one mesh
// (one draw call whatever the number of cars). Each mark is a strip piece from the last point a wheel marked to
// where it touches now; when the ring is full the oldest mark is reused, so marks cost nothing as they pile up.
//
// Units: m, in world space (the object stays at the origin).
//
// Engine calls: awake (creation: the mesh and its renderer), lateUpdate (each frame: the mesh rebuilt when marks
// were added).

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace qm {
class Mesh;
class World;
}  // namespace qm

class SkidTrails : public qm::Behaviour {
 public:
  static constexpr const char* kObjectName = "Skid Trails - Detached";
  static constexpr int kMarks = 512;           ///< quads in the ring
  static constexpr float kLift = 0.02f;        ///< m above the ground, so that the mark is not hidden in it
  static constexpr float kLongestMark = 3.0f;  ///< m; a longer step (a teleported car) starts a new strip

  /// Lays a mark from `from` to `to` on ground facing `normal`, `width` m wide, opacity 0..1. A mark longer than
  /// kLongestMark or of no length is not laid.
  void addMark(const qm::Vec3& from, const qm::Vec3& to, const qm::Vec3& normal, float width, float opacity);

  /// Marks laid since creation (the ring holds the last kMarks).
  std::int64_t marksLaid() const { return laid_; }

  /// The skid trails of `world` (found by name, made when missing).
  static SkidTrails& in(qm::World& world);

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  void ensureMesh();
  std::shared_ptr<qm::Mesh> mesh_;
  std::int64_t laid_ = 0;
  bool dirty_ = false;
};
