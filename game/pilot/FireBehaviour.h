#pragma once
// The test pilot's firefighting (mission type 35): fill the bucket at the mission's water mark, fly to the nearest
// fire still burning and hover with the bucket inside its volume, pour while over it, refill when the bucket runs
// dry, and once every fire is out take the star pickups on the way to the pad. The rows of MissionBehaviours call
// these; the pilot still flies only through the player's controls.

#include "game/pilot/FlightDirector.h"

namespace qm {
class GameObject;
class World;
}  // namespace qm

namespace firepilot {

/// m over the water surface while filling: the bucket (8.25 m below the helicopter) sits about 1.5 m deep.
inline constexpr float kDipHeight = 6.5f;
/// m over the ground at a fire while pouring: the bucket hangs 5 to 7 m over the flames, inside the fire's volume.
inline constexpr float kPourHeight = 14.0f;
/// m over the ground at a fire until within kDescendRadius of it: close in, the hover looks only at the ground
/// under the helicopter and at the fire, so it comes in high over what stands round the fires (the temple's hall).
inline constexpr float kTransitHeight = 30.0f;
inline constexpr float kDescendRadius = 10.0f;  ///< m

/// The manoeuvre at `target`: a dip at the water mark, a pouring hover over a fire, a hold at anything else.
FlightGoal approach(const qm::GameObject& target);
/// Press the second button: start pouring over a burning fire with water in the bucket, stop once off the fires.
bool press(const FlightDirector& director, const FlightState& s, float sincePress);
/// What to fly to now, before the HUD arrow's target: the water mark, the nearest burning fire, or (all out) the
/// nearest star still to take; null when only the pad is left or no fire mission runs.
qm::GameObject* aside(qm::World& world, const qm::Vec3& from);

}  // namespace firepilot
