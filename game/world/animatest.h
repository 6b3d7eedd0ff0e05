#pragma once
// Development aid: while `play` is set, asks its object's animation component to play the animation named
// animationName, every frame (by the operation "Play" with the name; nothing happens without such a component).

#include <string>

#include "engine/core/Behaviour.h"

class animatest : public qm::Behaviour {
 public:
  bool play = false;
  std::string animationName;

 protected:
  void update() override;
};
