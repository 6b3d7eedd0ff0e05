#pragma once
// The object tags the game tests, agreeing with the tag list of assets/project.json (a test ties the two together).

#include <string_view>

namespace tag {

inline constexpr std::string_view kUntagged = "Untagged";
inline constexpr std::string_view kLanding = "Landing";        ///< a helicopter's skids
inline constexpr std::string_view kBody = "Body";              ///< a helicopter's body
inline constexpr std::string_view kPale = "Pale";              ///< a helicopter's rotor blades
inline constexpr std::string_view kTerrain = "Terrain";        ///< the map's heightfield
inline constexpr std::string_view kAimant = "Aimant";          ///< what the magnet can lift
inline constexpr std::string_view kSpotTarget = "spotTarget";  ///< what the night spotlight looks for
inline constexpr std::string_view kRocket = "Rocket";
inline constexpr std::string_view kTopWater = "TopWater";  ///< a vehicle's water probe
inline constexpr std::string_view kMissionAI = "missionAI";
inline constexpr std::string_view kMainCamera = "MainCamera";
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kRespawn = "Respawn";
inline constexpr std::string_view kFinish = "Finish";
inline constexpr std::string_view kEditorOnly = "EditorOnly";
inline constexpr std::string_view kGameController = "GameController";
/// The hanging cow of the flying-cow mission, and the debris thrown off a destroyed object.
inline constexpr std::string_view kCow = "cow";

/// One of the helicopter's own colliders (skids, body or blades).
constexpr bool isHelicopterPart(std::string_view t) { return t == kLanding || t == kBody || t == kPale; }

}  // namespace tag
