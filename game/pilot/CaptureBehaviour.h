#pragma once
// The test pilot's capture chases.
//
// The robber chase: the arrow points at the robber's car. The pilot holds a hover over a point leading the car by
// its own speed (kChaseLead seconds ahead, at most kChaseLeadMax m): the hover's approach speed grows with the
// distance, so the helicopter settles where it keeps pace, over the car or just behind it, well within the capture
// range.
//
// The night search: first over the search area's beacon; once the truck is revealed, a hover on the line from the
// helicopter to it, at the distance where the spotlight (24 degrees down from the nose, the helicopter level) meets
// the ground under the truck, nose on the truck. The gauge then fills by itself.

#include "game/pilot/FlightDirector.h"

namespace qm {
class GameObject;
}  // namespace qm

namespace capturepilot {

inline constexpr float kChaseLead = 2.5f;      ///< s of the car's motion the hover point leads by
inline constexpr float kChaseLeadMax = 60.0f;  ///< m, the longest lead
inline constexpr float kChaseHeight = 14.0f;   ///< m above the ground over the car
inline constexpr float kSearchHeight = 30.0f;  ///< m above the ground on the way to the search area
inline constexpr float kSpotHeight = 25.0f;    ///< m above the ground while lighting the truck

/// The hover point `lead` seconds ahead of a car at `position` moving at `velocity` (m/s; only its ground part
/// counts), never more than kChaseLeadMax m ahead.
qm::Vec3 leadPoint(const qm::Vec3& position, const qm::Vec3& velocity, float lead);
/// Where to hover so that a light pitched `pitchDeg` down from a level nose, `height` m above the ground, meets the
/// ground under `target`, coming from `from` (the point on the line from `from` to the target, short of it).
qm::Vec3 spotStandOff(const qm::Vec3& from, const qm::Vec3& target, float height, float pitchDeg);

/// The approach for the robber chase (the arrow's target is the car's beacon).
FlightGoal chaseCar(const qm::GameObject& beacon);
/// The approach for the night search (the arrow's target is the search area's beacon).
FlightGoal searchWithSpotlight(const qm::GameObject& beacon);

}  // namespace capturepilot
