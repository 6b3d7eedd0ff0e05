#pragma once
// The boot object: when first active it loads the scene "Login" in the background.

#include "engine/core/Behaviour.h"

class Login : public qm::Behaviour {
 protected:
  void start() override;
};
