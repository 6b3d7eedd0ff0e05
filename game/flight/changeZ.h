#pragma once
// Puts its object at local depth 0.53 when first active, keeping x and y.

#include "engine/core/Behaviour.h"

class changeZ : public qm::Behaviour {
 public:
  static constexpr float kLocalZ = 0.53f;

 protected:
  void start() override;
};
