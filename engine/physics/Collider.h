#pragma once
// A collider: the shape of its object for contacts, triggers and queries.
//
// A collider belongs to the nearest enabled Body on its object or up its parents (attachedBody()); all the solid
// colliders of one body form its shape, each keeping its own object's tag and layer for contacts and hits. A
// collider without a body is static. The object's world scale applies to the shape.
//
// A trigger takes no part in contacts: it reports onTriggerEnter/Stay/Exit for what overlaps it. Disabling the
// component, deactivating its object or destroying it takes it out of the world: every pair it was part of gets its
// exit callbacks at once (to each side whose object is still active), and re-enabling it reports enter again for
// whatever is inside at the next step.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Pose.h"
#include "engine/math/Vec3.h"

namespace qm {

template <class T>
class TypeBuilder;
class Body;

namespace physics::detail {
struct ColliderRec;
struct MassShape;
struct ShapeDesc;
struct WorldImpl;
}  // namespace physics::detail

class Collider : public Component {
 public:
  static void describe(TypeBuilder<Collider>& type);

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  /// Friction coefficient; a contact uses the average of its two colliders'. Default 0.6.
  float friction() const { return friction_; }
  void setFriction(float f);
  /// 0 (no bounce) to 1; a contact uses the average of its two colliders'. Default 0.
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);

  /// The body this collider is part of (nearest enabled Body on its object or above), nullptr when static.
  virtual Body* attachedBody() const;
  /// World-space box around the shape.
  Bounds bounds() const;

  // --- used by the physics world ---
  /// The collider's frame in the world: its object's position and rotation (scale goes into the shape).
  virtual Pose frame() const;
  /// The geometry at the object's world scale, in the collider's frame. False with `error` when there is none.
  virtual bool describeShape(physics::detail::ShapeDesc& out, std::string& error) const = 0;
  /// Volume, centroid and inertia per unit density in the collider's frame (for its body's mass properties).
  virtual physics::detail::MassShape massShape() const = 0;
  /// Increases whenever the geometry changes.
  virtual std::uint64_t shapeRevision() const { return shapeRevision_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  /// Subclasses call this when a field of their geometry changes.
  void shapeChanged();
  /// Tells the physics world that something it mirrors changed (it looks at this collider again at its next sync).
  void changed();
  /// The shape's corners (or extreme points) in the collider's frame, for bounds().
  virtual void localExtent(Vec3& min, Vec3& max) const = 0;

 private:
  friend struct physics::detail::WorldImpl;
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  std::uint64_t shapeRevision_ = 1;
  physics::detail::ColliderRec* rec_ = nullptr;
};

}  // namespace qm
