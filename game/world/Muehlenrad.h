#pragma once
// A mill wheel: turns about its local z axis at 10 degrees per second.

#include "engine/core/Behaviour.h"

class Muehlenrad : public qm::Behaviour {
 public:
  static constexpr float kSpeed = 10.0f;  ///< degrees per second

 protected:
  void update() override;
};
