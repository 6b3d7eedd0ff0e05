#include "game/pilot/GroundProbe.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Terrain.h"
#include "game/core/Layers.h"

namespace {
constexpr float kProbeTop = 3000.0f;  // m: above every map's highest summit
constexpr int kSolidMask = layer::mask({layer::kGround, layer::kSolid, layer::kBuildings, layer::kProps});
constexpr int kWaterMask = layer::mask({layer::kWater});
}  // namespace

float GroundProbe::highestAlong(const qm::Vec3& from, const qm::Vec3& to, float step) const {
  const float dx = to.x - from.x, dz = to.z - from.z;
  const float length = std::hypot(dx, dz);
  const int n = std::max(1, static_cast<int>(std::ceil(length / std::max(step, 1.0f))));
  float top = surfaceHeight(from.x, from.z);
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    top = std::max(top, surfaceHeight(from.x + dx * t, from.z + dz * t));
  }
  return top;
}

float WorldGroundProbe::surfaceHeight(float x, float z) const {
  const qm::Vec3 top(x, kProbeTop, z);
  float height = -1e9f;
  qm::RaycastHit hit;
  // Solid things only: mission volumes and start-point triggers are not obstacles.
  if (qm::physics::raycast(top, qm::Vec3::down(), hit, 2.0f * kProbeTop, kSolidMask, qm::QueryTriggers::Ignore))
    height = hit.point.y;
  else if (const qm::Terrain* terrain = qm::Terrain::active())
    height = terrain->sampleHeight(top);
  // Water is a trigger volume; its top is the surface to stay above.
  if (qm::physics::raycast(top, qm::Vec3::down(), hit, 2.0f * kProbeTop, kWaterMask, qm::QueryTriggers::Collide))
    height = std::max(height, hit.point.y);
  return height > -1e8f ? height : 0.0f;
}
