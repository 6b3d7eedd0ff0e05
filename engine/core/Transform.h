#pragma once
// The pose of a game object in its parent's space, and the hierarchy. Every game object owns exactly one.
// World values are derived from the parent chain on demand (cached until something above changes).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace qm {

class GameObject;
class ObjectWatcher;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // --- local pose (relative to the parent) ---
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  /// Local Euler angles in degrees, each in [0, 360).
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(const Vec3& e) { setLocalRotation(Quat::euler(e)); }

  // --- world pose ---
  Vec3 position() const;
  Quat rotation() const;
  /// Product of the scales up the chain (ignores shear from rotated non-uniform parents).
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(const Vec3& e) { setRotation(Quat::euler(e)); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  /// Turns the object so that +z points along v (keeping the current up as a hint); nothing for a zero vector.
  void setForward(const Vec3& v);
  /// Turns the object so that +y points along v (the shortest turn from world up).
  void setUp(const Vec3& v);

  // --- conversions ---
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const;  ///< rotation only
  Vec3 inverseTransformDirection(const Vec3& world) const;
  Vec3 transformVector(const Vec3& local) const;  ///< rotation and scale
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  // --- movement helpers ---
  void translate(const Vec3& delta, Space relativeTo = Space::Self);
  /// Euler rotation in degrees (z, x, y order) about the object's own axes or the world axes.
  void rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
  void rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void lookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3::up());

  // --- hierarchy ---
  Transform* parent() const { return parent_; }
  /// Re-parents (nullptr: to the scene root). With worldPositionStays the world pose is kept, else the local pose.
  /// Re-parenting under one of the object's own descendants is refused (logged).
  void setParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  /// Child by path of names separated by '/', active or not ("Audio/Rotor").
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& other) const;
  std::size_t siblingIndex() const;

  /// Increases whenever the world pose of this object may have changed (its own or an ancestor's write).
  /// Systems that mirror the pose (physics, rendering) compare it with the value they last saw.
  std::uint64_t poseVersion() const { return poseVersion_; }

 private:
  friend class GameObject;
  friend class World;
  void markDirty();
  void updateWorld() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();

  mutable bool worldDirty_ = true;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_ = Vec3::one();
  std::uint64_t poseVersion_ = 1;
  std::vector<ObjectWatcher*> watchers_;  // told of every markDirty (GameObject::addWatcher)
};

}  // namespace qm
