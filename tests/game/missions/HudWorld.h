#pragma once
// A small flying world for the HUD and map-star tests: the game's project settings and skin, silent audio, the GUI,
// the English texts, a "Player" object standing for the helicopter, and the HUD writer on "Main Camera" with its
// objective text, arrow, instruction panel and typing sound, as the main camera template wires them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "nlohmann/json.hpp"

namespace qm {
class AudioSource;
class UIText;
}  // namespace qm
class Write;

namespace missiontest {

class HudWorld : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs frames of `dt` s for `s` seconds (whole frames, at least one).
  void seconds(float s, float dt = 0.02f);
  void frame(float dt = 0.02f) { world->frame(dt); }
  /// The immediate-mode labels drawn in the last frame (text, rect, style), as the state dump lists them.
  nlohmann::json labels() const;
  /// An object at `position` with `yaw` degrees about y.
  qm::GameObject& object(const std::string& name, const qm::Vec3& position = {}, float yaw = 0.0f);

  std::unique_ptr<qm::World> world;
  std::unique_ptr<qm::AssetDatabase> assets;
  qm::GameObject* player = nullptr;  ///< "Player", at the origin facing +z
  Write* write = nullptr;            ///< on "Main Camera", AwakeME done
  qm::UIText* objective = nullptr;
  qm::GameObject* arrow = nullptr;
  qm::GameObject* panel = nullptr;
  qm::UIText* panelText = nullptr;
  qm::AudioSource* typing = nullptr;
};

}  // namespace missiontest
