#pragma once
// What the test pilot holds on the controls in one frame: the four named axes a player's keys or sticks drive, each
// in [-1, 1] (see engine/input/Input.h for the names). Plain data.

struct StickAxes {
  float vertical = 0.0f;     ///< "Vertical": forward (+) / back (-)
  float horizontal = 0.0f;   ///< "Horizontal": turn right (+) / left (-)
  float horizontal2 = 0.0f;  ///< "Horizontal2": strafe right (+) / left (-)
  float vertical2 = 0.0f;    ///< "Vertical2": climb (+) / descend (-)
};
