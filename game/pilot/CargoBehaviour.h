#pragma once
// The test pilot's know-how for the magnet transport missions (types 37 and 39): with nothing on the magnet it
// flies to the nearest object still to deliver and hovers so that the magnet, hanging straight, just presses onto
// its top (the magnet grabs what it touches); carrying, it takes the star pickups still floating, then follows the
// arrow to the delivery place and hovers low over it, where the delivery zone takes the load off the magnet.

#include "game/pilot/FlightDirector.h"

namespace qm {
class GameObject;
class World;
}  // namespace qm

/// The manoeuvre at `target`: an object to pick up, or (carrying) the delivery place.
FlightGoal cargoApproach(const qm::GameObject& target);
/// Carrying: the nearest star pickup still to take; empty-handed: the nearest object still to deliver.
qm::GameObject* cargoAside(qm::World& world, const qm::Vec3& from);
