#pragma once
// The tilt of the device, from the accelerometer, for the tilt control mode. The side tilt (`pitch`) is absolute;
// the front-back tilt (`roll`) is measured from a neutral attitude taken while the helicopter waits for its first
// input (Step 5) or after ResetRoll. Both come out in [-1, 1]: full at maxPitch and maxRoll degrees.
// On the helicopter ("Player"); the touch input updates it each frame in the tilt mode.

#include "engine/core/Behaviour.h"

class InputGyro : public qm::Behaviour {
 public:
  float pitch = 0.0f;                 ///< side tilt, -1..1 (turn)
  float roll = 0.0f;                  ///< front-back tilt from the neutral, -1..1 (forward)
  float pitchReal = 0.0f;             ///< degrees
  float rollReal = 0.0f;              ///< degrees, kept continuous when the screen faces down
  float defaultRoll = 0.0f;           ///< degrees, the neutral front-back tilt
  float maxPitch = 35.0f;             ///< degrees of side tilt for a full command
  float maxRoll = 26.0f;              ///< degrees of front-back tilt for a full command
  bool haveToSetDefaultRoll = false;  ///< take the next reading as the neutral

  /// Reads the accelerometer into the fields above (each frame in the tilt mode).
  void UpdateMe();
  /// The present front-back tilt becomes the neutral at the next reading (the pause menu's tilt reset).
  void ResetRoll();
};
