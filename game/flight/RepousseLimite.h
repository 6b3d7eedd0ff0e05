#pragma once
// A trigger volume along the map border that pushes the player's helicopter back towards the map: while any of
// the helicopter's colliders (layer 8) stays inside, each physics step adds the world acceleration
// (force × X, 0, force × Z) to its body.

#include "engine/core/Behaviour.h"

namespace qm {
class Body;
}

class RepousseLimite : public qm::Behaviour {
 public:
  int X = 0;                    ///< push direction along world x: -1, 0 or 1
  int Z = 0;                    ///< push direction along world z
  float force = 0.0f;           ///< m/s²
  bool activeRepousse = false;  ///< the player was inside after the last physics step
  qm::Ref<qm::Body> myPlayer;   ///< the body of "Player"

  void onTriggerStay(qm::Collider& other) override;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void findPlayer();
};
