#pragma once
// Shows an object (a warning sign, a wall of fog) only while the player's helicopter is outside the inner map
// square |x|, |z| <= 1250. Tested on the frames on which the quality refresh runs (Config.refreshObjectQuality).

#include "engine/core/Behaviour.h"

class ManageLimit : public qm::Behaviour {
 public:
  static constexpr float kInnerHalfSize = 1250.0f;  ///< m

  qm::Ref<qm::GameObject> player;       ///< "Player"
  qm::Ref<qm::GameObject> limitObject;  ///< the object shown outside the square
  bool isActive = false;                ///< limitObject is shown (true when first active)

 protected:
  void start() override;
  void update() override;
};
