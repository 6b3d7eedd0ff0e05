#include "engine/physics/MassProperties.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace qm::physics::detail {

MassShape boxMass(const Vec3& h) {
  MassShape s;
  s.volume = 8.0f * h.x * h.y * h.z;
  const float k = s.volume / 3.0f;  // m/12 · (2a)² = m/3 · a²
  s.inertia = Mat3::diagonal({k * (h.y * h.y + h.z * h.z), k * (h.x * h.x + h.z * h.z), k * (h.x * h.x + h.y * h.y)});
  return s;
}

MassShape sphereMass(float r) {
  MassShape s;
  s.volume = 4.0f / 3.0f * math::kPi * r * r * r;
  const float i = 0.4f * s.volume * r * r;
  s.inertia = Mat3::diagonal({i, i, i});
  return s;
}

MassShape capsuleMass(float r, float h, int axis) {
  // A cylinder of length h plus two hemispheres whose centroids sit 3r/8 beyond the cylinder's ends.
  const float vc = math::kPi * r * r * h;
  const float vs = 4.0f / 3.0f * math::kPi * r * r * r;
  const float along = vc * r * r * 0.5f + vs * 0.4f * r * r;
  const float across = vc * (r * r / 4.0f + h * h / 12.0f) + vs * (0.4f * r * r + h * h / 4.0f + 3.0f * h * r / 8.0f);
  MassShape s;
  s.volume = vc + vs;
  Vec3 d{across, across, across};
  d[axis] = along;
  s.inertia = Mat3::diagonal(d);
  return s;
}

MassShape transformed(const MassShape& s, const Pose& pose) {
  const Mat3 r = Mat3::rotation(pose.rotation);
  MassShape out;
  out.volume = s.volume;
  out.centroid = pose.transformPoint(s.centroid);
  out.inertia = r * s.inertia * r.transposed();
  return out;
}

MassResult combine(const std::vector<MassShape>& pieces, float mass) {
  MassResult out;
  float volume = 0.0f;
  Vec3 weighted;
  for (const MassShape& p : pieces) {
    volume += p.volume;
    weighted += p.centroid * p.volume;
  }
  if (!(volume > 0.0f)) {
    out.principalMoments = Vec3::one() * mass;
    return out;
  }
  out.centerOfMass = weighted / volume;
  const float density = mass / volume;
  Mat3 total;
  for (const MassShape& p : pieces) {
    // Parallel axis: I + V·(|d|²E − d dᵀ).
    const Vec3 d = p.centroid - out.centerOfMass;
    Mat3 shift;
    const float dd = d.sqrLength();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) shift.m[i][j] = (i == j ? dd : 0.0f) - d[i] * d[j];
    total = total + p.inertia + shift * p.volume;
  }
  diagonalize(total * density, out.principalMoments, out.principalRotation);
  return out;
}

void diagonalize(const Mat3& s, Vec3& values, Quat& rotation) {
  // Cyclic Jacobi rotations; a diagonal input is returned as it is (identity axes), which keeps boxes and spheres
  // on their own axes.
  Mat3 a = s;
  Mat3 v = Mat3::diagonal(Vec3::one());
  for (int sweep = 0; sweep < 24; ++sweep) {
    const float off = std::fabs(a.m[0][1]) + std::fabs(a.m[0][2]) + std::fabs(a.m[1][2]);
    const float scale = std::fabs(a.m[0][0]) + std::fabs(a.m[1][1]) + std::fabs(a.m[2][2]);
    if (off <= 1e-9f * scale || off == 0.0f) break;
    for (int p = 0; p < 2; ++p)
      for (int q = p + 1; q < 3; ++q) {
        if (a.m[p][q] == 0.0f) continue;
        const float theta = (a.m[q][q] - a.m[p][p]) / (2.0f * a.m[p][q]);
        const float t = math::sign(theta) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0f));
        const float c = 1.0f / std::sqrt(t * t + 1.0f);
        const float sn = t * c;
        Mat3 j = Mat3::diagonal(Vec3::one());
        j.m[p][p] = c;
        j.m[q][q] = c;
        j.m[p][q] = sn;
        j.m[q][p] = -sn;
        a = j.transposed() * a * j;
        v = v * j;
      }
  }
  values = {a.m[0][0], a.m[1][1], a.m[2][2]};
  // The first axis is rebuilt as c1 × c2, so a reflection from the sweeps becomes a proper rotation.
  const Vec3 c1{v.m[0][1], v.m[1][1], v.m[2][1]};
  const Vec3 c2{v.m[0][2], v.m[1][2], v.m[2][2]};
  rotation = Quat::lookRotation(c2, c1);
}

}  // namespace qm::physics::detail
