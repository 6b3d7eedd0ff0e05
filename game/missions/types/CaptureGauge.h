#pragma once
// The capture gauge of the chase missions (the robber chase, the night search, the radar arrest): a progress from 0
// to 100 that rises by speedAdd points a second while the target is held and, in the kinds that drain, falls twice as
// fast while it is not. The capture is complete at 100. The rating takes the capture time in whole seconds: the
// fewer, the better (3 stars within the record's star3, 2 within star2, 1 slower).
//
// Pure rules, no state: the controllers keep their own class-wide progress and call these once a frame.

struct CaptureGauge {
  static constexpr float kFull = 100.0f;       ///< the progress at which the capture is complete
  static constexpr float kDrainFactor = 2.0f;  ///< how much faster the gauge drains than it fills

  /// The progress after `dt` seconds (game time) of holding the target, at `speedAdd` points a second. Not capped at
  /// kFull: the controller ends the capture on the frame it reaches it.
  static constexpr float fill(float progress, float dt, float speedAdd) { return progress + dt * speedAdd; }

  /// The progress after `dt` seconds of losing the target: twice the fill rate, never below 0.
  static constexpr float drain(float progress, float dt, float speedAdd) {
    if (progress <= 0.0f) return progress;
    const float next = progress - dt * speedAdd * kDrainFactor;
    return next < 0.0f ? 0.0f : next;
  }

  /// True when the capture is complete.
  static constexpr bool isFull(float progress) { return progress >= kFull; }

  /// The capture time in whole seconds (truncated: 40.9 s counts as 40), as rated and shown.
  static constexpr int wholeSeconds(float captureTime) { return static_cast<int>(captureTime); }

  /// 1..3 stars for a capture of `captureTime` seconds against the record's thresholds in seconds (within star3: 3,
  /// within star2: 2, else 1); the whole seconds are compared.
  static constexpr int stars(float captureTime, float star3, float star2) {
    const int s = wholeSeconds(captureTime);
    if (static_cast<float>(s) <= star3) return 3;
    if (static_cast<float>(s) <= star2) return 2;
    return 1;
  }
};
