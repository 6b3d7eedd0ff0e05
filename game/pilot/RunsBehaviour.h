#pragma once
// The test pilot's know-how for the star runs (the star course and the parking run): the star pickups still to
// take come before the end pad, which blinks from the start; nearest first, as a player sweeps them up on the way.

#include "engine/math/Vec3.h"

namespace qm {
class GameObject;
class World;
}  // namespace qm

namespace runspilot {

/// The star pickup of the running star run nearest to `from` that is still to take; null when none is left.
qm::GameObject* nextStar(qm::World& world, const qm::Vec3& from);

}  // namespace runspilot
