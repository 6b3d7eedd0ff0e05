#pragma once
// A swinging object (a sign, a lantern): its yaw swings by DistX x sin(timeX) degrees about the yaw it had when
// first active, timeX advancing by HzX radians per second (one swing every 2 pi / HzX seconds).

#include "engine/core/Behaviour.h"

class SinRotate : public qm::Behaviour {
 public:
  static constexpr float kTwoPi = 6.2831855f;

  float HzX = 1.0f;     ///< radians of timeX per second
  float DistX = 45.0f;  ///< degrees either side
  float timeX = 0.0f;   ///< radians, in [0, 2 pi]
  float Init = 0.0f;    ///< degrees, the world yaw when first active

 protected:
  void start() override;
  void update() override;
};
