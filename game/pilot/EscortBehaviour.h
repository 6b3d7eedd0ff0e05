#pragma once
// The test pilot's chases: keeping up with a moving vehicle the HUD arrow points at (the police helicopter, the
// boat). It hovers at a point trailing the vehicle along its way, about level with it, so that the two never meet
// and the chase camera shows the vehicle over the helicopter's nose; the point carries the vehicle's velocity, so the
// hover keeps station on it. Before the vehicle moves it waits short of it on its own side. The height is given above
// the surface at that point, in 5 m steps, so that the hover follows a vehicle that climbs or descends.

#include "game/pilot/FlightDirector.h"

namespace qm {
class GameObject;
}

namespace escortpilot {

inline constexpr float kTrail = 25.0f;  ///< m behind a moving vehicle (in sight over the nose), or short of one at rest
inline constexpr float kAboveHeli = 0.0f;  ///< m above a followed helicopter: level with it, in sight over the nose
inline constexpr float kAboveBoat = 3.0f;  ///< m above a followed boat (whose origin rides 2 m over the water) or car
inline constexpr float kMinOverLand = 20.0f;  ///< m, never lower over the surface than this (trees, roofs)
inline constexpr float kMinOverSea = 6.0f;    ///< m, the same behind a boat (BoatMove), where the sea is all there is

/// The hover that keeps up with `vehicle` (its body's velocity tells where it goes).
FlightGoal followVehicle(const qm::GameObject& vehicle);
/// Where to hover for a vehicle at `at` moving at `velocity` (m/s), seen from the helicopter at `from`: the point
/// (x, z) and the world height to hold, `above` m over the vehicle. Pure, for the tests.
qm::Vec3 followPoint(const qm::Vec3& at, const qm::Vec3& velocity, const qm::Vec3& from, float above);

}  // namespace escortpilot
