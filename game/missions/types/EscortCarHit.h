#pragma once
// On the car a chase mission follows (beside its body): the player's helicopter touching it (a collision with a
// collider on the player's layer, 8) is a hit on the car, reported to the car chase on "Mission"
// (FollowCar::CollisionAi), which loses the chase. The car chase puts it on the car it follows; hits outside a car
// chase are ignored.
//
// Engine calls: onCollisionEnter (after a physics step).

#include "engine/core/Behaviour.h"

class EscortCarHit : public qm::Behaviour {
 public:
  void onCollisionEnter(const qm::Collision& collision) override;
};
