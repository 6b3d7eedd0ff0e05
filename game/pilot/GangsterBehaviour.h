#pragma once
// The test pilot's gangster chases. It does not chase the getaway cars: it waits for them where their course takes
// them, read from the checkpoint groups their drivers follow.
//   - Rockets: hovering low over the course's second group (at that group's own height), nose back towards the
//     first, it fires when the car nearest the ambush comes close ahead (the pod homes its rockets on that car).
//   - Magnet, and the ram on its chain: hovering over the middle of the course's longest straight, with the magnet
//     (or the ram) hanging just above the road, so that the car drives into it. A car caught by the magnet is
//     lifted off the road and let go beside it, out of the next car's way.
// With every car resolved it flies to what the arrow shows: the magnet chase's pad "EndMissionCopter" is a landing.

#include "game/pilot/FlightDirector.h"

namespace qm {
class GameObject;
class World;
}  // namespace qm

namespace gangsterpilot {

/// The getaway car still on the run nearest to the ambush (null: none left). Also what the pilot last saw of the
/// road, for `fireWhenAimed` and `releaseOffRoad`.
qm::GameObject* nextCar(qm::World& world, const qm::Vec3& from);
/// Rockets: the ambush over the course (a car), or the plain hold / landing for any other target.
FlightGoal rocketAmbush(const qm::GameObject& target);
/// Magnet and ram: the hover over the course with the tool just above the road (a car), or lifting the caught car
/// off the road; any other target as above.
FlightGoal roadBlock(const qm::GameObject& target);
/// Fire: steady at the ambush, launcher reloaded, the car ahead within range and the nose's cone.
bool fireWhenAimed(const FlightDirector& director, const FlightState& s, float sincePress);
/// Let go of the caught car once it is lifted off the road, beside it.
bool releaseOffRoad(const FlightDirector& director, const FlightState& s, float sincePress);

}  // namespace gangsterpilot
