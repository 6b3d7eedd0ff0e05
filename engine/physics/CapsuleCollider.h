#pragma once
// A capsule collider: a cylinder with hemispherical caps along local axis `direction` (0 x, 1 y, 2 z), around
// `center`. `height` is the whole length, caps included (never less than twice the radius).

#include "engine/physics/Collider.h"

namespace qm {

class CapsuleCollider final : public Collider {
 public:
  static void describe(TypeBuilder<CapsuleCollider>& type);

  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);
  float radius() const { return radius_; }
  void setRadius(float r);  ///< m, > 0
  float height() const { return height_; }
  void setHeight(float h);  ///< m, caps included
  int direction() const { return direction_; }
  void setDirection(int axis);  ///< 0 x, 1 y, 2 z

  bool describeShape(physics::detail::ShapeDesc& out, std::string& error) const override;
  physics::detail::MassShape massShape() const override;

 protected:
  void localExtent(Vec3& min, Vec3& max) const override;

 private:
  void scaled(float& radius, float& cylinder) const;  // m, at the object's scale
  Vec3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace qm
