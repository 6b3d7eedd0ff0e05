#pragma once
// A joint between the Body on its object and a connected body (or the world when there is none).
//
// The joint is built at the first physics step after it is enabled or re-targeted, from the poses the two bodies
// have then: that relative pose is the joint's rest pose. Disabling or destroying the component removes it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Body.h"

namespace qm {

template <class T>
class TypeBuilder;

namespace physics::detail {
struct JointRec;
struct WorldImpl;
}  // namespace physics::detail

class Joint : public Component {
 public:
  static void describe(TypeBuilder<Joint>& type);

  /// The body this joint moves: the Body on its own object (nullptr: the joint does nothing).
  Body* body() const;
  /// What it is attached to; nullptr attaches it to a fixed point in the world. A destroyed connected body leaves the
  /// joint attached to the world where it was.
  Body* connectedBody() const { return connectedBody_.get(); }
  void setConnectedBody(Body* b);
  /// Where the joint sits, in the object's local space (scaled), m.
  const Vec3& anchor() const { return anchor_; }
  void setAnchor(const Vec3& a);
  /// Whether the two connected bodies still collide with each other (default false).
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);

 protected:
  void onEnable() override;
  void onDisable() override;
  /// Subclasses call this when a setting changes; the joint is rebuilt at the next step, with a new rest pose taken
  /// from the bodies' poses then when `newRestPose`.
  void changed(bool newRestPose);
  physics::detail::JointRec* rec() const { return rec_; }

 private:
  friend struct physics::detail::WorldImpl;
  Ref<Body> connectedBody_;
  Vec3 anchor_;
  bool enableCollision_ = false;
  bool retargeted_ = false;  // the connected body changed: take a new rest pose
  physics::detail::JointRec* rec_ = nullptr;
};

}  // namespace qm
