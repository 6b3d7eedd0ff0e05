// The gangster chases: each vehicle resolved once (knocked out or escaped) and only while flying, the end when all
// are resolved (lost, won at once, or the pad armed), the text variants, a rocket bursting a getaway car, and the
// obstacles the cars knock aside with their sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../vehicles/CheckpointRoute.h"
#include "MissionWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/flight/Aimant.h"
#include "game/flight/CanMagnet.h"
#include "game/flight/Rocket.h"
#include "game/flight/WeaponSystem.h"
#include "game/missions/MissionText.h"
#include "game/missions/OneMission.h"
#include "game/missions/types/DumpAway.h"
#include "game/missions/types/DumpSFX.h"
#include "game/missions/types/NoEscapeMagnet.h"
#include "game/missions/types/NoEscapeOne.h"
#include "game/missions/types/NoEscapeRocket.h"
#include "game/missions/types/NoescapeMain.h"
#include "game/vehicles/AIChecks.h"
#include "game/vehicles/AIMain.h"
#include "game/vehicles/LigtoFastTraffic.h"

namespace {

// Plays the three gangster controllers, which share the base NoEscapeMission, and the vehicle
// parts that report to them. A knock-out arrives through isOUT() and an escape through finishOK();
// Config::currentScore counts the knock-outs and Config::currentScore2 the resolved vehicles, and
// the mission ends when the latter reaches opt2. Some tests send these reports by hand, others let
// a driver, a rocket or the magnet cause them. SetUp writes the mission before controller() builds
// and starts one, and the cars are added after that. The last two tests cover the obstacles and
// their sound without a controller.
enum class Kind { Rocket, Magnet, Plain };

class GangsterMissionsTest : public missiontest::MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    Config::currentMISSION = OneMission{};
    Config::currentMISSION.Id = 17;
    Config::currentMISSION.Type = Config::typeNoEscapeRocket;
    // opt2 is the number of gangsters to resolve, while star3 and star2 count knock-outs: with
    // three cars, 3 out give three stars, 2 give two, 1 gives one and 0 loses.
    Config::currentMISSION.opt2 = 3.0f;
    Config::currentMISSION.star3 = 3.0f;
    Config::currentMISSION.star2 = 2.0f;
    Config::Step = Config::stepInGame;
    // A static flag shared by the whole program. The obstacles read it when they start, so it must
    // be set before they are built.
    LigtoFastTraffic::inMission = true;
  }
  void TearDown() override {
    // Being static, the flag would otherwise carry over into later tests in the same run.
    LigtoFastTraffic::inMission = false;
    MissionWorld::TearDown();
  }

  /// The controller of `kind` on "Mission" (the magnet's pad "EndMissionCopter" beside it), started.
  NoEscapeMission& controller(Kind kind) {
    // The pad is built for each kind, not just the magnet, so the tests can also check that the
    // other kinds leave it unarmed. It exists before the step that starts the controller.
    qm::GameObject& pad = world_->createObject("EndMissionCopter");
    padBlinker_ = &pad.addComponent<missiontest::BlinkerFake>();
    qm::GameObject& mission = world_->createObject("Mission");
    mission.addComponent<qm::AudioSource>().playOnAwake = false;
    NoEscapeMission* c = nullptr;
    // The mission type is set before the component is added, so the controller never wakes under
    // the type of another kind.
    switch (kind) {
      case Kind::Rocket:
        Config::currentMISSION.Type = Config::typeNoEscapeRocket;
        c = &mission.addComponent<NoEscapeRocket>();
        break;
      case Kind::Magnet:
        Config::currentMISSION.Type = Config::typeNoEscapeMagnet;
        c = &mission.addComponent<NoEscapeMagnet>();
        break;
      case Kind::Plain:
        Config::currentMISSION.Type = Config::typeNoEscape;
        c = &mission.addComponent<NoescapeMain>();
        break;
    }
    // This step starts the controller, which clears the scores. A test that wants its own starting
    // scores must write them after this call.
    steps(1);
    return *c;
  }

  /// A chain of checkpoint groups, one point each, through `points`.
  AIChecks& route(const std::vector<qm::Vec3>& points) { return vehicletest::checkpointRoute(*world_, points); }

  /// A getaway car of the template `name` at `at` facing +z, driving from `first`.
  AIMain& gangster(const qm::Vec3& at, AIChecks* first, const std::string& name = "GangsterCar") {
    auto& driver = vehicletest::vehicleFromTemplate<AIMain>(*world_, name, at);
    // The route has to be assigned before the next step, when the driver starts.
    driver.firstCheck = first;
    return driver;
  }

  /// A rocket 20 m south of `at` (and as high), flying north at it.
  qm::Ref<qm::GameObject> fireAt(const qm::Vec3& at) {
    qm::GameObject* model = world_->loadTemplate("Helicopters/Parts/Rocket");
    qm::GameObject& r = world_->instantiate(*model, at - qm::Vec3(0.0f, 0.0f, 20.0f), qm::Quat::identity());
    r.getComponent<Rocket>()->SetInit(20.0f);
    // The caller gets a reference that turns empty when the rocket is destroyed, which is how a
    // test sees that it exploded.
    return qm::Ref<qm::GameObject>(&r);
  }

  // Null until controller() is called, and valid only while that pad lives: a test that destroys
  // the pad must call controller() again before using it.
  missiontest::BlinkerFake* padBlinker_ = nullptr;
};

// One report from a gangster's driver.
enum class Report { Out, Escaped };

// Both reports resolve one vehicle; only the first also adds to the knock-outs.
void report(NoEscapeMission& c, Report r) {
  if (r == Report::Out)
    c.isOUT(true);
  else
    c.finishOK();
}

TEST_F(GangsterMissionsTest, TheEndComesWithTheLastGangsterResolved) {
  englishTexts();
  struct Row {
    const char* what;
    std::vector<Report> reports;
    int stars;  // 0: lost
  };
  const Row rows[] = {
      {"two out, one escaped", {Report::Out, Report::Escaped, Report::Out}, 2},
      {"all three out", {Report::Out, Report::Out, Report::Out}, 3},
      {"one out, the last two escaped", {Report::Out, Report::Escaped, Report::Escaped}, 1},
      {"all three escaped", {Report::Escaped, Report::Escaped, Report::Escaped}, 0},
  };
  // The expected reason for a loss differs by kind: two look it up by a text key, and the null
  // entry marks the one with a fixed English sentence.
  struct Ending {
    Kind kind;
    const char* lostReason;
  };
  const Ending endings[] = {
      {Kind::Rocket, "msg_opponents_escape"},
      {Kind::Magnet, "opponents_escape"},
      {Kind::Plain, nullptr},  // its reason is English text of its own
  };
  for (const Ending& e : endings)
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.what) + " / kind " + std::to_string(static_cast<int>(e.kind)));
      flow_->calls.clear();
      writer_->failedExplication.clear();
      // A fresh controller for each row starts again from zero. Without that, the resolved count
      // below would read 6 in the second row instead of 3.
      NoEscapeMission& c = controller(e.kind);
      // The checks come before each report, so the last pass proves that two of three resolved
      // vehicles do not end the mission.
      for (std::size_t i = 0; i < r.reports.size(); ++i) {
        EXPECT_TRUE(flow_->calls.empty()) << "nothing ends before the last gangster";
        EXPECT_FALSE(padBlinker_->on);
        report(c, r.reports[i]);
      }
      // Escaped vehicles count as resolved too, so this is 3 whatever the mix of reports.
      EXPECT_EQ(Config::currentScore2, 3.0f);
      if (r.stars == 0) {
        EXPECT_EQ(flow_->calls, std::vector<std::string>{"LostMission"});
        EXPECT_EQ(writer_->failedExplication,
                  e.lostReason ? missionText(e.lostReason) : std::string("All opponents are escaped..."));
        EXPECT_FALSE(padBlinker_->on);
      } else {
        EXPECT_EQ(Config::winNbStar, r.stars);
        // The score text is the plain whole number of knock-outs, for example 2 without decimals.
        EXPECT_EQ(Config::winScore, std::to_string(static_cast<int>(Config::currentScore)));
        // The magnet kind does not win at once: it points the player to the pad and arms it, so no
        // call to the flow is expected yet.
        if (e.kind == Kind::Magnet) {
          EXPECT_TRUE(flow_->calls.empty()) << "the magnet kind wins on its pad";
          EXPECT_TRUE(padBlinker_->on);
          EXPECT_EQ(text_->objective, missionText("msg_land_pad"));
          EXPECT_EQ(text_->objectiveColor, 2);
          EXPECT_EQ(text_->radar, world_->find("EndMissionCopter"));
        } else {
          EXPECT_EQ(flow_->calls, std::vector<std::string>{"WinMission"});
        }
      }
      // The mission and the pad are found by name, so the old pair must be gone before the next
      // row builds objects with the same names.
      world_->destroy(&c.gameObject());
      world_->destroy(&padBlinker_->gameObject());
      steps(1);
    }
}

TEST_F(GangsterMissionsTest, ReportsCountOnlyWhileFlying) {
  struct Row {
    const char* what;
    int step;
    bool counts;
  };
  const Row rows[] = {
      {"flying", Config::stepInGame, true},
      {"before the first stick input", Config::stepInGameButNotReady, false},
      {"paused", Config::stepPause, false},
      {"behind the win screen", Config::stepWinMission, false},
      {"behind the lost screen", Config::stepFinFailed, false},
  };
  NoEscapeMission& c = controller(Kind::Rocket);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // One controller serves the whole table, so both counts are zeroed by hand before each row.
    Config::currentScore = 0.0f;
    Config::currentScore2 = 0.0f;
    Config::Step = r.step;
    // The pair of reports gives 1 knock-out and 2 resolved when it counts. That is one short of
    // opt2, so the flying row does not end the mission and the flow stays empty.
    c.isOUT(true);
    c.finishOK();
    EXPECT_EQ(Config::currentScore, r.counts ? 1.0f : 0.0f);
    EXPECT_EQ(Config::currentScore2, r.counts ? 2.0f : 0.0f);
  }
  EXPECT_TRUE(flow_->calls.empty());
}

// SingleMode decides first: without it the two flags are ignored and the bridge texts show. With
// it, isTank takes precedence over isTruck, and with neither flag no text is shown.
TEST_F(GangsterMissionsTest, TheRocketKindsTextsByItsVariant) {
  struct Row {
    const char* what;
    bool single, truck, tank;
    const char* objective;  // nullptr: no text at all
    int instruction;
  };
  const Row rows[] = {
      {"the bridge", false, false, false, "msg_push_bridge", 0},
      {"the bridge, flags ignored without SingleMode", false, true, true, "msg_push_bridge", 0},
      {"the convoy", true, true, false, "msg_destroy_convoy", 1},
      {"the army vehicles", true, false, true, "msg_destroy_vehicles", 2},
      {"both flags: the tank texts", true, true, true, "msg_destroy_vehicles", 2},
      {"SingleMode alone", true, false, false, nullptr, -1},
  };
  englishTexts();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    text_->lines.clear();
    text_->instructions.clear();
    // Static, so it keeps the value of the previous row. Resetting it shows that the true read
    // below was set by this row's controller.
    NoEscapeRocket::single = false;
    qm::GameObject& mission = world_->createObject("Mission");
    // Kept inactive while the variant flags are filled in, because the component would otherwise
    // wake with their defaults.
    mission.setActive(false);
    auto& c = mission.addComponent<NoEscapeRocket>();
    c.SingleMode = r.single;
    c.isTruck = r.truck;
    c.isTank = r.tank;
    mission.setActive(true);
    // Written after the object woke and before its first step, so the zero below shows that the
    // step itself clears the score, not just the waking.
    Config::currentScore = 5.0f;
    steps(1);
    EXPECT_EQ(NoEscapeRocket::single, r.single);
    EXPECT_EQ(Config::currentScore, 0.0f) << "cleared again when first active";
    if (!r.objective) {
      EXPECT_TRUE(text_->lines.empty());
      EXPECT_TRUE(text_->instructions.empty());
    } else {
      ASSERT_EQ(text_->lines.size(), 1u);
      EXPECT_EQ(text_->lines[0].text, missionText(r.objective));
      EXPECT_EQ(text_->lines[0].color, 0);
      EXPECT_FALSE(text_->lines[0].radar);
      EXPECT_EQ(text_->instructions,
                std::vector<std::string>{missionArrayText("level_help_message_rockets", r.instruction)});
    }
    world_->destroy(&mission);
    steps(1);
  }
}

TEST_F(GangsterMissionsTest, TheRocketsHomeOnTheGangsterNearestAheadOfTheNose) {
  struct Car {
    // The offset is relative to the helicopter. Both it and the cars are raised by the same 50 m
    // below, so the table's heights are real differences.
    qm::Vec3 at;  // m, the helicopter at the origin with its nose north (+z)
    bool done;    // knocked out or away
  };
  struct Row {
    const char* what;
    std::vector<Car> cars;
    int homedOn;  // index into cars, -1: no homing
  };
  // Being nearest is not enough: a car 20 m behind loses to one 120 m ahead. The car at (60, 0,
  // 20) lies about 72 degrees off the nose and is ignored, while the one 40 m lower at 100 m is
  // about 22 degrees off and is still chosen.
  const Row rows[] = {
      {"the nearer of two ahead", {{{0, 0, 90}, false}, {{10, 0, 40}, false}}, 1},
      {"one behind, one ahead", {{{0, 0, -20}, false}, {{0, 0, 120}, false}}, 1},
      {"only off to the side, outside the cone", {{{60, 0, 20}, false}}, -1},
      {"beyond the range", {{{0, 0, NoEscapeRocket::kHomingRange + 5.0f}, false}}, -1},
      {"the nearest is already out: the next", {{{0, 0, 30}, true}, {{0, 0, 60}, false}}, 1},
      {"ahead and below (the helicopter hovers high)", {{{0, -40, 100}, false}}, 0},
  };
  // The cast holds because controller() adds a NoEscapeRocket for this kind.
  auto& c = static_cast<NoEscapeRocket&>(controller(Kind::Rocket));
  qm::GameObject& pod = world_->createObject("Pod");
  // The controller hands its choice to this weapon system through currentTarget, which the test
  // reads instead of firing a rocket.
  c.myRockets = &pod.addComponent<WeaponSystem>();
  world_->createObject("Player").transform().setPosition(qm::Vec3(0.0f, 50.0f, 0.0f));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<qm::GameObject*> cars;
    for (const Car& car : r.cars) {
      qm::GameObject& o = world_->createObject("Gangster");
      o.transform().setPosition(car.at + qm::Vec3(0.0f, 50.0f, 0.0f));
      AIMain& driver = o.addComponent<AIMain>();
      o.addComponent<NoEscapeOne>().myAi = &driver;
      cars.push_back(&o);
    }
    // The cars get one step to start before their done flags are set; the second step lets the
    // controller choose again with those flags in place.
    steps(1);
    for (std::size_t i = 0; i < r.cars.size(); ++i) cars[i]->getComponent<AIMain>()->isFinnish = r.cars[i].done;
    steps(1);
    EXPECT_EQ(c.myRockets->currentTarget.get(), r.homedOn < 0 ? nullptr : cars[static_cast<std::size_t>(r.homedOn)]);
    // A car left over from this row could be chosen as the target of the next one.
    for (qm::GameObject* o : cars) world_->destroy(o);
    steps(1);
  }
}

// Only the value 1 selects the crash text; both 0 and 2 fall back to the bridge.
TEST_F(GangsterMissionsTest, ThePlainKindsObjectiveByOpt3) {
  struct Row {
    float opt3;
    const char* objective;
  };
  const Row rows[] = {
      {1.0f, "Crash all the gangsters !"},
      {0.0f, "Push the opponents off the bridge !"},
      {2.0f, "Push the opponents off the bridge !"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.opt3);
    // Set before the controller is built, since its text is chosen as it starts.
    Config::currentMISSION.opt3 = r.opt3;
    qm::GameObject& mission = world_->createObject("Mission");
    mission.addComponent<NoescapeMain>();
    steps(1);
    EXPECT_EQ(text_->objective, r.objective);
    world_->destroy(&mission);
    steps(1);
  }
}

TEST_F(GangsterMissionsTest, NothingIsCountedTwiceWhenACarIsDestroyedEscapesAndIsRemovedInTheSameFrames) {
  // Each car stands at its only checkpoint group, so its next update finishes it (escaped) unless it is out first.
  struct Row {
    const char* what;
    bool destroyFirst;  // knocked out before its driver's update, else after it
    bool hitTwice;      // a second knock-out in the same frame (a rocket and the water)
    Report counted;
  };
  const Row rows[] = {
      {"out, then at the end of its course, then removed", true, false, Report::Out},
      {"out twice in a frame, then removed", true, true, Report::Out},
      {"at the end of its course, then out, then removed", false, false, Report::Escaped},
      {"at the end, out twice, removed", false, true, Report::Escaped},
  };
  slab(0.0f, 1000.0f);
  NoEscapeMission& c = controller(Kind::Rocket);
  // Four rows resolve one vehicle each, so the count reaches 4 of 5 and the mission stays open,
  // with reports still accepted.
  Config::currentMISSION.opt2 = 5.0f;  // the mission keeps running through every row
  float x = 0.0f;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The counts keep growing from row to row, so each row is compared with its own starting
    // values.
    const float out = Config::currentScore, resolved = Config::currentScore2;
    // x grows before it is used, which puts the cars at 20, 40, 60 and 80 m, clear of one another.
    const qm::Vec3 at(x += 20.0f, 0.6f, 0.0f);
    AIMain& driver = gangster(at, &route({at}));
    // One step outside flight starts the driver without letting it finish the course. Otherwise
    // the car, already standing at its only checkpoint, would have escaped before a row could
    // knock it out first.
    Config::Step = Config::stepInGameButNotReady;  // started, not yet driving
    steps(1);
    Config::Step = Config::stepInGame;
    const qm::Ref<qm::GameObject> car(&driver.gameObject());
    if (r.destroyFirst) {
      driver.CarDestroy();
      if (r.hitTwice) driver.CarDestroy();
      // This step brings the knocked-out car to the end of its course, which must not add an
      // escape to the knock-out.
      steps(1);
    } else {
      // Here the step comes first, so the car escapes. The knock-outs after it must change neither
      // count.
      steps(1);
      driver.CarDestroy();
      if (r.hitTwice) driver.CarDestroy();
    }
    // Removing the car must not be reported as another escape or knock-out either; the two steps
    // after it give a late report time to show.
    world_->destroy(car.get());
    steps(2);
    EXPECT_FALSE(car) << "removed";
    EXPECT_EQ(Config::currentScore2, resolved + 1.0f) << "resolved once";
    EXPECT_EQ(Config::currentScore, out + (r.counted == Report::Out ? 1.0f : 0.0f));
  }
  EXPECT_EQ(c.gameObject().name(), "Mission");
  EXPECT_TRUE(flow_->calls.empty()) << "four of five resolved";
}

TEST_F(GangsterMissionsTest, ARocketBurstsAGetawayCarOffTheRoadOnce) {
  slab(0.0f, 1000.0f);
  NoEscapeMission& c = controller(Kind::Rocket);
  const qm::Vec3 at(0.0f, 0.6f, 0.0f);
  // The checkpoints are hundreds of metres away so that the car cannot reach the end of its course
  // and count as escaped during the test.
  AIMain& driver = gangster(at, &route({{0, 0, 300}, {0, 0, 600}}));
  seconds(1.0f);
  NoEscapeOne* one = driver.gameObject().getComponent<NoEscapeOne>();
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->myAi.get(), &driver);
  // The aim is 0.6 m above the car's origin, so that the level flight meets the body and not the
  // ground.
  const qm::Vec3 aim = driver.transform().position() + qm::Vec3(0.0f, 0.6f, 0.0f);
  const qm::Ref<qm::GameObject> rocket = fireAt(aim);
  const qm::Body* body = driver.gameObject().getComponent<qm::Body>();
  float fastest = 0.0f;
  for (int i = 0; i < 50; ++i) {
    steps(1);
    // The largest upward speed is kept because gravity soon takes the kick away; the speed after
    // the loop could already be zero or downward.
    fastest = std::max(fastest, body->velocity().y);
  }
  EXPECT_FALSE(rocket) << "the rocket exploded on the car";
  EXPECT_TRUE(one->isDead);
  EXPECT_TRUE(driver.inOUT);
  // Half of the kick is enough to pass, as the speed is sampled only after a step, when it may
  // have fallen below the full value.
  EXPECT_GT(fastest, 0.5f * NoEscapeOne::kKickUp) << "thrown up";
  EXPECT_EQ(Config::currentScore, 1.0f);
  EXPECT_EQ(Config::currentScore2, 1.0f);

  // Fired at where the wreck lies now, since the first hit has thrown it off its old place.
  const qm::Ref<qm::GameObject> second = fireAt(driver.transform().position() + qm::Vec3(0.0f, 0.6f, 0.0f));
  seconds(2.0f);
  EXPECT_EQ(Config::currentScore, 1.0f) << "a wreck is not knocked out again";
  EXPECT_EQ(Config::currentScore2, 1.0f);
  EXPECT_EQ(&c, world_->findOptionalComponent<NoEscapeMission>("Mission"));
}

TEST_F(GangsterMissionsTest, TheMagnetKnocksOutTheCarItGrabsOnce) {
  slab(0.0f, 1000.0f);
  // With two vehicles to resolve, the one grabbed here leaves the mission open, so neither a win
  // nor an armed pad may follow.
  Config::currentMISSION.opt2 = 2.0f;
  controller(Kind::Magnet);
  // This template is the one that carries CanMagnet. The far checkpoints keep the car from
  // escaping while it is handled.
  AIMain& driver = gangster(qm::Vec3(0.0f, 0.6f, 0.0f), &route({{0, 0, 300}, {0, 0, 600}}), "GangsterCarMagnet");
  seconds(0.5f);
  CanMagnet* can = driver.gameObject().getComponent<CanMagnet>();
  ASSERT_NE(can, nullptr);
  EXPECT_EQ(can->myAi.get(), &driver) << "its driver found beside it";
  const qm::Ref<qm::GameObject> car(&driver.gameObject());

  qm::GameObject& head = world_->createObject("Head");
  head.transform().setPosition(qm::Vec3(0.0f, 30.0f, 0.0f));
  // Kinematic, so the weight of the carried car cannot pull the head down.
  head.addComponent<qm::Body>().setKinematic(true);
  auto& magnet = head.addComponent<Aimant>();
  steps(1);
  // Attached by a direct call, so the car need not be within reach of the head 30 m up.
  magnet.AttachObject(can);
  // The knock-out is checked after two steps, so it need not be reported inside the attaching call
  // itself.
  steps(2);
  EXPECT_TRUE(magnet.holding());
  EXPECT_EQ(Config::currentScore, 1.0f);
  EXPECT_EQ(Config::currentScore2, 1.0f);
  const qm::Transform* wheels = car->transform().find("CollidersWheels");
  ASSERT_NE(wheels, nullptr);
  EXPECT_FALSE(wheels->gameObject().activeSelf()) << "a carried car does not stand on its springs";

  // Let go and grabbed again: the car is already out.
  magnet.DettachObj();
  // A car just let go cannot be taken again until this delay is over; the extra 0.1 s keeps the
  // second grab clear of the limit.
  seconds(CanMagnet::kRegrabDelay + 0.1f);
  magnet.AttachObject(can);
  steps(2);
  EXPECT_EQ(Config::currentScore, 1.0f);
  EXPECT_EQ(Config::currentScore2, 1.0f);
  EXPECT_TRUE(flow_->calls.empty());
  EXPECT_FALSE(padBlinker_->on) << "one of two";
}

TEST_F(GangsterMissionsTest, AnObstacleIsKnockedAsideByAMissionVehicleOnly) {
  struct Row {
    const char* what;
    const char* hitterTag;
    bool inMission;
    int side;
    bool pushed;
  };
  const Row rows[] = {
      {"a mission vehicle, pushed to its right", "missionAI", true, 1, true},
      {"a mission vehicle, pushed to its left", "missionAI", true, -1, true},
      {"anything else", "Untagged", true, 1, false},
      {"in free flight the obstacle stays put", "missionAI", false, 1, false},
  };
  slab(0.0f, 1000.0f);
  float x = 0.0f;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Must come before the obstacle's first step, when it decides whether to stay or remove its
    // DumpAway.
    LigtoFastTraffic::inMission = r.inMission;
    // Each row has its own lane 40 m further on, so objects left by earlier rows do not interfere.
    x += 40.0f;
    qm::GameObject& obstacle = world_->createObject("Barrel");
    obstacle.transform().setPosition(qm::Vec3(x, 0.6f, 10.0f));
    obstacle.addComponent<qm::Body>().setMass(60.0f);
    volume(obstacle, qm::Vec3(1.0f, 1.2f, 1.0f), false);
    auto& dump = obstacle.addComponent<DumpAway>();
    dump.force = 400.0f;
    dump.side = r.side;
    qm::GameObject& hitter = world_->createObject("Car");
    hitter.setTag(r.hitterTag);
    hitter.transform().setPosition(qm::Vec3(x, 0.8f, 0.0f));
    auto& hb = hitter.addComponent<qm::Body>();
    // A kinematic hitter keeps to its path whatever it strikes, so the push does not depend on its
    // mass.
    hb.setKinematic(true);
    volume(hitter, qm::Vec3(1.8f, 1.2f, 4.0f), false);
    steps(1);
    EXPECT_EQ(obstacle.getComponent<DumpAway>() != nullptr, r.inMission) << "removes itself outside a mission";
    for (int i = 0; i < 40; ++i) {
      // It advances 0.25 m a step, from 0 to 9.75 m. Its front is 2 m ahead of its centre and the
      // obstacle's near face is at 9.5 m, so they meet at 7.5 m, the step with i = 30.
      hb.movePosition(qm::Vec3(x, 0.8f, 0.25f * static_cast<float>(i)));
      steps(1);
    }
    seconds(1.0f);
    const qm::Vec3 moved = obstacle.transform().position() - qm::Vec3(x, 0.6f, 10.0f);
    if (r.pushed) {
      EXPECT_GT(moved.z, 3.0f) << "ahead of the vehicle";
      // Multiplying by the side turns a push to the left, negative x, into a positive number, so
      // one check serves both directions.
      EXPECT_GT(moved.x * static_cast<float>(r.side), 1.0f) << "to its side";
      // The reference to the component is read only in the pushed rows, where it still exists; in
      // free flight it has removed itself.
      EXPECT_EQ(dump.colision.get(), &hitter);
    } else {
      // Only the sideways movement is checked, because the moving box may still shove the obstacle
      // straight ahead.
      EXPECT_LT(std::abs(moved.x), 1.0f) << "not thrown aside";
    }
  }
}

TEST_F(GangsterMissionsTest, TheKnockSoundFallsWithDistanceAndDoesNotRestart) {
  qm::GameObject& o = world_->createObject("DumpSFX");
  auto& source = o.addComponent<qm::AudioSource>();
  source.playOnAwake = false;
  auto& sfx = o.addComponent<DumpSFX>();
  sfx.sfx = {"obstacle_knock_1", "obstacle_knock_2"};
  sfx.distanceHeard = 100.0f;
  sfx.maxVolume = 0.8f;
  steps(1);
  struct Row {
    float distance;
    float volume;
  };
  // The volume falls in a straight line to zero at distanceHeard: at 25 m it is 0.8 * (1 - 25 /
  // 100) = 0.6, and at 99 m 0.8 * 0.01 = 0.008. Beyond 100 m it must stay at zero and not turn
  // negative.
  const Row rows[] = {
      {0.0f, 0.8f},     // at the camera: the full volume
      {25.0f, 0.6f},    // a quarter of the way out
      {99.0f, 0.008f},  // at the edge
      {100.0f, 0.0f},   // beyond: silent
      {250.0f, 0.0f},
  };
  for (const Row& r : rows) EXPECT_NEAR(sfx.volumeAt(r.distance), r.volume, 1e-5f) << r.distance;

  qm::GameObject& cam = world_->createObject("Cam");
  qm::GameObject& hit = world_->createObject("Hit");
  // Halfway to the hearing limit, which gives half the maximum volume, 0.4. The camera object
  // stays at the origin.
  hit.transform().setPosition(qm::Vec3(0.0f, 0.0f, 50.0f));
  sfx.playSFX(&cam, &hit);
  ASSERT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.volume, 0.4f, 1e-5f);
  // The pitch may lie anywhere between the two limits, so only the range is checked.
  EXPECT_GE(source.pitch, DumpSFX::kPitchLow);
  EXPECT_LE(source.pitch, DumpSFX::kPitchHigh);
  const float t = source.time();
  const std::string first = source.clip.str();
  // At 5 m a new knock would play at 0.8 * 0.95 = 0.76. A volume still at 0.4 therefore shows that
  // the second call left the source untouched.
  hit.transform().setPosition(qm::Vec3(0.0f, 0.0f, 5.0f));
  steps(2);
  sfx.playSFX(&cam, &hit);
  EXPECT_NEAR(source.volume, 0.4f, 1e-5f) << "a knock still sounding is left alone";
  EXPECT_EQ(source.clip.str(), first);
  // A restart would set the playing time back to the beginning, below the time noted before the
  // second call.
  EXPECT_GE(source.time(), t);
}

}  // namespace
