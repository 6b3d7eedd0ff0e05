#pragma once
// Rights an object that has lain upside down (or on its side) for too long while the game is being played: it is
// lifted 2 m and set upright, keeping its heading.

#include "engine/core/Behaviour.h"

class FlipHelper : public qm::Behaviour {
 public:
  float MaxFlippedTime = 1.5f;            ///< s upside down before it is righted
  float m_LastTimeUp = 0.0f;              ///< s of game time when it was last upright
  qm::Ref<qm::GameObject> thisTransform;  ///< its own object

 protected:
  void awake() override;
  void update() override;
};
