// The radar missions: the arrest by contact (its progress, the contact box, the opening sequence, the car getting
// away), the speed camera's flash and its automatic trigger, and the radar search's capture gauge and rating.

#include <gtest/gtest.h>

#include <string>

#include "MissionWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIText.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LensFlare.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/flight/GyroManage.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/types/RadarCollide.h"
#include "game/missions/types/RadarFlash.h"
#include "game/missions/types/RadarMain.h"
#include "game/missions/types/RadarMission.h"
#include "game/vehicles/AIMain.h"
#include "game/vehicles/CarPhysics.h"

namespace {

// The share is contact / 5 s in percent, rounded up: 0.02 s is 0.4 % and gives 1, 4.99 s is 99.8 %
// and gives 100. So 100 can be shown before the whole time has passed.
TEST(RadarArrestTest, TheProgressIsTheCeilingOfTheContactShare) {
  struct Case {
    const char* what;
    float contact;  // s, of TimeToArrest 5
    int percent;
  };
  const Case cases[] = {
      {"2.01 s: 40.2 shows 41", 2.01f, 41},
      {"no contact yet", 0.0f, 0},
      {"one physics step", 0.02f, 1},
      {"half", 2.5f, 50},
      {"just short of the end still shows 100", 4.99f, 100},
      {"the whole time", 5.0f, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RadarMain::arrestPercent(c.contact, 5.0f), c.percent);
  }
}

// The level changes by 10 per second and is clamped to 1 before it scales maxBright. It climbs to
// 1.5 at 0.15 s, then falls: at 0.27 s it is 1.5 - 1.2 = 0.3, so the brightness is 0.3 * 15 = 4.5.
// It reaches 0 at 0.3 s, where the flash ends.
TEST(RadarFlashTest, AFlashRisesForATenthFadesAndEndsAfterThreeTenths) {
  struct Case {
    float t;           // s after the flash started
    float brightness;  // of maxBright 15
    bool running;
  };
  const Case cases[] = {
      {0.05f, 7.5f, true},                         // rising: half-way to full
      {0.10f, 15.0f, true},                        // full brightness
      {0.15f, 15.0f, true},                        // the peak, 1.5, clamped
      {0.22f, 12.0f, true},                        // falling from the peak: 1.5 - 0.7
      {0.27f, 4.5f, true},  {0.31f, 0.0f, false},  // ended
  };
  qm::World world;
  world.time().fixedDeltaTime = 0.02f;
  qm::GameObject& camera = world.createObject("SpeedCamera");
  RadarFlash& flash = camera.addComponent<RadarFlash>();
  qm::GameObject& flare = world.createObject("White");
  flash.white = &flare.addComponent<qm::LensFlare>();
  // One frame passes before the flash, so t counts from activeFlash() and not from the creation of
  // the objects.
  world.frame(0.01f);
  flash.activeFlash();
  float t = 0.0f;
  for (const Case& c : cases) {
    // The half frame of 0.005 s absorbs the rounding of the summed t: for 0.05 s the loop stops
    // after exactly 5 frames. Time only moves forward, so the cases must stay in ascending order.
    while (t + 0.005f < c.t) {
      world.frame(0.01f);
      t += 0.01f;
    }
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(flash.white->brightness, c.brightness, 1e-3f);
    EXPECT_EQ(flash.enableFlash, c.running);
  }
}

// A speed camera at the origin and a car player ("Player" with a CarPhysics and no body: its Speed is set here).
class SpeedCameraWorld : public testing::Test {
 protected:
  void SetUp() override {
    // Config is global, so values left by an earlier test would otherwise leak into this one.
    Config::resetToDefaults();
    world_.time().fixedDeltaTime = 0.02f;
    player_ = &world_.createObject("Player");
    car_ = &player_->addComponent<CarPhysics>();
    flash_ = &world_.createObject("SpeedCamera").addComponent<RadarFlash>();
  }
  void frames(float seconds) {
    // Adding 0.5 rounds to the nearest frame count, as the float division may land just under a
    // whole number: 0.6 s gives 30 frames, not 29.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world_.frame(0.02f);
  }
  qm::World world_;
  qm::GameObject* player_ = nullptr;
  CarPhysics* car_ = nullptr;
  RadarFlash* flash_ = nullptr;
};

// The distance is the sum |dx| + |dz|: 50 + 20 = 70 m flashes and 50 + 35 = 85 m does not, so the
// limit is pinned only to between those two. The speed must be above 32 m/s, not equal to it.
TEST_F(SpeedCameraWorld, ACarPassingFastAndNearIsFlashed) {
  struct Case {
    const char* what;
    float speed;     // m/s
    qm::Vec3 where;  // m from the camera
    bool quality;    // a quality refresh frame
    bool flashed;
  };
  const Case cases[] = {
      {"fast, 70 m away (|dx| + |dz|)", 40.0f, {50, 0, 20}, false, true},
      {"fast, high above: heights do not count", 40.0f, {50, 200, 20}, false, true},
      {"at exactly 32 m/s", 32.0f, {10, 0, 0}, false, false},
      {"fast, 85 m away", 40.0f, {50, 0, 35}, false, false},
      {"fast and near in a quality refresh frame", 40.0f, {10, 0, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases run only 0.04 s apart on one camera. The old time lifts the 6 s pause between
    // automatic flashes, and clearing enableFlash drops a flash still running from the case
    // before.
    flash_->lastTimeFlash = -1000.0f;
    flash_->enableFlash = false;
    car_->Speed = c.speed;
    player_->transform().setPosition(c.where);
    Config::refreshObjectQuality = c.quality;
    frames(0.04f);
    EXPECT_EQ(flash_->enableFlash, c.flashed);
  }
}

// The car stays fast and near all the time, so only the 6 s pause holds the second flash back.
// After 5.5 s at most 5.54 s have passed since the first one; the last 0.6 s carry the clock past
// 6 s, and the new flash must come within 0.1 s of that.
TEST_F(SpeedCameraWorld, TheAutomaticFlashDoesNotRepeatWithinSixSeconds) {
  car_->Speed = 40.0f;
  player_->transform().setPosition({10, 0, 0});
  frames(0.04f);
  ASSERT_TRUE(flash_->enableFlash);
  const float first = flash_->lastTimeFlash;
  frames(5.5f);
  EXPECT_EQ(flash_->lastTimeFlash, first) << "flashed again within 6 s";
  EXPECT_FALSE(flash_->enableFlash);
  frames(0.6f);
  EXPECT_GE(flash_->lastTimeFlash, first + 6.0f);
  EXPECT_LT(flash_->lastTimeFlash, first + 6.1f);
}

// The arrest in the missions' world: the helicopter standing on a car's contact box (a static box on the vehicles'
// layer standing in for the car), the controller on "Mission", its speed camera and the helicopter's light bar.
class ArrestWorld : public missiontest::MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    // A fatal failure in the base SetUp() does not stop this function, so it must check before it
    // touches world_.
    if (HasFatalFailure()) return;
    Config::currentMISSION = OneMission{};
    Config::currentMISSION.Id = 132;
    Config::currentMISSION.Type = Config::typeRadar;
    Config::currentMISSION.star3 = 2.0f;
    Config::currentMISSION.star2 = 1.0f;
    Config::Step = Config::stepInGame;
    slab(0.0f);
    qm::GameObject& box = world_->createObject("ContactBox");
    box.setLayer(layer::kVehicles);
    box.transform().setPosition({0, 1, 0});
    // A solid box, not a trigger, so the helicopter can stand on it. It is 2 m high around y = 1,
    // which puts its top at 2 m, and it reaches 3 m from the origin along x and z.
    volume(box, {6, 2, 6}, false);
    collide_ = &box.addComponent<RadarCollide>();
    qm::GameObject& camera = world_->createObject("SpeedCamera");
    flash_ = &camera.addComponent<RadarFlash>();
    qm::GameObject& m = world_->createObject("Mission");
    // Kept inactive until startMission(), so the controller finds its fields set and a test can
    // still move the helicopter or add a car first.
    m.setActive(false);
    arrest_ = &m.addComponent<RadarMain>();
    arrest_->myRadar = flash_;
    progress_ = &world_->createObject("Progress").addComponent<qm::UIText>();
    arrest_->progressText = progress_;
    m.addComponent<qm::AudioSource>().playOnAwake = false;
    heli_ = &spawnHeli({0, 2.4f, 0});
  }
  void startMission() { arrest_->gameObject().setActive(true); }
  /// Whole seconds standing on the box, then lifted off it for `away` s.
  void standThenLeave(float on, float away) {
    teleport({0, 2.4f, 0});
    seconds(on);
    // At x = 40 the helicopter is 37 m beyond the edge of the box, so the contact is surely
    // broken.
    teleport({40, 2.0f, 0});
    seconds(away);
  }

  RadarCollide* collide_ = nullptr;
  RadarFlash* flash_ = nullptr;
  RadarMain* arrest_ = nullptr;
  qm::UIText* progress_ = nullptr;
};

// The helicopter stands on the box from the start, but the roughly 3 s run here stay below the 5 s
// that would make the arrest and end the mission.
TEST_F(ArrestWorld, OpensWithTheFlashThenTheLightsAndSiren) {
  startMission();
  steps(1);
  EXPECT_EQ(text_->objective, "Chase and collide the car\nto arrest it");
  EXPECT_TRUE(text_->objectiveRadar);
  GyroManage* gyro = heli_->gameObject().getComponent<GyroManage>();
  ASSERT_NE(gyro, nullptr);
  seconds(1.9f);
  EXPECT_FALSE(flash_->enableFlash) << "flashed before 2 s";
  // The first step and 1.9 s stay just short of 2 s; 0.14 s more pass it, and the check still
  // falls inside the 0.3 s the flash lasts.
  seconds(0.14f);
  EXPECT_TRUE(flash_->enableFlash) << "the speed camera flashes at 2 s";
  EXPECT_FALSE(gyro->isActive);
  seconds(1.0f);
  EXPECT_TRUE(gyro->isActive) << "lights and siren 1 s after the flash";
  // The light bar belongs to the helicopter, which outlives the mission, so removing the
  // controller has to switch it off.
  world_->destroy(&arrest_->gameObject());
  steps(1);
  EXPECT_FALSE(gyro->isActive) << "left on in free flight after the mission";
}

// Contact is summed over three visits of 2, 2 and 1.5 s. The first two give about 4 s, too little
// for the arrest; the third brings 5.5 s on offer, which leaves about half a second for settling
// on the box.
TEST_F(ArrestWorld, ContactTimeAddsUpInPiecesUntilTheArrest) {
  // The helicopter is spawned on the box, so it has to leave before the start or contact would
  // count at once.
  teleport({40, 2.0f, 0});
  startMission();
  seconds(0.5f);
  EXPECT_FALSE(progress_->gameObject().activeSelf()) << "the progress shows before any contact";
  EXPECT_EQ(arrest_->timeArrest, 0.0f) << "counted without contact";
  standThenLeave(2.0f, 1.0f);
  const float afterFirst = arrest_->timeArrest;
  EXPECT_GT(afterFirst, 1.8f);
  EXPECT_LT(afterFirst, 2.1f);
  EXPECT_EQ(Config::currentScore2, static_cast<float>(RadarMain::arrestPercent(afterFirst, 5.0f)))
      << "the progress is kept when the touch breaks";
  EXPECT_EQ(flow_->count("WinMission"), 0);
  EXPECT_EQ(progress_->text, "ARREST " + std::to_string(RadarMain::arrestPercent(afterFirst, 5.0f)) + " %");
  EXPECT_TRUE(progress_->gameObject().activeSelf());
  standThenLeave(2.0f, 0.5f);
  EXPECT_EQ(flow_->count("WinMission"), 0) << "arrested before 5 s of contact";
  standThenLeave(1.5f, 0.5f);
  EXPECT_EQ(flow_->count("WinMission"), 1);
  EXPECT_TRUE(arrest_->isFinnished);
  EXPECT_GE(Config::currentScore2, 100.0f);
  // The shown progress is rounded up: past 99 % (4.95 s) it reads 100 and the car is arrested.
  EXPECT_GT(arrest_->timeArrest, 4.95f);
  EXPECT_LE(arrest_->timeArrest, 5.0f);
  // More contact after the arrest must not report a second win.
  standThenLeave(1.0f, 0.0f);
  EXPECT_EQ(flow_->count("WinMission"), 1) << "won twice";
}

TEST_F(ArrestWorld, ContactCountsOnlyWhileTheControlsAreLive) {
  startMission();
  steps(1);
  Config::Step = Config::stepFinFailed;
  const float before = arrest_->timeArrest;
  seconds(1.0f);
  EXPECT_EQ(arrest_->timeArrest, before) << "counted behind the lost screen";
  // This step counts contact as well, so the rule is wider than stepInGame alone. The 0.9 s leaves
  // a margin of 0.1 s on the second that is run.
  Config::Step = Config::stepInGameButNotReady;
  seconds(1.0f);
  EXPECT_GT(arrest_->timeArrest, before + 0.9f);
}

// Here a higher score is better: currentScore counts the pickups, and reaching star2 (1) or star3
// (2) gives 2 or 3 stars. No pickup still gives 1 star, and a third adds nothing.
TEST_F(ArrestWorld, StarsCountThePickupsTaken) {
  struct Case {
    int pickups;
    int stars;  // star3 2, star2 1
  };
  const Case cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}};
  startMission();
  steps(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pickups);
    Config::currentScore = 0.0f;
    for (int i = 0; i < c.pickups; ++i) arrest_->getStar();
    // All cases share one controller, so the finished mark is cleared to let MissionOK() rate each
    // of them afresh.
    arrest_->isFinnished = false;
    arrest_->MissionOK();
    EXPECT_EQ(Config::winNbStar, c.stars);
  }
}

TEST_F(ArrestWorld, TheCarGettingAwayLosesWithTheReason) {
  qm::GameObject& car = world_->createObject("Car");
  AIMain& driver = car.addComponent<AIMain>();
  // Set before the start, while the controller is still inactive.
  arrest_->myAICar = &driver;
  startMission();
  steps(2);
  EXPECT_EQ(flow_->count("LostMission"), 0);
  driver.isFinnish = true;  // its route's end
  steps(1);
  EXPECT_EQ(flow_->count("LostMission"), 1);
  EXPECT_EQ(writer_->failedExplication, "Criminal got away!");
  // isFinnish stays true during these steps, yet the loss must be reported only once.
  steps(3);
  EXPECT_EQ(flow_->count("LostMission"), 1);
}

// The radar search: "Main Camera" moved by hand towards the robber's "Beacon".
class SearchWorld : public missiontest::MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    if (HasFatalFailure()) return;
    Config::currentMISSION = OneMission{};
    Config::currentMISSION.Id = 133;
    Config::currentMISSION.Type = Config::typeRadar;
    // The score is a time here, so lower is better: up to 40 s gives 3 stars, up to 50 s gives 2.
    Config::currentMISSION.star3 = 40.0f;
    Config::currentMISSION.star2 = 50.0f;
    Config::Step = Config::stepInGame;
    camera_ = world_->find("Main Camera");
    beacon_ = &world_->createObject("Beacon");
    beacon_->transform().setPosition({0, 0, 100});
    radar_ = &world_->createObject("Radar");
    qm::GameObject& m = world_->createObject("Mission");
    m.setActive(false);
    search_ = &m.addComponent<RadarMission>();
    search_->minDistance = 20.0f;
    // Percent per second: in range the gauge needs 100 / 10 = 10 s to fill.
    search_->speedAdd = 10.0f;
    search_->Radar = radar_;
    label_ = &world_->createObject("CapturingText");
    search_->capturingText = label_;
    search_->gauge = &world_->createObject("GaugeFill").addComponent<qm::UIImage>();
    // Activated last, once the fields are set; unlike the arrest, the search is already active
    // when a test body begins.
    m.setActive(true);
  }
  // 10 m from the beacon at z = 100, inside minDistance 20; far() is 100 m away.
  void near() { camera_->transform().setPosition({0, 0, 90}); }
  void far() { camera_->transform().setPosition({0, 0, 0}); }

  qm::GameObject* camera_ = nullptr;
  qm::GameObject* beacon_ = nullptr;
  qm::GameObject* radar_ = nullptr;
  qm::GameObject* label_ = nullptr;
  RadarMission* search_ = nullptr;
};

TEST_F(SearchWorld, TheGaugeFillsInRangeAndDrainsTwiceAsFastOutOfIt) {
  far();
  steps(1);
  EXPECT_EQ(text_->objective, "Find the robber !");
  EXPECT_FALSE(text_->objectiveRadar);
  EXPECT_TRUE(radar_->activeSelf());
  near();
  seconds(3.0f);
  EXPECT_NEAR(RadarMission::chasingProgress, 30.0f, 0.3f);
  EXPECT_TRUE(RadarMission::isCHASING);
  EXPECT_TRUE(label_->activeSelf()) << "the capturing label shows in range";
  EXPECT_NEAR(search_->gauge->fillAmount, 0.3f, 0.005f);
  far();
  seconds(1.0f);
  EXPECT_NEAR(RadarMission::chasingProgress, 10.0f, 0.5f);
  EXPECT_FALSE(RadarMission::isCHASING);
  EXPECT_FALSE(label_->activeSelf());
  EXPECT_NEAR(search_->gauge->fillAmount, RadarMission::chasingProgress / 100.0f, 1e-4f);
  seconds(2.0f);
  EXPECT_EQ(RadarMission::chasingProgress, 0.0f) << "drained below empty";
  EXPECT_EQ(flow_->count("WinMission"), 0);
  near();
  seconds(10.2f);
  EXPECT_EQ(flow_->count("WinMission"), 1);
  EXPECT_FALSE(radar_->activeSelf()) << "the radar stays up after the capture";
  EXPECT_EQ(Config::winScore, std::to_string(static_cast<int>(Config::currentScore)));
  EXPECT_EQ(Config::winNbStar, 3);
  // Staying in range with the capture done must not win again.
  seconds(1.0f);
  EXPECT_EQ(flow_->count("WinMission"), 1);
}

// The time is cut to whole seconds before it is compared: 40.9 becomes 40 and still earns 3 stars,
// 50.99 becomes 50 and earns 2.
TEST_F(SearchWorld, TheCaptureTimeInWholeSecondsSetsTheStars) {
  struct Case {
    float time;  // s; star3 40, star2 50
    int stars;
    const char* shown;
  };
  const Case cases[] = {
      {40.9f, 3, "40"},  // 40 is compared
      {41.0f, 2, "41"},
      {50.99f, 2, "50"},
      {51.0f, 1, "51"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Config::currentScore = c.time;
    search_->missionFin();
    EXPECT_EQ(Config::winNbStar, c.stars);
    EXPECT_EQ(Config::winScore, c.shown);
  }
  EXPECT_EQ(flow_->count("LostMission"), 0);
  // A time of 0 counts as a failed search, not as the fastest capture.
  Config::currentScore = 0.0f;
  search_->missionFin();
  EXPECT_EQ(flow_->count("LostMission"), 1);
  EXPECT_EQ(writer_->failedExplication, "robber are escaped...");
}

TEST_F(SearchWorld, ThePausedOrLostGameHidesTheRadar) {
  // Out of range the gauge cannot fill, so a capture, which hides the radar too, cannot be what
  // the checks see.
  far();
  steps(1);
  world_->time().timeScale = 0.0f;
  // The controller has to react even with time stopped, since the radar must go during the pause
  // itself.
  steps(1);
  EXPECT_FALSE(radar_->activeSelf());
  world_->time().timeScale = 1.0f;
  steps(1);
  EXPECT_TRUE(radar_->activeSelf());
  Config::Step = Config::stepFinFailed;
  steps(1);
  EXPECT_FALSE(radar_->activeSelf());
}

// The gauge and its chasing flag are static, so a new mission would otherwise begin with the
// progress of the last one. No step runs between adding the component and the checks: the reset
// must happen as it is added.
TEST_F(SearchWorld, ANewControllerResetsTheSharedGauge) {
  near();
  seconds(1.0f);
  ASSERT_GT(RadarMission::chasingProgress, 0.0f);
  qm::GameObject& other = world_->createObject("Other");
  other.addComponent<RadarMission>();
  EXPECT_EQ(RadarMission::chasingProgress, 0.0f);
  EXPECT_FALSE(RadarMission::isCHASING);
}

}  // namespace
