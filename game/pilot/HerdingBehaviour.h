#pragma once
// The test pilot's herding (mission type 19): it drives each animal the HUD arrow points at by coming down behind
// it, on the side away from the node it is driven to, within the 10 m that set it moving and high enough that the
// helicopter never touches it; birds still perched are scared first, from a hover just above them.

#include "game/pilot/FlightDirector.h"

namespace qm {
class GameObject;
class World;
}  // namespace qm

namespace herding {

inline constexpr float kBehind = 5.0f;      ///< m, horizontally behind the animal
inline constexpr float kHerdHeight = 5.5f;  ///< m above the ground: the animal is about 7.4 m away, 3D
inline constexpr float kOverBird = 4.0f;    ///< m above a perched bird (it is scared within 7 m)

/// The hover that drives `target` (an animal) along its route, or that scares it (a bird).
FlightGoal herdApproach(const qm::GameObject& target);
/// The nearest bird of the running herding mission not yet scared; null when there is none.
qm::GameObject* birdToScare(qm::World& world, const qm::Vec3& from);

}  // namespace herding
