#include "engine/render/InterpolatedTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Scalar.h"
#include "engine/render/RenderRegistry.h"

namespace qm {

QM_COMPONENT(InterpolatedTransform, Component) {}

void InterpolatedTransform::record() {
  const Transform& t = transform();
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  previousPosition_ = recorded_ ? currentPosition_ : p;
  previousRotation_ = recorded_ ? currentRotation_ : q;
  currentPosition_ = p;
  currentRotation_ = q;
  recordedVersion_ = t.poseVersion();
  recorded_ = true;
}

void InterpolatedTransform::beforeSteps() {
  // A pose written outside the steps since the last record is a jump, not motion to smooth over: the next step
  // starts from it.
  if (recorded_ && transform().poseVersion() != recordedVersion_) teleport();
}

void InterpolatedTransform::teleport() {
  const Transform& t = transform();
  previousPosition_ = currentPosition_ = t.position();
  previousRotation_ = currentRotation_ = t.rotation();
  recordedVersion_ = t.poseVersion();
  recorded_ = true;
}

bool InterpolatedTransform::poseAt(float alpha, Vec3& position, Quat& rotation) const {
  if (!recorded_ || transform().poseVersion() != recordedVersion_) return false;
  const float a = math::clamp01(alpha);
  position = Vec3::lerpUnclamped(previousPosition_, currentPosition_, a);
  rotation = Quat::slerp(previousRotation_, currentRotation_, a);
  return true;
}

void InterpolatedTransform::onEnable() {
  renderLists(gameObject().world()).interpolated.add(this, registrySlot_);
  // The pose it is enabled at is where the first step starts from.
  teleport();
}

void InterpolatedTransform::onDisable() { renderLists(gameObject().world()).interpolated.remove(registrySlot_); }

}  // namespace qm
