#include "engine/render/SpotLight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/render/RenderRegistry.h"

namespace qm {

QM_COMPONENT(SpotLight, Component) {
  type.field("color", &SpotLight::color);
  type.field("intensity", &SpotLight::intensity);
  type.field("range", &SpotLight::range);
  type.field("spotAngle", &SpotLight::spotAngle);
}

void SpotLight::onEnable() { renderLists(gameObject().world()).spotLights.add(this, registrySlot_); }
void SpotLight::onDisable() { renderLists(gameObject().world()).spotLights.remove(registrySlot_); }

SpotLight* SpotLight::main(const World& world) {
  SpotLight* best = nullptr;
  for (SpotLight* l : renderLists(world).spotLights.items())
    if (!best || l->instanceId() < best->instanceId()) best = l;
  return best;
}

float SpotLight::reach(const Vec3& axis, const Vec3& toPoint, float range, float spotAngle) {
  const float d = toPoint.length();
  if (!(range > 0.0f) || d >= range) return 0.0f;
  if (d < 1e-4f) return 1.0f;
  const float half = std::clamp(spotAngle, 1.0f, 179.0f) * 0.5f * math::kDeg2Rad;
  const float cosOuter = std::cos(half);
  const float cosInner = std::cos(half * 0.9f);
  const float c = Vec3::dot(axis, toPoint) / d;
  // The same smoothstep as the shader's: 0 outside the cone, 1 inside its inner nine tenths.
  const float t = std::clamp((c - cosOuter) / std::max(cosInner - cosOuter, 1e-6f), 0.0f, 1.0f);
  const float edge = t * t * (3.0f - 2.0f * t);
  const float x = d / range;
  // A window rather than the inverse square: a searchlight must still light the ground some way off.
  const float fall = (1.0f - x * x) * (1.0f - x * x);
  return edge * fall;
}

}  // namespace qm
