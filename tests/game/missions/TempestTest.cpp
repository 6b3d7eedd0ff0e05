// The storm missions: the gust cycle (lengths, calms, directions, bounds) of both controllers, what a gust does in
// the air and on the ground, the first gust after the intro, the pickup at the bottles and the way back, the star
// rule, and the fair weather coming back when the mission's objects are removed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MissionWorld.h"
#include "engine/math/Random.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/OneMission.h"
#include "game/missions/types/TempestMain.h"
#include "game/missions/types/TempestSimple.h"
#include "game/missions/types/TempestSlowmode.h"
#include "game/missions/types/TempestStar.h"

namespace {

// A storm mission built in code: flat ground, the bottles in a pickup zone at the origin, the helicopter flying
// 150 m south of them, two stars, and the sky of map 1 (the main camera clearing to its own sky over the dome).
class TempestTest : public missiontest::MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    qm::Random::seed(7);
    Config::currentMISSION = OneMission{};
    Config::currentMISSION.Id = 9;
    Config::currentMISSION.Type = Config::typeTempest;
    Config::currentMISSION.star3 = 2.0f;
    Config::currentMISSION.star2 = 1.0f;
    Config::Step = Config::stepInGameButNotReady;
    slab(0.0f);
    world_->find("Main Camera")->addComponent<qm::Camera>();
    qm::GameObject& sky = world_->createObject("SkyBox");
    rain_ = &child(sky, "SkyRain", qm::Vec3());
    dome_ = &child(*rain_, "Dome", qm::Vec3()).addComponent<qm::MeshRenderer>();
    dome_->material().color = qm::Color(0.2f, 0.4f, 0.8f, 1.0f);
  }

  /// The storm mission, its helicopter at `heliAt` (flying, or standing when `onGround`).
  void build(const qm::Vec3& heliAt = qm::Vec3(0.0f, 30.0f, -150.0f), bool onGround = false) {
    heli_ = onGround ? &spawnHeli(heliAt) : &flyingHeli(heliAt);
    qm::GameObject& mission = world_->createObject("Mission");
    mission.setActive(false);
    storm_ = &mission.addComponent<TempestMain>();
    storm_->gustSide = 350.0f;
    storm_->gustUp = 340.0f;
    storm_->Colis = &child(mission, "Colis", qm::Vec3(5.0f, 0.0f, 5.0f));
    storm_->myBeacon = &child(mission, "Beacon", qm::Vec3());
    storm_->beaconPos2 = &child(mission, "BeaconPos2", qm::Vec3(0.0f, 0.0f, -400.0f));
    qm::GameObject& zone = child(mission, "SlowZone", qm::Vec3(0.0f, 12.0f, 0.0f));
    volume(zone, qm::Vec3(40.0f, 24.0f, 40.0f));
    zone.addComponent<TempestSlowmode>();
    storm_->Star2 = &child(mission, "Star2", qm::Vec3());
    for (int i = 0; i < 2; ++i) {
      qm::GameObject& s = child(*storm_->Star2, "Star", qm::Vec3(0.0f, 40.0f, -100.0f - 80.0f * i));
      volume(s, qm::Vec3(6.0f, 6.0f, 6.0f));
      s.addComponent<TempestStar>();
      starPlaces_.push_back(s.transform().position());
    }
    mission.setActive(true);
    steps(1);
  }

  /// The gusts seen over `seconds` of physics: each gust's and each calm's length (s) and each gust's directions.
  struct Cycle {
    std::vector<float> gusts, calms;
    std::set<std::pair<int, int>> directions;
    bool inBounds = true;
  };
  Cycle watch(const StormGusts& g, float seconds) {
    Cycle c;
    int last = g.isForceForce;
    float since = 0.0f;
    bool seenChange = false;  // the first stretch started before the watch
    for (int n = 0; n * kStep < seconds; ++n) {
      steps(1);
      since += kStep;
      const bool sideOk = g.isForceForce >= -1 && g.isForceForce <= 1;
      const bool upOk =
          g.isForceForceUP >= -1 && g.isForceForceUP <= 1 && (g.isForceForce == 0) == (g.isForceForceUP == 0);
      const bool rollOk = std::fabs(heli_->tempestRight) <= g.rollforce + 1e-6f &&
                          g.isForceRoll == g.rollforce * static_cast<float>(g.isForceForce);
      if (!sideOk || !upOk || !rollOk) c.inBounds = false;
      if ((g.isForceForce != 0) == (last != 0)) continue;
      if (seenChange) (last != 0 ? c.gusts : c.calms).push_back(since);
      if (g.isForceForce != 0) c.directions.insert({g.isForceForce, g.isForceForceUP});
      seenChange = true;
      last = g.isForceForce;
      since = 0.0f;
    }
    return c;
  }

  static bool isOneOf(float s, float a, float b) { return std::fabs(s - a) < 0.03f || std::fabs(s - b) < 0.03f; }

  qm::GameObject* rain_ = nullptr;
  qm::MeshRenderer* dome_ = nullptr;
  TempestMain* storm_ = nullptr;
  std::vector<qm::Vec3> starPlaces_;
};

TEST_F(TempestTest, GustsAndCalmsLastTheirTimesPickDirectionsApartAndStayInBounds) {
  struct Case {
    const char* what;
    bool simple;      // TempestSimple beside a rescue, else the storm mission itself
    float calmShort;  // s
  };
  const Case cases[] = {
      {"storm mission: calms of 0.7 or 1.7 s", false, 0.7f},
      {"bad weather of a rescue: calms of 1 or 2 s", true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    build(qm::Vec3(0.0f, 200.0f, -600.0f));
    const StormGusts* g = storm_;
    if (c.simple) {
      world_->destroy(&storm_->gameObject());
      steps(1);
      g = &world_->createObject("Tempest").addComponent<TempestSimple>();
    } else {
      storm_->StepIntro = false;  // the cycle as it runs after the intro
      storm_->ForceForce();
    }
    const Cycle seen = watch(*g, 120.0f);
    ASSERT_GE(seen.gusts.size(), 15u);
    for (float s : seen.gusts) EXPECT_TRUE(isOneOf(s, 2.5f, 3.5f)) << "gust of " << s << " s";
    for (float s : seen.calms) EXPECT_TRUE(isOneOf(s, c.calmShort, c.calmShort + 1.0f)) << "calm of " << s << " s";
    std::set<float> gustKinds, calmKinds;
    for (float s : seen.gusts) gustKinds.insert(std::round(s));
    for (float s : seen.calms) calmKinds.insert(std::round(s * 10.0f));
    EXPECT_EQ(gustKinds.size(), 2u) << "both gust lengths occur";
    EXPECT_EQ(calmKinds.size(), 2u) << "both calm lengths occur";
    EXPECT_EQ(seen.directions.size(), 4u) << "the sideways and vertical directions are picked apart";
    EXPECT_TRUE(seen.inBounds);
  }
}

TEST_F(TempestTest, AGustPushesAndRollsInTheAirButNothingChangesOnTheGround) {
  struct Case {
    const char* what;
    bool onGround;
  };
  const Case cases[] = {
      {"in the air: pushed sideways in its own axes, the roll creeping towards the gust's", false},
      {"standing on the ground: neither pushed nor rolled", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    build(c.onGround ? qm::Vec3(0.0f, 0.2f, -300.0f) : qm::Vec3(0.0f, 60.0f, -300.0f), c.onGround);
    heli_->tempestRight = 0.1f;
    storm_->StepIntro = false;
    storm_->ForceForce();
    const qm::Vec3 right = heli_->transform().right();
    const float aimed = storm_->isForceRoll;
    steps(1);
    const float side = qm::Vec3::dot(bodyOf(*heli_).velocity(), right) * static_cast<float>(storm_->isForceForce);
    if (c.onGround) {
      steps(49);
      EXPECT_EQ(heli_->tempestRight, 0.1f);
      EXPECT_LT(std::fabs(qm::Vec3::dot(bodyOf(*heli_).velocity(), right)), 0.05f);
      continue;
    }
    EXPECT_NEAR(heli_->tempestRight, 0.1f + (aimed > 0.1f ? 0.02f : -0.02f), 1e-6f);
    steps(49);
    EXPECT_EQ(heli_->tempestRight, aimed) << "reached without passing it";
    const float drift = qm::Vec3::dot(bodyOf(*heli_).velocity(), right) * static_cast<float>(storm_->isForceForce);
    EXPECT_GT(drift - side, 0.5f) << "drifts the gust's way";
  }
}

TEST_F(TempestTest, TheFirstGustComesThreeAndAHalfSecondsAfterTheIntro) {
  build();
  seconds(11.9f);
  EXPECT_TRUE(storm_->StepIntro) << "the intro lasts 12 s without a tap";
  EXPECT_FALSE(gui_->controlsShown);
  EXPECT_FALSE(storm_->Star2->activeSelf());
  int n = 0;
  while (storm_->StepIntro && n++ < 50) {
    steps(1);
    EXPECT_EQ(storm_->isForceForce, 0) << "no gust during the intro";
  }
  ASSERT_FALSE(storm_->StepIntro);
  EXPECT_TRUE(gui_->controlsShown);
  EXPECT_TRUE(storm_->Star2->activeSelf());
  EXPECT_TRUE(storm_->myBeacon->activeSelf());
  seconds(3.44f);
  EXPECT_EQ(storm_->isForceForce, 0);
  seconds(0.1f);
  EXPECT_NE(storm_->isForceForce, 0);
}

TEST_F(TempestTest, LandingInTheZoneLoadsTheBottlesAndArmsThePadForTheWayBack) {
  build();
  seconds(12.1f);
  // Through the zone without landing: nothing is taken.
  teleport(qm::Vec3(0.0f, 15.0f, 0.0f));
  steps(2);
  EXPECT_TRUE(storm_->SlowMode);
  EXPECT_TRUE(heli_->ForceStopEngine) << "the engine stops at the touchdown";
  teleport(qm::Vec3(0.0f, 80.0f, -200.0f));
  steps(2);
  EXPECT_FALSE(storm_->SlowMode);
  EXPECT_FALSE(storm_->isFinnished);

  // Back in and down on the ground inside the zone.
  teleport(qm::Vec3(0.0f, 15.0f, 0.0f));
  steps(2);
  ASSERT_TRUE(storm_->SlowMode);
  heli_->IsOnGround = true;
  steps(1);
  ASSERT_TRUE(storm_->isFinnished);
  heli_->IsOnGround = false;
  teleport(qm::Vec3(0.0f, 80.0f, -200.0f));  // leaving does not undo the pickup
  seconds(2.9f);
  EXPECT_TRUE(storm_->Colis->activeSelf());
  EXPECT_FALSE(blinker_->on);
  seconds(0.2f);
  EXPECT_FALSE(storm_->Colis->activeSelf());
  EXPECT_TRUE(blinker_->on);
  EXPECT_EQ(text_->objectiveColor, 2);
  EXPECT_EQ(storm_->myBeacon->transform().position(), storm_->beaconPos2->transform().position());
  EXPECT_TRUE(storm_->isFinnished);
}

TEST_F(TempestTest, StarsAreTheStarPickupsTakenAndThePadStopsTheGusts) {
  struct Case {
    int taken;
    int stars;
    const char* score;
  };
  const Case cases[] = {
      {0, 1, "0"},  // straight back without a star: one star
      {1, 2, "1"},  // star2 reached
      {2, 3, "2"},  // star3 reached
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taken);
    TearDown();
    SetUp();
    build();
    seconds(16.0f);  // after the intro, into the gusts
    for (int i = 0; i < c.taken; ++i) {
      teleport(starPlaces_[i]);
      steps(3);
      teleport(starPlaces_[i]);  // through the same place again: already taken
      steps(3);
    }
    storm_->MissionOK();
    EXPECT_EQ(Config::winNbStar, c.stars);
    EXPECT_EQ(Config::winScore, c.score);
    EXPECT_EQ(storm_->isForceForce, 0);
    seconds(10.0f);
    EXPECT_EQ(storm_->isForceForce, 0) << "no gust after the landing on the pad";
  }
}

TEST_F(TempestTest, RemovingTheMissionBringsBackTheFairSkyAndALevelHelicopter) {
  struct Case {
    const char* what;
    bool hasFairSky;  // the scene's sky has a "SkyNorm" beside "SkyRain"
    bool simple;      // TempestSimple, else the storm mission
  };
  const Case cases[] = {
      {"storm mission, the camera's own sky as the fair one", false, false},
      {"storm mission, a fair sky of its own", true, false},
      {"bad weather of a rescue, the camera's own sky", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    qm::GameObject* fair = c.hasFairSky ? &child(*world_->find("SkyBox"), "SkyNorm", qm::Vec3()) : nullptr;
    rain_->setActive(false);
    auto* camera = world_->findComponent<qm::Camera>("Main Camera");
    heli_ = &flyingHeli(qm::Vec3(0.0f, 60.0f, -300.0f));
    qm::GameObject& storm = world_->createObject("Storm");
    if (c.simple)
      storm.addComponent<TempestSimple>();
    else
      storm.addComponent<TempestMain>();
    steps(1);
    EXPECT_TRUE(rain_->activeSelf());
    if (fair) {
      EXPECT_FALSE(fair->activeSelf());
    }
    EXPECT_EQ(camera->clear(), c.hasFairSky ? qm::CameraClearFlags::Skybox : qm::CameraClearFlags::DepthOnly);
    dome_->material().color = qm::Color(0.5f, 0.5f, 0.5f, 1.0f);  // the storm's lighting greys the dome
    heli_->tempestRight = 0.2f;

    world_->destroy(&storm);
    steps(1);
    EXPECT_EQ(camera->clear(), qm::CameraClearFlags::Skybox);
    EXPECT_EQ(heli_->tempestRight, 0.0f);
    EXPECT_EQ(dome_->material().color, qm::Color(0.2f, 0.4f, 0.8f, 1.0f));
    if (fair) {
      EXPECT_TRUE(fair->activeSelf());
      EXPECT_FALSE(rain_->activeSelf());
    }
  }
}

}  // namespace
