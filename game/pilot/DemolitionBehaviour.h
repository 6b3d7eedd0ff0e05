#pragma once
// The test pilot's road clearing. The mission lays its objects in a row along the road, each facing along it (its
// own z axis): the pilot takes the ones still standing from the rear of the row, hovering low on the road a little
// way behind each (where the objects are already down), nose on it and the rocket pod at its height, and fires once
// steady and lined up. With every object down it lands on the pad.

#include "game/pilot/FlightDirector.h"

namespace qm {
class GameObject;
class World;
}  // namespace qm

namespace demolitionpilot {

inline constexpr float kStandOff = 20.0f;     ///< m from the object to the hover point
inline constexpr float kPodBelowBody = 0.9f;  ///< m, the rockets leave about this far below the helicopter's centre

/// The rearmost object of the row still standing; null when all are down (`from` is not needed).
qm::GameObject* nextObject(qm::World& world, const qm::Vec3& from);
/// The hover to aim at `object` from (nose on it), or a plain hold over any other target.
FlightGoal aimAt(const qm::GameObject& object);
/// Fire: steady on the aiming hover, nose within a degree and a half of the object, launcher reloaded.
bool fireWhenAimed(const FlightDirector& director, const FlightState& s, float sincePress);

}  // namespace demolitionpilot
