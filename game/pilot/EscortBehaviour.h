#pragma once
// The test pilot's chases: keeping up with a moving vehicle the HUD arrow points at (the police helicopter, the
// boat). It hovers at a point led ahead of the vehicle by its velocity (the hover alone would trail a target that
// moves faster than its last metres' approach speed), some metres above it so that the two never meet; before the
// vehicle moves it waits short of it on its own side. The height is given above the surface at that point, in 5 m
// steps, so that the hover follows a vehicle that climbs or descends.

#include "game/pilot/FlightDirector.h"

namespace qm {
class GameObject;
}

namespace escortpilot {

inline constexpr float kLead = 2.5f;        ///< s of the vehicle's motion the hover point is led by
inline constexpr float kWaitShort = 18.0f;  ///< m short of a vehicle at rest, on the helicopter's side
inline constexpr float kAboveHeli = 8.0f;   ///< m above a followed helicopter
inline constexpr float kAboveBoat = 10.0f;  ///< m above a followed boat
inline constexpr float kMinOverLand = 20.0f;  ///< m, never lower over the surface than this (trees, roofs)
inline constexpr float kMinOverSea = 12.0f;   ///< m, the same behind a boat, where the sea is all there is

/// The hover that keeps up with `vehicle` (its body's velocity tells where it goes).
FlightGoal followVehicle(const qm::GameObject& vehicle);
/// Where to hover for a vehicle at `at` moving at `velocity` (m/s), seen from the helicopter at `from`: the point
/// (x, z) and the world height to hold. Pure, for the tests.
qm::Vec3 followPoint(const qm::Vec3& at, const qm::Vec3& velocity, const qm::Vec3& from, float above);

}  // namespace escortpilot
