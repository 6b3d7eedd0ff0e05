#pragma once
// An emergency beacon: up to six glow sprites (a red, a white and a blue one, twice) pulsing while it is on. Each
// frame time_ advances by 15 x frame time (radians) and, with m = MaxBright / 2, the red flares shine
// m + m sin(time_), the white ones m + m sin(time_ + pi/2) and the blue ones m + m sin(time_ + pi): the colours
// pulse a quarter and a half cycle apart, about 2.4 times a second. Switched by GyroManage.

#include "engine/core/Behaviour.h"

namespace qm {
class LensFlare;
}

class Gyrophare : public qm::Behaviour {
 public:
  static constexpr float kPulseRate = 15.0f;  ///< radians of time_ per second

  qm::Ref<qm::LensFlare> blue;  ///< each flare is optional
  qm::Ref<qm::LensFlare> red;
  qm::Ref<qm::LensFlare> white;
  qm::Ref<qm::LensFlare> blue2;
  qm::Ref<qm::LensFlare> red2;
  qm::Ref<qm::LensFlare> white2;
  float MaxBright = 6.0f;  ///< peak brightness of the flares
  bool isActive = false;
  float time_ = 0.0f;  ///< radians

  /// Turns the beacon and each of its flares on or off.
  void SetActive(bool yes);

 protected:
  void update() override;
};
