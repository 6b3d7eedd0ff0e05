#pragma once
// A box collider: `size` along the object's axes around `center` (both in the object's local space, scaled).

#include "engine/physics/Collider.h"

namespace qm {

class BoxCollider final : public Collider {
 public:
  static void describe(TypeBuilder<BoxCollider>& type);

  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& s);  ///< m, each axis > 0

  bool describeShape(physics::detail::ShapeDesc& out, std::string& error) const override;
  physics::detail::MassShape massShape() const override;

 protected:
  void localExtent(Vec3& min, Vec3& max) const override;

 private:
  Vec3 halfExtents() const;
  Vec3 center_;
  Vec3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace qm
