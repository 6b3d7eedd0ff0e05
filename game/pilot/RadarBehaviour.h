#pragma once
// The test pilot's radar missions (type 32), as a player flies them:
//   - the arrest: it first takes the star pickups over the road ahead (the car waits for the player's first move
//     and then drives towards them), then comes up behind the fleeing car the HUD arrow points at and settles onto the
//     contact box on its roof, keeping pace with the car (the goal carries the car's velocity), low and slow enough
//     that the touch never crashes the helicopter;
//   - the search: with no arrow, it reads the radar screen: the robber's blip, taken back from the disc to the map
//     (north up, RadarRange at the edge), is where it flies; before a blip shows it climbs and waits for the beam.
//     Once the car is in sight (close), it holds over the car's beacon inside the capture range.

#include "game/pilot/FlightDirector.h"

namespace qm {
class GameObject;
class World;
}  // namespace qm

namespace radarpilot {

inline constexpr float kContactHeight = 2.4f;  ///< m above the ground at the car: the skids on the roof's box
inline constexpr float kCloseIn = 12.0f;       ///< m, horizontal: from here the pilot settles onto the car
inline constexpr float kChaseHeight = 12.0f;   ///< m above the ground while closing in
inline constexpr float kSearchHeight = 30.0f;  ///< m above the ground while searching
inline constexpr float kOverRobber = 10.0f;    ///< m above the ground at the robber: well inside the 30 m range
inline constexpr float kInSight = 80.0f;       ///< m, horizontal: the car is seen, no need for the radar

/// Either mission's manoeuvre: at the radar or a star (the asides), else at the arrow's target (the arrest's car).
FlightGoal approach(const qm::GameObject& target);
/// The arrest: the manoeuvre at the car (the arrow's target).
FlightGoal arrestApproach(const qm::GameObject& target);
/// What to fly at before the arrow's target: in the search, its radar object while it runs (what the pilot reads);
/// in the arrest, the star pickup nearest `from` still to take; else null.
qm::GameObject* aside(qm::World& world, const qm::Vec3& from);
/// The search: the manoeuvre read from the radar `radar`.
FlightGoal searchApproach(const qm::GameObject& radar);
/// Where a blip at (h, l) on a north-up radar centred on `centre` showing `range` m stands on the map (y of centre).
qm::Vec3 blipOnMap(const qm::Vec3& centre, float h, float l, float range);

}  // namespace radarpilot
