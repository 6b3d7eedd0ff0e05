#pragma once
// Mass properties of a body from its colliders (uniform density): centre of mass and the principal moments and
// axes of the inertia tensor. Runtime-internal; game code reads them through Body.

#include <vector>

#include "engine/math/Mat3.h"
#include "engine/math/Pose.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace qm::physics::detail {

/// One solid piece: volume, centroid and inertia about the centroid per unit density, all in the body's frame.
struct MassShape {
  float volume = 0.0f;  ///< m³
  Vec3 centroid;        ///< m
  Mat3 inertia;         ///< m⁵ (times density gives kg·m²)
};

MassShape boxMass(const Vec3& halfExtents);
MassShape sphereMass(float radius);
/// Capsule along `axis` (0 x, 1 y, 2 z); `height` is the distance between the two cap centres.
MassShape capsuleMass(float radius, float height, int axis);
/// The same piece placed at `pose` (in the frame the pose is given in).
MassShape transformed(const MassShape& s, const Pose& pose);

struct MassResult {
  Vec3 centerOfMass;       ///< m, in the body's frame
  Vec3 principalMoments;   ///< kg·m²
  Quat principalRotation;  ///< principal axes in the body's frame
};

/// Spreads `mass` over the pieces by volume. With no piece (or no volume): centre 0, moments (1, 1, 1)·mass.
MassResult combine(const std::vector<MassShape>& pieces, float mass);

/// Eigen decomposition of a symmetric matrix: s = R · diag(values) · Rᵀ with R a proper rotation.
void diagonalize(const Mat3& s, Vec3& values, Quat& rotation);

}  // namespace qm::physics::detail
