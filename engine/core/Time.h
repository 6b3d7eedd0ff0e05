#pragma once
// The clocks of a world. Read with qm::time(); game code may write `timeScale` (0 pauses) and nothing else.

#include <cstdint>

namespace qm {

struct Time {
  float deltaTime = 0.0f;             ///< s; the scaled frame time, or the fixed step inside fixedUpdate and physics
  float unscaledDeltaTime = 0.0f;     ///< s; the frame time before scaling (after the cap)
  float fixedDeltaTime = 0.02f;       ///< s; the physics step
  float timeScale = 1.0f;             ///< 0 pauses game time, fixed steps and named calls
  float maximumDeltaTime = 0.333f;    ///< s; longer frames are cut to this
  double time = 0.0;                  ///< s of scaled game time at the start of this frame (fixed time in fixed steps)
  double fixedTime = 0.0;             ///< s of game time simulated by fixed steps
  double unscaledTime = 0.0;          ///< s of unscaled frame time since start
  double realtimeSinceStartup = 0.0;  ///< s of wall-clock time (headless: equal to unscaledTime)
  std::int64_t frameCount = 0;        ///< number of the current frame (1 in the first frame)
  std::int64_t fixedStepCount = 0;    ///< number of the current or last fixed step (1 in the first)
  bool inFixedStep = false;           ///< true inside fixedUpdate and the physics callbacks
};

/// The clocks of the current world.
Time& time();

}  // namespace qm
