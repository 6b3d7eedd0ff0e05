/*
 * Converts each accelerometer reading into two angles and then into commands scaled to [-1, 1].
 * ResetRoll only raises a flag that the next UpdateMe consumes, so the neutral comes from a new
 * reading.
 */
#include "game/flight/InputGyro.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "game/core/Config.h"
#include "game/core/VelkorUtils.h"

QM_COMPONENT(InputGyro, qm::Behaviour) {
  type.field("pitch", &InputGyro::pitch);
  type.field("roll", &InputGyro::roll);
  type.field("pitchReal", &InputGyro::pitchReal);
  type.field("rollReal", &InputGyro::rollReal);
  type.field("defaultRoll", &InputGyro::defaultRoll);
  type.field("maxPitch", &InputGyro::maxPitch);
  type.field("maxRoll", &InputGyro::maxRoll);
  type.field("haveToSetDefaultRoll", &InputGyro::haveToSetDefaultRoll);
  type.op("UpdateMe", &InputGyro::UpdateMe);
  type.op("ResetRoll", &InputGyro::ResetRoll);
}

void InputGyro::UpdateMe() {
  const qm::Vec3 a = qm::Input::acceleration();
  // The scale is linear, not an arc sine: a reading of 0.5 gives 45 degrees.
  pitchReal = 90.0f * a.x;
  rollReal = 90.0f * a.y;
  // Past vertical the reading folds back; with the screen facing down it is unfolded so the tilt keeps growing
  // towards +-180 instead of turning back.
  if (90.0f * a.z > 0.0f) {
    if (rollReal > 0.0f) {
      // A reading of 60 becomes 120, and below -60 becomes -120; exactly 0 is left as it is.
      rollReal = 180.0f - rollReal;
    } else if (rollReal < 0.0f) {
      rollReal = -180.0f - rollReal;
    }
  }
  // During that step the neutral is retaken on each call, so roll stays at 0.
  if (Config::Step == Config::stepInGameButNotReady || haveToSetDefaultRoll) {
    defaultRoll = rollReal;
    haveToSetDefaultRoll = false;
  }
  // Two unfolded angles can differ by more than 180 degrees, as in 170 - (-170) = 340, hence
  // Angle180 before the clamp.
  const float r = VelkorUtils::Angle180(rollReal - defaultRoll);
  // maxPitch and maxRoll must be above zero; 17.5 degrees of 35 gives 0.5.
  pitch = qm::math::clamp(pitchReal, -maxPitch, maxPitch) / maxPitch;
  roll = qm::math::clamp(r, -maxRoll, maxRoll) / maxRoll;
}

void InputGyro::ResetRoll() { haveToSetDefaultRoll = true; }
