#pragma once
// Smooth drawing of an object that game code moves in fixed steps (the chase camera, a scripted vehicle): after
// each fixed step its pose is recorded, and the renderer draws it between the last two recorded poses, one step
// behind, by alpha = (time − fixedTime) / fixedDeltaTime. Its children are drawn relative to it. Moving the object
// outside a fixed step (in update) draws that pose at once until the next step records it.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace qm {

class InterpolatedTransform final : public Component {
 public:
  /// Called by the renderer after each fixed step (after physics).
  void record();
  /// Called by the renderer at the start of each frame, before its fixed steps.
  void beforeSteps();
  /// Forgets the previous pose: the next frames draw the current one (after a jump).
  void teleport();
  /// The pose to draw at `alpha` (0..1). False when there is nothing to interpolate (no step recorded yet, or the
  /// object moved since the last record): draw the transform's pose then.
  bool poseAt(float alpha, Vec3& position, Quat& rotation) const;

  int registrySlot_ = -1;  // runtime-internal

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Vec3 previousPosition_, currentPosition_;
  Quat previousRotation_, currentRotation_;
  std::uint64_t recordedVersion_ = 0;
  bool recorded_ = false;
};

}  // namespace qm
