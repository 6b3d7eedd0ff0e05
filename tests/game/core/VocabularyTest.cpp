// The layer numbers and tags the game's code tests are the ones the project settings name.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ProjectSettings.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"

namespace {

// A failed load is reported with the loader's error text but doesn't stop here, because an ASSERT
// needs a void function. The test then carries on with whatever settings were filled in.
qm::ProjectSettings projectSettings() {
  qm::ProjectSettings s;
  std::string error;
  EXPECT_TRUE(qm::ProjectSettings::load(std::string(QM_DEFAULT_ASSETS) + "/project.json", s, error)) << error;
  return s;
}

TEST(VocabularyTest, EveryLayerConstantIsTheProjectsLayerOfThatName) {
  const qm::ProjectSettings s = projectSettings();
  struct Row {
    // The code's constant, compared with the index the settings give for the name beside it.
    int layer;
    const char* name;  // in assets/project.json
  };
  const Row rows[] = {
      {layer::kDefault, "Default"},
      {layer::kTransparentFX, "TransparentFX"},
      {layer::kIgnoreRaycast, "Ignore Raycast"},
      {layer::kWater, "Water"},
      {layer::kUI, "UI"},
      {layer::kPlayer, "Player"},
      {layer::kGround, "Ground"},
      {layer::kVehicles, "Vehicles"},
      {layer::kLiftable, "Liftable"},
      {layer::kRocketTarget, "RocketTarget"},
      {layer::kDeadly, "Deadly"},
      {layer::kToolDetect, "ToolDetect"},
      {layer::kSolid, "Solid"},
      {layer::kBuildings, "Buildings"},
      {layer::kTraffic, "Traffic"},
      {layer::kTrafficProbe, "TrafficProbe"},
      {layer::kTrafficSensor, "TrafficSensor"},
      {layer::kRocketTargetMission, "RocketTargetMission"},
      {layer::kProps, "Props"},
      {layer::kMinimap, "Minimap"},
      {layer::kSky, "Sky"},
      {layer::kHidden, "Hidden"},
  };
  int named = 0;
  // Unnamed layer slots are empty strings and don't count, so the total is comparable with the
  // rows.
  for (const std::string& n : s.layers) named += n.empty() ? 0 : 1;
  EXPECT_EQ(named, static_cast<int>(std::size(rows))) << "a layer of the project has no constant, or the reverse";
  // The count above can't tell which names match, so each one is looked up. Together they catch a
  // missing constant, a renamed layer and a shifted number.
  for (const Row& r : rows) EXPECT_EQ(s.layerFromName(r.name), r.layer) << r.name;
}

TEST(VocabularyTest, EveryTagConstantIsAProjectTagAndTheMasksHoldTheirLayers) {
  const qm::ProjectSettings s = projectSettings();
  const std::string_view tags[] = {
      tag::kUntagged,   tag::kLanding, tag::kBody,       tag::kPale,           tag::kTerrain,    tag::kAimant,
      tag::kSpotTarget, tag::kRocket,  tag::kTopWater,   tag::kMissionAI,      tag::kMainCamera, tag::kPlayer,
      tag::kRespawn,    tag::kFinish,  tag::kEditorOnly, tag::kGameController, tag::kCow};
  // Tags are compared as text, so a spelling or case difference from the project fails here.
  for (std::string_view t : tags) EXPECT_TRUE(s.isKnownTag(std::string(t))) << t;
  // The 17 constants include Untagged, which the project's list leaves out, so that list must hold
  // 16.
  EXPECT_EQ(s.tags.size() + 1, std::size(tags))
      << "a project tag has no constant, or the reverse (Untagged is implied)";

  // Each layer sets the bit of its number: water 4, ground 9 and rocket target 12 give 16 + 512 +
  // 4096 = 4624.
  EXPECT_EQ(layer::mask({layer::kWater, layer::kGround, layer::kRocketTarget}), 4624) << "the height ray's layers";
  EXPECT_EQ(layer::mask({layer::kWater, layer::kGround}), 528) << "what blocks the camera";
  EXPECT_TRUE(tag::isHelicopterPart(tag::kPale));
  EXPECT_FALSE(tag::isHelicopterPart(tag::kTerrain));
}

}  // namespace
