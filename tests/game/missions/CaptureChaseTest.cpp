// The capture chases in small worlds: the gauge's rules, the rating of a capture by its whole seconds, the robber
// chase (the gauge against the range, the labels, the siren, the car stopped at the capture) and the night search
// (the reveal, the spotlight's touch before and after it, the night lighting given back, the text variants), and
// what the three capture kinds share (the fields scene data sets on each, each kind's own class-wide gauge).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MissionWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gui/UIText.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/Config.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/captureTargeto.h"
#include "game/missions/OneMission.h"
#include "game/missions/types/CaptureFinish.h"
#include "game/missions/types/CaptureGauge.h"
#include "game/missions/types/ChaseMission.h"
#include "game/missions/types/ChaseMission1.h"
#include "game/missions/types/DockerBslow2.h"
#include "game/missions/types/RadarMission.h"
#include "game/missions/types/checkSpotlight.h"
#include "game/vehicles/CarAIControlLighto.h"

namespace {

// ---------------------------------------------------------------------------------------------------------------
// The gauge and the rating.

TEST(CaptureGauge, FillsBySpeedAddDrainsTwiceAsFastAndStopsAtZero) {
  struct Case {
    // Goes into SCOPED_TRACE, so a failed row names itself in the output.
    const char* what;
    float progress, dt, speedAdd;
    bool holding;
    float expected;
  };
  // Each row works out by hand. 30 less 1 s x 10 x 2 gives 10; 3 less 0.5 s x 10 x 2 would be -7
  // and is held at 0; 99 plus 0.2 s x 10 gives 101. Draining is clamped at the bottom, filling has
  // no clamp at the top.
  const Case cases[] = {
      {"a second held at 10", 20.0f, 1.0f, 10.0f, true, 30.0f},
      {"a second lost at 10: twice the fill", 30.0f, 1.0f, 10.0f, false, 10.0f},
      {"lost with less left than a step drains: 0, not below", 3.0f, 0.5f, 10.0f, false, 0.0f},
      {"lost while empty stays empty", 0.0f, 1.0f, 10.0f, false, 0.0f},
      {"filling past 100 is not capped (the capture ends on that frame)", 99.0f, 0.2f, 10.0f, true, 101.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both functions are pure: they take the old progress and return the new one, so the
    // class-wide gauges of the missions play no part here.
    const float next = c.holding ? CaptureGauge::fill(c.progress, c.dt, c.speedAdd)
                                 : CaptureGauge::drain(c.progress, c.dt, c.speedAdd);
    EXPECT_FLOAT_EQ(next, c.expected);
  }
  // Full means 100 or more. The comparison has to include values above 100, since a fill step can
  // jump from 99 to 101 without landing on 100.
  EXPECT_FALSE(CaptureGauge::isFull(99.99f));
  EXPECT_TRUE(CaptureGauge::isFull(100.0f));
}

class CaptureFinishTest : public missiontest::MissionWorld {};

TEST_F(CaptureFinishTest, RatesTheWholeSecondsOfTheCaptureAndLosesWithoutOne) {
  struct Case {
    const char* what;
    // A time of exactly 0 means that nothing was captured, so it selects the lost branch. The 0.4
    // s row shows that the test for a capture uses the raw time, not the whole seconds, which
    // would be 0 there as well.
    float captureTime;
    bool won;
    int stars;
    const char* score;
  };
  // star3 40, star2 50 (the truck's night search).
  const Case cases[] = {
      {"40.9 s: the whole 40 s are compared with star3", 40.9f, true, 3, "40"},
      {"41 s: over star3, within star2", 41.0f, true, 2, "41"},
      {"50.99 s: still 50 whole seconds", 50.99f, true, 2, "50"},
      {"51 s: over both", 51.0f, true, 1, "51"},
      {"a capture within the first second", 0.4f, true, 3, "0"},
      {"no capture time: the robber escaped", 0.0f, false, 0, ""},
  };
  // Both partners are looked up once by object name and handed to each call, because finishCapture
  // is a free function with no controller of its own to hold them.
  const auto failure = world_->findPartner<HudText>("Main Camera");
  const auto flow = world_->findPartner<MissionFlow>("Missions");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorded calls and the failure flag outlive a row, so they are cleared before each one.
    // Otherwise a win in one row would be counted again in the next.
    flow_->calls.clear();
    writer_->hasFailedExplication = false;
    Config::currentMISSION.star3 = 40.0f;
    Config::currentMISSION.star2 = 50.0f;
    // The score carries the capture time in seconds into finishCapture. The stars and the score
    // text come from its whole part: 40.9 becomes 40, which is not over star3 40, so three stars;
    // 41 is over 40 but not over 50, so two.
    Config::currentScore = c.captureTime;
    // Emptied beforehand, so that the lost row can expect an empty score and no stars: a loss must
    // not leave a rating behind.
    Config::winScore = "";
    Config::winNbStar = 0;
    finishCapture(failure, flow);
    EXPECT_EQ(flow_->count("WinMission"), c.won ? 1 : 0);
    EXPECT_EQ(flow_->count("LostMission"), c.won ? 0 : 1);
    EXPECT_EQ(Config::winNbStar, c.stars);
    EXPECT_EQ(Config::winScore, c.score);
    // The explanation belongs to a loss alone; a win must leave the flag down.
    EXPECT_EQ(writer_->hasFailedExplication, !c.won);
    if (!c.won) {
      EXPECT_EQ(writer_->failedExplication, "robber are escaped...");
    }
  }
}

// ---------------------------------------------------------------------------------------------------------------
// The robber chase: the camera ("Main Camera") stands at the origin; the car's beacon is moved by hand.

class ChaseTest : public missiontest::MissionWorld {
 protected:
  // Builds the car, the siren and the mission in that order, because the controller needs
  // references to the first two. The gauge is left dirty on purpose before the controller exists,
  // so the first test can see it being reset.
  void SetUp() override {
    MissionWorld::SetUp();
    Config::currentMISSION = OneMission{};
    Config::currentMISSION.star3 = 40.0f;
    Config::currentMISSION.star2 = 50.0f;
    Config::Step = Config::stepInGame;
    ChaseMission::chasingProgress = 55.0f;  // left over from an earlier chase
    ChaseMission::isCHASING = true;

    qm::GameObject& car = world_->createObject("Robber");
    driver_ = &car.addComponent<CarAIControlLighto>();
    driver_->driving = true;
    // The distance is measured to this child and not to the car's own object, so moving the beacon
    // is enough to move the robber for the chase.
    beacon_ = &child(car, "Beacon", qm::Vec3(0.0f, 0.0f, 200.0f));
    qm::GameObject& police = world_->createObject("Police");
    siren_ = &police.addComponent<qm::AudioSource>();

    qm::GameObject& mission = world_->createObject("Mission");
    // Kept inactive while the fields are filled in, so that the controller does not wake with half
    // of its references missing. A field added to the controller has to be set before the
    // activation at the end.
    mission.setActive(false);
    chase_ = &mission.addComponent<ChaseMission>();
    chase_->aicar = driver_;
    chase_->siren = siren_;
    chase_->sirenDist = 200.0f;
    // With a range of 50 m and a fill of 10 a second, an empty gauge takes 10 s in range to reach
    // 100. The timings in the tests below rest on these two numbers.
    chase_->minDistance = 50.0f;
    chase_->speedAdd = 10.0f;
    qm::GameObject& hud = child(mission, "ChaseHud", qm::Vec3());
    // The marker sits on the parent of both labels, so switching its object off takes the labels
    // off the screen too. The labels' own active flags are not changed by that.
    chase_->capture = &hud.addComponent<captureTargeto>();
    chase_->distanceText = &child(hud, "DistanceText", qm::Vec3()).addComponent<qm::UIText>();
    chase_->capturingText = &child(hud, "CapturingText", qm::Vec3());
    mission.setActive(true);
  }
  // With the camera at the origin, the z coordinate is the distance itself.
  void beaconAt(float metres) { beacon_->transform().setPosition(qm::Vec3(0.0f, 0.0f, metres)); }
  // Reads the label's own flag, not whether its parents are active, so it tells which of the two
  // labels the controller chose.
  bool capturingShown() const { return chase_->capturingText->activeSelf(); }
  bool distanceShown() const { return chase_->distanceText->gameObject().activeSelf(); }

  CarAIControlLighto* driver_ = nullptr;
  qm::GameObject* beacon_ = nullptr;
  qm::AudioSource* siren_ = nullptr;
  ChaseMission* chase_ = nullptr;
};

TEST_F(ChaseTest, TheGaugeFillsInRangeAndDrainsTwiceAsFastOutOfIt) {
  // Compared exactly, because a reset assigns zero; the values built up over many frames are
  // compared with a tolerance.
  EXPECT_EQ(ChaseMission::chasingProgress, 0.0f) << "reset when the controller is created";
  EXPECT_FALSE(ChaseMission::isCHASING);

  beaconAt(80.0f);
  seconds(1.0f);
  EXPECT_EQ(text_->objective, "Chase the robber !");
  EXPECT_TRUE(text_->objectiveRadar) << "the arrow points at the car's beacon";
  EXPECT_EQ(ChaseMission::chasingProgress, 0.0f);
  EXPECT_TRUE(distanceShown());
  EXPECT_FALSE(capturingShown());
  EXPECT_EQ(chase_->distanceText->text, "80 M");

  beaconAt(50.0f);  // the range's edge counts as in range
  // 3 s at 10 a second gives 30. The second out of range that follows takes 20 and leaves 10, and
  // the one after would take another 20, so it ends at the clamp.
  seconds(3.0f);
  EXPECT_NEAR(ChaseMission::chasingProgress, 30.0f, 0.01f);
  EXPECT_TRUE(ChaseMission::isCHASING);
  EXPECT_TRUE(capturingShown());
  EXPECT_FALSE(distanceShown());

  // Half a metre past the edge already counts as out of range. The label rounds a half up, so 50.5
  // reads 51.
  beaconAt(50.5f);
  seconds(1.0f);
  EXPECT_NEAR(ChaseMission::chasingProgress, 10.0f, 0.01f);
  EXPECT_FALSE(ChaseMission::isCHASING);
  EXPECT_EQ(chase_->distanceText->text, "51 M");
  seconds(1.0f);
  EXPECT_EQ(ChaseMission::chasingProgress, 0.0f) << "drained, never below empty";
  // The two counts are added, so one check covers both ways of ending the mission.
  EXPECT_EQ(flow_->count("WinMission") + flow_->count("LostMission"), 0) << "losing the car never ends the chase";
}

TEST_F(ChaseTest, TheSirenGrowsLouderAsTheCameraClosesIn) {
  struct Case {
    float distance, volume;
  };
  // The volume falls in a straight line from 0.5 at no distance to 0 at the siren's range: 0.5 x
  // (1 - 100 / 200) = 0.25 and 0.5 x (1 - 199 / 200) = 0.0025. Beyond the range it stays at 0;
  // without the clamp 350 m would give -0.375.
  const Case cases[] = {{0.0f, 0.5f}, {100.0f, 0.25f}, {199.0f, 0.0025f}, {200.0f, 0.0f}, {350.0f, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(ChaseMission::sirenVolume(c.distance, 200.0f), c.volume, 1e-5f);
  // In play the volume follows the distance of the frame before.
  beaconAt(100.0f);
  // Two frames are needed: the first measures the new distance, the second turns it into a volume.
  steps(2);
  EXPECT_NEAR(siren_->volume, 0.25f, 1e-4f);
}

TEST_F(ChaseTest, AFullGaugeStopsTheCarAndWinsOnceRatedByTheWholeSeconds) {
  // Out of range until 30.9 s, then 10 s in range at 10 a second: the capture comes at 40.9 s.
  beaconAt(120.0f);
  seconds(30.9f);
  beaconAt(20.0f);
  // Stops just short: 9.9 s in range is a gauge of about 99, so the car must still be driving. The
  // next 0.2 s carries it past 100.
  seconds(9.9f);
  EXPECT_EQ(flow_->count("WinMission"), 0);
  EXPECT_TRUE(driver_->driving);
  seconds(0.2f);
  // Asserted, because the checks below describe a finished chase and would say nothing useful
  // without one.
  ASSERT_EQ(flow_->count("WinMission"), 1);
  EXPECT_TRUE(chase_->isFinnished);
  // The tolerance covers the frame on which the gauge fills up. It stays well inside the 40th
  // second, so the whole-second rating cannot tip over to 41.
  EXPECT_NEAR(Config::currentScore, 40.9f, 0.05f);
  EXPECT_EQ(Config::winNbStar, 3) << "40 whole seconds against star3 40";
  EXPECT_EQ(Config::winScore, "40");
  EXPECT_FALSE(driver_->driving) << "the car stops";
  EXPECT_NEAR(siren_->volume, ChaseMission::kSirenCaught, 1e-6f);
  EXPECT_FALSE(chase_->capture->gameObject().activeSelf()) << "the marker goes";
  // Long enough to show a mistake: a clock that ran on would pass 42 s, and a second finish would
  // then print another score and drop a star.
  seconds(2.0f);
  EXPECT_EQ(flow_->count("WinMission"), 1) << "won once";
  EXPECT_EQ(Config::winScore, "40") << "the clock stops with the capture";
}

TEST_F(ChaseTest, ACrashHidesTheMarkerAndHoldsTheChase) {
  beaconAt(20.0f);
  seconds(1.0f);
  ASSERT_NEAR(ChaseMission::chasingProgress, 10.0f, 0.01f);
  // The flag is class-wide and outlives the world, so it is lowered again before the checks. No
  // frame runs in between, so the checks still see the state the crash left.
  HelicopterController::heliCrash = true;
  seconds(1.0f);
  HelicopterController::heliCrash = false;
  EXPECT_FALSE(chase_->capture->gameObject().activeSelf());
  EXPECT_NEAR(ChaseMission::chasingProgress, 10.0f, 0.01f) << "no gauge, no clock after the crash";
  // The chase had run for 1 s before the crash and another second passed during it, so a clock
  // that kept going would show 2.
  EXPECT_NEAR(chase_->mytime, 1.0f, 0.03f);
  EXPECT_EQ(flow_->count("WinMission") + flow_->count("LostMission"), 0) << "the flight model loses the mission";
}

// ---------------------------------------------------------------------------------------------------------------
// The night search: the helicopter's stand-in is a kinematic box on the player's layer; the spotlight's volume and
// the target's trigger are real trigger volumes.

class NightTest : public missiontest::MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    Config::currentMISSION = OneMission{};
    Config::currentMISSION.star3 = 40.0f;
    Config::currentMISSION.star2 = 50.0f;
    Config::Step = Config::stepInGame;
    // The render settings are global. Starting from the defaults keeps fog or ambient light set by
    // another test out of this one.
    qm::RenderSettings::reset();
    // Left over on purpose, like the flag below, so that the zero found after build() proves a
    // reset.
    ChaseMission1::chasingProgress = 12.0f;
    ChaseMission1::isCHASING = true;
    sun_ = &world_->createObject("Directional light").addComponent<qm::Light>();
    sun_->intensity = 1.1f;
  }
  // The world goes first and the settings are reset last, so whatever the teardown itself writes
  // to them is wiped as well.
  void TearDown() override {
    MissionWorld::TearDown();
    qm::RenderSettings::reset();
  }

  // A body that the tests move by setting its position. Physics does not push it, and without
  // gravity it stays where it was put, yet it still sets off trigger volumes.
  qm::Body& kinematic(qm::GameObject& o) {
    auto& b = o.addComponent<qm::Body>();
    b.setKinematic(true);
    b.setUseGravity(false);
    return b;
  }
  /// The mission, with the area round z 300 (30 m each way) and the truck (hidden, tagged for the spotlight) beyond
  /// it at z 400, so that the light can touch it before the reveal.
  void build(bool nightVision = false, bool cow = false) {
    player_ = &world_->createObject("Player");
    player_->setLayer(8);
    kinematic(*player_);
    volume(*player_, qm::Vec3(2.0f, 2.0f, 2.0f));

    qm::GameObject& mission = world_->createObject("Mission");
    // Inactive until the fields and children are in place, as in the robber chase; the controller
    // then finds the area, the truck and the spotlight when it wakes.
    mission.setActive(false);
    night_ = &mission.addComponent<ChaseMission1>();
    night_->isNightVision = nightVision;
    night_->isCowFind = cow;
    night_->speedAdd = 10.0f;
    night_->fogColor = qm::Color(0.1f, 0.1f, 0.2f, 1.0f);
    night_->fogDensity = 0.02f;
    night_->ambientColor = qm::Color(0.05f, 0.05f, 0.1f, 1.0f);

    // The area reaches from z 270 to 330 and the tagged volume from 396 to 404. The helicopter can
    // therefore stand at z 400 with its light on the target and still not reveal it.
    area_ = &child(mission, "SearchArea", qm::Vec3(0.0f, 0.0f, 300.0f));
    volume(*area_, qm::Vec3(60.0f, 60.0f, 60.0f));
    // The zone reports the helicopter's entry to the controller it is given here, which then does
    // the reveal.
    area_->addComponent<DockerBslow2>().myMission = night_;
    night_->placeFind = area_;
    child(mission, "Beacon", qm::Vec3(0.0f, 0.0f, 300.0f));

    truck_ = &child(mission, "Truck", qm::Vec3(0.0f, 0.0f, 400.0f));
    truck_->setActive(false);
    // The tag and its trigger are on a child of the truck, so while the truck is hidden the light
    // has nothing to touch.
    qm::GameObject& tag = child(*truck_, "SpotTag", qm::Vec3(0.0f, 0.0f, 400.0f));
    tag.setTag(checkSpotlight::kTargetTag);
    volume(tag, qm::Vec3(3.0f, 3.0f, 8.0f));
    night_->goalCapture = truck_;

    spot_ = &child(mission, "Spotlight", qm::Vec3());
    kinematic(*spot_);
    // The volume is a child of the moving spotlight and carries the component that checks tags. It
    // reaches 5 m to each side, so it must be close to the target to touch it.
    qm::GameObject& beam = child(*spot_, "Volume", qm::Vec3());
    volume(beam, qm::Vec3(10.0f, 10.0f, 10.0f));
    beam.addComponent<checkSpotlight>();
    night_->spotlighto = spot_;
    mission.setActive(true);
    steps(1);
  }
  /// The helicopter (and the spotlight, which follows it) to `p`.
  void fly(const qm::Vec3& p) { player_->transform().setPosition(p); }

  qm::Light* sun_ = nullptr;
  qm::GameObject* player_ = nullptr;
  ChaseMission1* night_ = nullptr;
  qm::GameObject* area_ = nullptr;
  qm::GameObject* truck_ = nullptr;
  qm::GameObject* spot_ = nullptr;
};

TEST_F(NightTest, TheSpotlightHangsUnderTheHelicopterPitchedDown) {
  build();
  // A yaw of 90 degrees turns the forward axis from +z to +x. A position with three different
  // values shows that no axis is swapped or dropped.
  player_->transform().setPositionAndRotation(qm::Vec3(5.0f, 40.0f, -10.0f), qm::Quat::euler(0.0f, 90.0f, 0.0f));
  steps(1);
  const qm::Transform& spot = spot_->transform();
  EXPECT_NEAR(qm::Vec3::distance(spot.position(), qm::Vec3(5.0f, 40.0f, -10.0f)), 0.0f, 1e-4f);
  // Heading east, 24 degrees down.
  const qm::Vec3 f = spot.forward();
  // A unit vector pitched 24 degrees down has a horizontal part of about 0.914 and a vertical one
  // of about -0.407. With the heading due east the whole horizontal part lies on x and z is zero.
  EXPECT_NEAR(f.x, std::cos(24.0f * 3.14159265f / 180.0f), 1e-4f);
  EXPECT_NEAR(f.y, -std::sin(24.0f * 3.14159265f / 180.0f), 1e-4f);
  EXPECT_NEAR(f.z, 0.0f, 1e-4f);
}

TEST_F(NightTest, TheGaugeStartsOnlyOnceTheTargetIsRevealedAndThenFillsWithoutPause) {
  build();
  EXPECT_EQ(ChaseMission1::chasingProgress, 0.0f) << "reset when the controller is created";
  EXPECT_FALSE(ChaseMission1::isCHASING);
  EXPECT_FALSE(truck_->activeSelf());

  // A touch of the spotlight before the reveal (its target shown by hand here): the flag is set, the gauge waits.
  truck_->setActive(true);
  fly(qm::Vec3(0.0f, 0.0f, 400.0f));
  // One step for the spotlight to follow the helicopter and one for physics to report the touch.
  steps(2);
  EXPECT_TRUE(ChaseMission1::isCHASING);
  fly(qm::Vec3(0.0f, 0.0f, 0.0f));
  // Two seconds with the flag up would already have filled the gauge to 20 if it did not wait for
  // the reveal.
  seconds(2.0f);
  EXPECT_EQ(ChaseMission1::chasingProgress, 0.0f);
  EXPECT_FALSE(night_->waypointPathed);

  // Into the area: revealed; the earlier touch counts, and the gauge fills though the light is off the target.
  fly(qm::Vec3(0.0f, 0.0f, 290.0f));
  // At z 290 the helicopter is inside the area but more than 100 m from the truck, so any filling
  // from here on owes nothing to the light.
  steps(1);
  ASSERT_TRUE(night_->waypointPathed);
  EXPECT_TRUE(truck_->activeSelf());
  seconds(5.0f);
  // The tolerance is wider than in the robber chase and allows for a frame or so around the
  // reveal.
  EXPECT_NEAR(ChaseMission1::chasingProgress, 50.0f, 0.3f);
  EXPECT_EQ(flow_->count("WinMission"), 0);
  // Together with the 5 s before, this makes 10.2 s of filling, just over the 10 s a full gauge
  // needs. The whole search lasts about 12 s, far below star3 40, which gives the three stars.
  seconds(5.2f);
  EXPECT_EQ(flow_->count("WinMission"), 1);
  EXPECT_TRUE(night_->isFinnished);
  EXPECT_EQ(Config::winNbStar, 3);
}

TEST_F(NightTest, OnlyTheTaggedTargetStartsTheCaptureAndOnlyThePlayerRevealsIt) {
  build();
  truck_->setActive(true);
  // The collider stays as it was and just the tag changes, so a flag that stays down can be put
  // down to the tag.
  truck_->transform().find("SpotTag")->gameObject().setTag("Untagged");
  fly(qm::Vec3(0.0f, 0.0f, 400.0f));
  steps(2);
  EXPECT_FALSE(ChaseMission1::isCHASING) << "an untagged collider in the light";

  struct Case {
    const char* what;
    int layer;
    const char* name;
    bool reveals;
  };
  // The layer alone does not decide: the load shares layer 8 with the helicopter and is told apart
  // by its name. The revealing row has to come last, because the reveal is not undone between
  // rows.
  const Case cases[] = {
      {"a vehicle driving in", 10, "Car", false},
      {"the helicopter's load", 8, "Trash", false},
      {"the helicopter", 8, "Body", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The player of build() still stands at z 400, outside the area, so a reveal can come from
    // this object alone.
    qm::GameObject& o = world_->createObject(c.name);
    o.setLayer(c.layer);
    kinematic(o);
    volume(o, qm::Vec3(1.0f, 1.0f, 1.0f));
    o.transform().setPosition(qm::Vec3(0.0f, 0.0f, 300.0f));
    steps(2);
    EXPECT_EQ(night_->waypointPathed, c.reveals);
    // Taken out of the area, so that it cannot be mistaken for the next row's object.
    o.setActive(false);
  }
}

TEST_F(NightTest, TheNightIsGivenBackWhenTheMissionGoes) {
  struct Case {
    const char* what;
    bool nightVision;
    bool fogged;  // the mission's fog and ambient light are on while it runs
  };
  const Case cases[] = {{"the night search", false, true}, {"night vision keeps the day's air", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qm::RenderSettings::reset();
    // Copied before build() changes the global values; these copies are what the mission has to
    // give back.
    const qm::Color dayAmbient = qm::RenderSettings::ambientLight;
    const bool dayFog = qm::RenderSettings::fog;
    build(c.nightVision);
    // The sun is dimmed in both variants. Night vision differs just in leaving the fog and the
    // ambient light alone.
    EXPECT_FLOAT_EQ(sun_->intensity, 0.2f);
    EXPECT_EQ(qm::RenderSettings::fog, c.fogged ? true : dayFog);
    EXPECT_EQ(qm::RenderSettings::ambientLight == night_->ambientColor, c.fogged);
    if (c.fogged) {
      EXPECT_FLOAT_EQ(qm::RenderSettings::fogDensity, 0.02f);
    }

    // The player goes too, since build() makes both anew for the next row. The sun comes from
    // SetUp and stays, so its intensity can be compared before and after.
    world_->destroy(&night_->gameObject());
    world_->destroy(player_);
    steps(1);
    EXPECT_FLOAT_EQ(sun_->intensity, 1.1f);
    EXPECT_EQ(qm::RenderSettings::fog, dayFog);
    EXPECT_TRUE(qm::RenderSettings::ambientLight == dayAmbient);
  }
}

TEST_F(NightTest, EachVariantWritesItsOwnTexts) {
  englishTexts();
  struct Case {
    const char* what;
    bool nightVision, cow;
    const char* objective;
    const char* inTheArea;
  };
  const Case cases[] = {
      {"the truck", false, false, "Find the hijacked truck",
       "The truck is somewhere around here. Sweep the area with your spotlight!"},
      {"the cow", false, true, "Find the escaped cow",
       "The cow is somewhere around here. Sweep the area with your spotlight!"},
      {"the smuggled arms", true, false, "Find the Arms smuggling!", "Find contraband in the village"},
  };
  EXPECT_EQ(ChaseMission1::distanceLabel(56.5f), "57 m");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(c.nightVision, c.cow);
    EXPECT_EQ(text_->objective, c.objective);
    EXPECT_FALSE(text_->objectiveRadar);
    // Called directly in place of flying into the area; the text is what matters here, and the
    // trigger has its own test above.
    night_->nextFind();
    EXPECT_EQ(text_->instructions.back(), c.inTheArea);
    world_->destroy(&night_->gameObject());
    world_->destroy(player_);
    steps(1);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// The three capture kinds side by side.

class CaptureKindsTest : public missiontest::MissionWorld {};

TEST_F(CaptureKindsTest, SceneDataSetsTheSharedFieldsOfEachKindAndItsCreationResetsOnlyItsOwnGauge) {
  struct Gauge {
    // Pointers to the static members of one kind. Each class has its own pair, so a controller
    // must not touch the other two.
    float* progress;
    bool* rising;
  };
  struct Case {
    const char* type;  // the name scene data gives the controller
    Gauge gauge;
    // A plain function pointer; the lambdas below capture nothing and so convert to it. Returning
    // the base type lets one loop handle the three kinds.
    CaptureChase& (*make)(qm::GameObject&);
    const char* own;  // a field of that kind only
  };
  const Case cases[] = {
      // the robber chase
      {"ChaseMission",
       {&ChaseMission::chasingProgress, &ChaseMission::isCHASING},
       [](qm::GameObject& o) -> CaptureChase& { return o.addComponent<ChaseMission>(); },
       "siren"},
      // the night search
      {"ChaseMission1",
       {&ChaseMission1::chasingProgress, &ChaseMission1::isCHASING},
       [](qm::GameObject& o) -> CaptureChase& { return o.addComponent<ChaseMission1>(); },
       "spotlighto"},
      // the radar search
      {"RadarMission",
       {&RadarMission::chasingProgress, &RadarMission::isCHASING},
       [](qm::GameObject& o) -> CaptureChase& { return o.addComponent<RadarMission>(); },
       "Radar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Every gauge is made dirty again for each row, so a reset by the wrong class would show as a
    // 0 in place of 55.
    for (const Case& other : cases) {
      *other.gauge.progress = 55.0f;  // left over from earlier chases
      *other.gauge.rising = true;
    }
    qm::GameObject& mission = world_->createObject("Mission");
    mission.setActive(false);
    CaptureChase& controller = c.make(mission);
    // Looked up by the name scene data uses. A renamed or unregistered class fails here and not
    // when a scene is loaded.
    const qm::TypeInfo* info = qm::TypeRegistry::instance().find(c.type);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isInstance(controller));
    // Pairs each registered name with the address of the real member. Comparing addresses catches
    // a field registered under the wrong name, which comparing values could miss when both are
    // zero.
    const std::vector<std::pair<const char*, const void*>> shared = {
        {"audioOk", &controller.audioOk},   {"speedAdd", &controller.speedAdd},
        {"targetUI", &controller.targetUI}, {"capturingText", &controller.capturingText},
        {"gauge", &controller.gauge},       {"capture", &controller.capture},
        {"bodyFix", &controller.bodyFix},   {"mytime", &controller.mytime},
        {"distance", &controller.distance}, {"isFinnished", &controller.isFinnished},
        {"isHide", &controller.isHide},
    };
    for (const auto& [name, member] : shared) {
      const qm::FieldInfo* field = info->findField(name);
      ASSERT_NE(field, nullptr) << name;
      // The cast passes the object as its component base, the form in which the field works out
      // its address.
      EXPECT_EQ(field->address(static_cast<qm::Component*>(&controller)), member) << name;
    }
    EXPECT_NE(info->findField(c.own), nullptr);
    EXPECT_NE(info->findOperation("missionFin"), nullptr);

    // The reset is checked after activation, since an inactive controller has not woken yet.
    mission.setActive(true);
    for (const Case& other : cases) {
      // A row is recognised by its address in the table, so both loops must go over the same array
      // by reference and not over copies.
      const bool mine = &other == &c;
      EXPECT_EQ(*other.gauge.progress, mine ? 0.0f : 55.0f) << other.type;
      EXPECT_EQ(*other.gauge.rising, !mine) << other.type;
    }
    world_->destroy(&mission);
    steps(1);
  }
}

}  // namespace
