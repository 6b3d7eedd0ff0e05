#pragma once
// The test pilot's car chase: it keeps station behind and above the followed car (what the HUD arrow points at),
// a little way back along the car's heading and high over the road's trees and roofs, carried along at the car's
// velocity, so the flat distance stays well inside the chase's three-star distance. Any other target (the end pad
// once the chase is rated) is a plain hold over it.

#include "game/pilot/FlightDirector.h"

namespace qm {
class GameObject;
}

namespace followpilot {

inline constexpr float kBehind = 12.0f;   ///< m behind the car along its heading (flat)
inline constexpr float kAbove = 22.0f;    ///< m above the ground under the station point
inline constexpr float kCatchUp = 36.0f;  ///< m/s at most to close in from far off

/// Where to be for the car `target` (a body that moves), or a hold over any other target.
FlightGoal stationBehind(const qm::GameObject& target);

}  // namespace followpilot
