#pragma once
// Makes a loose physics object fall faster than gravity alone: each physics step it adds 8 m/s² downwards to its
// own body, unless the body is kinematic.

#include "engine/core/Behaviour.h"

class AddGravity : public qm::Behaviour {
 public:
  static constexpr float kExtraGravity = 8.0f;  ///< m/s²

 protected:
  void fixedUpdate() override;
};
