#pragma once
// The physics and camera layers the game uses, by number, agreeing with the layer names of assets/project.json
// (a test ties the two together). Layer masks are integers with bit n for layer n.

#include <initializer_list>

namespace layer {

inline constexpr int kDefault = 0;
inline constexpr int kTransparentFX = 1;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;  ///< water surfaces
inline constexpr int kUI = 5;
inline constexpr int kPlayer = 8;  ///< the player's helicopter and its rockets and debris
inline constexpr int kGround = 9;  ///< ground and landing surfaces
inline constexpr int kVehicles = 10;
inline constexpr int kLiftable = 11;  ///< what the magnet lifts, and the helicopter's attached parts
inline constexpr int kRocketTarget = 12;
inline constexpr int kDeadly = 13;      ///< volumes that wreck the helicopter
inline constexpr int kToolDetect = 14;  ///< the detection volume of the tool hanging under the helicopter
inline constexpr int kSolid = 16;
inline constexpr int kBuildings = 17;
inline constexpr int kTraffic = 18;        ///< the lanes' waypoints
inline constexpr int kTrafficProbe = 19;   ///< the traffic probe boxes and the cars' spawn blockers
inline constexpr int kTrafficSensor = 20;  ///< the traffic cars' front sensors and give-way volumes
inline constexpr int kRocketTargetMission = 23;
inline constexpr int kProps = 25;
inline constexpr int kMinimap = 29;
inline constexpr int kSky = 30;  ///< the sky dome, seen only by the sky camera
inline constexpr int kHidden = 31;

/// The mask with the bits of these layers.
constexpr int mask(std::initializer_list<int> layers) {
  int m = 0;
  for (int l : layers) m |= 1 << l;
  return m;
}

}  // namespace layer
