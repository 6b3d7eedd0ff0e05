#pragma once
// A sphere collider around `center` (local space). Under a non-uniform scale the largest axis scales the radius.

#include "engine/physics/Collider.h"

namespace qm {

class SphereCollider final : public Collider {
 public:
  static void describe(TypeBuilder<SphereCollider>& type);

  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);
  float radius() const { return radius_; }
  void setRadius(float r);  ///< m, > 0

  bool describeShape(physics::detail::ShapeDesc& out, std::string& error) const override;
  physics::detail::MassShape massShape() const override;

 protected:
  void localExtent(Vec3& min, Vec3& max) const override;

 private:
  float scaledRadius() const;
  Vec3 center_;
  float radius_ = 0.5f;
};

}  // namespace qm
