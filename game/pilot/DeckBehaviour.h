#pragma once
// The test pilot's know-how for the moving-deck landings (type 36): it flies at the pad on the truck's bed or the
// ferry's deck as at a moving point (the pad's own velocity, taken from the vehicle's body, is fed to the director),
// comes to a hover over the pad matching the vehicle's speed, then sinks gently onto it. Close in it turns its tail
// to the vehicle's way and lands facing backwards, for the three stars such a landing earns, when the vehicle is
// slow enough for the helicopter to keep up flying backwards inside the slow zone; otherwise it lands nose first.

#include "game/pilot/FlightDirector.h"

namespace qm {
class GameObject;
}  // namespace qm

namespace deckpilot {

/// m/s: the fastest deck the pilot lands on backwards (the backward top speed in the slow zone is 15 m/s, and
/// strafing, which the turn round needs, only 6).
inline constexpr float kBackwardsUpTo = 6.0f;

/// The landing on the running mission's pad (the arrow's `target` moves with it); a hold over `target` when the
/// mission has no pad.
FlightGoal landOnDeck(const qm::GameObject& target);

}  // namespace deckpilot
