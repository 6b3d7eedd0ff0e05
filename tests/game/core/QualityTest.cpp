// Quality levels and distance culling: the values each quality level applies, the refresh tick, the culling of
// decorations, small decorations and mission decorations by distance from the camera, the detail groups near the
// helicopter, the per-layer camera distances and the start-up removal list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "game/core/Config.h"
#include "game/core/DetailShow.h"
#include "game/core/DistanceObject.h"
#include "game/core/DistanceObjectMini.h"
#include "game/core/DistanceObjectMission.h"
#include "game/core/LimitRenderDistance.h"
#include "game/core/ManageObject.h"
#include "game/core/ManageObjectDetail.h"
#include "game/core/ManageQuality.h"
#include "support/FrameStep.h"

namespace {

using qm::test::kFrame;

// Config outlives each test, so it is reset before every one, while the world member is new for
// each. Tests that go through several quality levels build a separate World per row, so that no
// object or timer carries over from the level before.
class QualityTest : public testing::Test {
 protected:
  void SetUp() override { Config::resetToDefaults(); }
  qm::Camera& makeCamera() {
    qm::GameObject& c = world.createObject("Main Camera");
    c.setTag("MainCamera");
    return c.addComponent<qm::Camera>();
  }
  qm::GameObject& decoration(const std::string& name, qm::Vec3 at) {
    qm::GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    return o;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  qm::World world;
};

TEST_F(QualityTest, EachQualityLevelAppliesItsTable) {
  struct Row {
    int quality;
    float objects, farClip, grass, grassDensity, trees, billboard, fade, pixelError, baseMap;
  };
  const Row rows[] = {
      {-1, 300, 1500, 0, 0.0f, 500, 20, 10, 200, 700},   // fast
      {0, 500, 2500, 0, 0.0f, 1250, 30, 15, 100, 750},   // normal
      {1, 550, 2500, 150, 0.4f, 2000, 40, 20, 50, 800},  // high: grass at 0.4 density
  };
  for (const Row& r : rows) {
    qm::World w;
    // Set before ManageQuality wakes up, so that the distances read after the single frame belong
    // to this row.
    Config::Quality = r.quality;
    qm::GameObject& c = w.createObject("Main Camera");
    c.setTag("MainCamera");
    qm::Camera& camera = c.addComponent<qm::Camera>();
    qm::Terrain& terrain = w.createObject("Terrain").addComponent<qm::Terrain>();
    qm::GameObject& fps = w.createObject("Fps");
    fps.setActive(false);  // fields set before it wakes up, as from a scene file
    auto& quality = fps.addComponent<ManageQuality>();
    // If these values were used, the object distance would come out as 1, 2 or 3 instead of 300,
    // 500 or 550.
    quality.ObjectDistance_C = {1, 2, 3};  // the game's own tables win over scene data
    fps.setActive(true);
    w.frame(kFrame);
    EXPECT_EQ(Config::ObjectDistance, r.objects) << "quality " << r.quality;
    EXPECT_EQ(camera.farClipPlane, r.farClip) << "quality " << r.quality;
    EXPECT_EQ(terrain.detailObjectDistance, r.grass) << "quality " << r.quality;
    EXPECT_FLOAT_EQ(terrain.detailObjectDensity, r.grassDensity) << "quality " << r.quality;
    EXPECT_FLOAT_EQ(terrain.treeDistance, r.trees) << "quality " << r.quality;
    EXPECT_FLOAT_EQ(terrain.treeBillboardDistance, r.billboard) << "quality " << r.quality;
    EXPECT_FLOAT_EQ(terrain.treeCrossFadeLength, r.fade) << "quality " << r.quality;
    EXPECT_EQ(terrain.heightmapPixelError, r.pixelError) << "quality " << r.quality;
    EXPECT_EQ(terrain.basemapDistance, r.baseMap) << "quality " << r.quality;
    EXPECT_TRUE(quality.Anisotropic);
  }
}

TEST_F(QualityTest, TheRefreshTickComesOnTheFirstFrameThenOncePerPeriod) {
  makeCamera();
  world.createObject("Fps").addComponent<ManageQuality>();
  std::vector<int> refreshFrames;
  // 130 frames hold ticks near frames 1, 62 and 123; the next would be due near 184, so exactly
  // three are expected.
  for (int i = 1; i <= 130; ++i) {
    world.frame(kFrame);
    if (Config::refreshObjectQuality) refreshFrames.push_back(i);
  }
  // 1 s period at 60 frames per second: frame 1, then after more than 60 frames' time each.
  ASSERT_EQ(refreshFrames.size(), 3u);
  EXPECT_EQ(refreshFrames[0], 1);
  // One frame of slack either way covers rounding in the summed frame times.
  EXPECT_NEAR(refreshFrames[1] - refreshFrames[0], 61, 1);
  EXPECT_NEAR(refreshFrames[2] - refreshFrames[1], 61, 1);

  // Any part may force the next frame to refresh.
  frames(5);
  // The last tick was near frame 123 and about 135 frames have run, so none is due yet. A refresh
  // in the next frame can only come from this timer value, and the frame after it shows that the
  // flag lasts a single frame.
  Config::refreshObjectQualityTime = 999.0f;
  world.frame(kFrame);
  EXPECT_TRUE(Config::refreshObjectQuality);
  world.frame(kFrame);
  EXPECT_FALSE(Config::refreshObjectQuality);
}

// Full-size and mission decorations are shown up to Config::ObjectDistance, the limit included,
// and small ones up to a third of it: 500 / 3 = 166.7 shows the bench at 150 and hides the fence
// at 200.
TEST_F(QualityTest, DecorationsAreShownByDistanceFromTheCamera) {
  struct Row {
    int quality;
    bool normal500, mini200, mini150, mission500;
  };
  // Horizontal Manhattan distances from the camera at the origin; the height does not count.
  const Row rows[] = {
      {0, true, false, true, true},      // normal: 500 <= 500; small limit 166.7
      {-1, false, false, false, false},  // fast: 300; small limit 100
      {1, true, false, true, true},      // high: 550; small limit 183.3
  };
  for (const Row& r : rows) {
    qm::World w;
    Config::Quality = r.quality;
    // With a mission running, the cone would be left as it is and its column would prove nothing.
    Config::MissionStep = Config::mstepNone;
    qm::GameObject& c = w.createObject("Main Camera");
    c.setTag("MainCamera");
    c.addComponent<qm::Camera>();
    auto place = [&](const char* name, qm::Vec3 at) -> qm::GameObject& {
      qm::GameObject& o = w.createObject(name);
      o.transform().setPosition(at);
      return o;
    };
    // |300| + |-200| = 500, just within the normal limit. Counting the height of 80 would give 580
    // and hide the house at both the normal and the high level.
    qm::GameObject& normal = place("House", {300.0f, 80.0f, -200.0f});  // 500
    normal.addComponent<DistanceObject>();
    // The straight-line distance is only about 144, which would be inside the small limit at the
    // normal and high levels. That the fence is hidden there shows the two axes are added.
    qm::GameObject& mini200 = place("Fence", {-120.0f, 0.0f, 80.0f});  // 200
    mini200.addComponent<DistanceObjectMini>();
    qm::GameObject& mini150 = place("Bench", {0.0f, 0.0f, 150.0f});  // 150
    mini150.addComponent<DistanceObjectMini>();
    mini150.setActive(false);                                         // switched off objects are switched back on
    qm::GameObject& mission = place("Cone", {250.0f, 0.0f, 250.0f});  // 500
    mission.addComponent<DistanceObjectMission>();
    w.createObject("Fps").addComponent<ManageQuality>();
    auto& manager = w.createObject("ManageObject").addComponent<ManageObject>();
    w.frame(kFrame);
    w.frame(kFrame);
    EXPECT_EQ(normal.activeSelf(), r.normal500) << "quality " << r.quality;
    EXPECT_EQ(mini200.activeSelf(), r.mini200) << "quality " << r.quality;
    EXPECT_EQ(mini150.activeSelf(), r.mini150) << "quality " << r.quality;
    EXPECT_EQ(mission.activeSelf(), r.mission500) << "quality " << r.quality;
    EXPECT_EQ(manager.objectTotal, 1);
    // The bench is counted although it was switched off before the manager was created. The cone
    // appears in neither total, as mission decorations are not part of these two counts.
    EXPECT_EQ(manager.objectMiniTotal, 2);
    EXPECT_EQ(manager.objectActive, r.normal500 ? 1 : 0);
  }
}

// Two worlds separate the two reasons for leaving objects alone. In the first there is no
// DistanceObjectMini at all; in the second there is one, so only the mission phase can protect the
// cone.
TEST_F(QualityTest, MissionDecorationsAreLeftAloneDuringAMissionAndNothingIsCulledWithoutSmallMarkers) {
  Config::Quality = -1;
  makeCamera();
  // 900 is far beyond the limit of 300 at this quality, so normal culling would hide it.
  qm::GameObject& far = decoration("House", {0.0f, 0.0f, 900.0f});
  far.addComponent<DistanceObject>();
  qm::GameObject& mission = decoration("Cone", {0.0f, 0.0f, 900.0f});
  mission.addComponent<DistanceObjectMission>();
  world.createObject("Fps").addComponent<ManageQuality>();
  world.createObject("ManageObject").addComponent<ManageObject>();
  frames(2);
  EXPECT_TRUE(far.activeSelf()) << "no small marker in the scene: no culling at all";
  EXPECT_TRUE(mission.activeSelf());

  qm::World withMini;
  qm::GameObject& c = withMini.createObject("Main Camera");
  c.setTag("MainCamera");
  c.addComponent<qm::Camera>();
  qm::GameObject& cone = withMini.createObject("Cone");
  cone.transform().setPosition({0.0f, 0.0f, 900.0f});
  cone.addComponent<DistanceObjectMission>();
  withMini.createObject("House").addComponent<DistanceObject>();
  withMini.createObject("Bench").addComponent<DistanceObjectMini>();
  // Must be in place before the first frame, since the refresh tick comes on that frame and the
  // cone would be hidden at once.
  Config::MissionStep = Config::mstepInGame;
  withMini.createObject("Fps").addComponent<ManageQuality>();
  withMini.createObject("ManageObject").addComponent<ManageObject>();
  withMini.frame(kFrame);
  withMini.frame(kFrame);
  EXPECT_TRUE(cone.activeSelf()) << "a running mission keeps its decorations";
  Config::MissionStep = Config::mstepNone;
  // Changing the phase does not bring a refresh by itself; the timer is forced so that the test
  // need not wait for the next period.
  Config::refreshObjectQualityTime = 999.0f;
  withMini.frame(kFrame);
  withMini.frame(kFrame);
  // Same cone and same distance, with only the phase changed, so it was the running mission that
  // kept it visible before.
  EXPECT_FALSE(cone.activeSelf());
}

TEST_F(QualityTest, ADetailGroupFollowsTheHelicoptersDistance) {
  // This world has no ManageQuality, so the test supplies both the object distance and the refresh
  // flag by hand, and nothing overwrites them between frames.
  Config::ObjectDistance = 500.0f;
  qm::GameObject& player = world.createObject("Player");
  qm::GameObject& house = decoration("House", {0.0f, 0.0f, 0.0f});
  auto& detail = house.addComponent<ManageObjectDetail>();
  detail.DistanceMult = 0.5f;  // switched at 250
  qm::GameObject& flowers = decoration("Flowers", {0.0f, 0.0f, 0.0f});
  detail.allActive.emplace_back(&flowers);
  struct Row {
    qm::Vec3 player;
    bool shown;
  };
  // The horizontal axes are added here too: 100 + 150 = 250, although the straight line is only
  // about 180. Reaching the limit hides the group, unlike ManageObject, which still shows an
  // object exactly at its limit. The last row leaves the group shown, which the check after the
  // loop relies on.
  const Row rows[] = {
      {{100.0f, 0.0f, 149.0f}, true},   // 249
      {{100.0f, 0.0f, 150.0f}, false},  // 250: at the limit it is hidden
      {{-100.0f, 50.0f, 0.0f}, true},   // 100, the height does not count
  };
  for (const Row& r : rows) {
    player.transform().setPosition(r.player);
    Config::refreshObjectQuality = true;
    world.frame(kFrame);
    EXPECT_EQ(flowers.activeSelf(), r.shown);
    EXPECT_EQ(detail.isActive, r.shown);
  }
  // Outside refresh frames nothing changes.
  Config::refreshObjectQuality = false;
  // 900 is well past 250, so a group that ignored the flag would be hidden in this frame.
  player.transform().setPosition({900.0f, 0.0f, 0.0f});
  world.frame(kFrame);
  EXPECT_TRUE(flowers.activeSelf());
}

TEST_F(QualityTest, TwoNamedLayersGetTheirCullDistanceByQuality) {
  // Starts from a copy of the current settings, so that only the two layer names differ. They have
  // to be installed before LimitRenderDistance wakes up, as it is given layers by name while the
  // camera's list goes by number.
  qm::ProjectSettings project = qm::ProjectSettings::current();
  const int props = 25, traffic = 18;
  project.layers[props] = "Props";
  project.layers[traffic] = "Traffic";
  qm::ProjectSettings::install(project);
  struct Row {
    int quality;
    float props, traffic;
  };
  const Row rows[] = {{-1, 100, 150}, {0, 200, 250}, {1, 300, 350}};
  for (const Row& r : rows) {
    qm::World w;
    Config::Quality = r.quality;
    qm::GameObject& c = w.createObject("Main Camera");
    // Built inactive so the fields are set before it wakes up, as a scene file does.
    c.setActive(false);
    qm::Camera& camera = c.addComponent<qm::Camera>();
    auto& limit = c.addComponent<LimitRenderDistance>();
    limit.lowDist = {100, 150};
    limit.normDist = {200, 250};
    limit.highDist = {300, 350};
    // Entry i here goes with entry i of the three distance lists, so both must keep the same
    // order. The distance of 200 given here is not what the camera receives: Traffic gets 150, 250
    // or 350 from the list for the quality.
    limit.RenderLimitData = {{"Props", 200.0f}, {"Traffic", 200.0f}};
    c.setActive(true);
    // Stops the test here if the size is wrong, because the loop below indexes all 32 entries.
    ASSERT_EQ(camera.layerCullDistances.size(), 32u);
    for (int layer = 0; layer < 32; ++layer) {
      // Only the two named layers get a distance; every other layer has to stay at 0.
      const float expected = layer == props ? r.props : layer == traffic ? r.traffic : 0.0f;
      EXPECT_EQ(camera.layerCullDistances[static_cast<std::size_t>(layer)], expected) << "layer " << layer;
    }
    EXPECT_EQ(limit.renderDist, (std::vector<float>{r.props, r.traffic}));
  }

  // Emptied first, so that a matching line can only come from the component created next. That
  // object is active from the start and no frame is run, so the message has to be logged as the
  // component is added.
  qm::log::clear();
  world.createObject("NoCamera").addComponent<LimitRenderDistance>();
  const auto lines = qm::log::recent();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("LimitRenderDistance was not attached to a camera!") != std::string::npos;
  }));
}

TEST_F(QualityTest, TheRemovalListIsDestroyedAtCreation) {
  qm::GameObject& a = world.createObject("Grass");
  qm::GameObject& b = world.createObject("Rocks");
  qm::GameObject& keep = world.createObject("Road");
  qm::GameObject& holder = world.createObject("Detail");
  holder.setActive(false);
  auto& detail = holder.addComponent<DetailShow>();
  // Filled while the holder is inactive, so that the list is complete when the component wakes up.
  detail.removeList = {&a, &b};
  holder.setActive(true);
  world.frame(kFrame);
  // The search covers inactive objects too, so null means that the object is gone and not just
  // hidden. The references a and b must not be used after this frame.
  EXPECT_EQ(world.findIncludingInactive("Grass"), nullptr);
  EXPECT_EQ(world.findIncludingInactive("Rocks"), nullptr);
  EXPECT_EQ(world.findIncludingInactive("Road"), &keep);
}

}  // namespace
