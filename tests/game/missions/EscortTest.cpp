// The escort chases: the police helicopter's route (its grace, its random branches, the rating at the last scored
// node, the stop) and the boat chase (the cast-off without input, the win at once by whole metres, one end only).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MissionWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/core/Config.h"
#include "game/flight/HeliRotate.h"
#include "game/missions/OneMission.h"
#include "game/missions/types/BoatChasing.h"
#include "game/missions/types/FollowMeCopter.h"
#include "game/missions/types/ParcoursInit.h"
#include "game/vehicles/AIChecks.h"
#include "game/vehicles/BoatMove.h"

namespace {

using missiontest::MissionWorld;

// Fills a fresh record for either chase. The thresholds are the largest distances allowed, so
// star3 is the smaller number here.
void chaseRecord(int type, float star3, float star2) {
  Config::currentMISSION = OneMission{};
  Config::currentMISSION.Id = 18;
  Config::currentMISSION.Type = type;
  Config::currentMISSION.star3 = star3;
  Config::currentMISSION.star2 = star2;
}

// Checks the static rules by table, with no world or controller.
TEST(EscortRules, ChaseDistancesAndStars) {
  struct Row {
    qm::Vec3 player, followed;
    float distance;  // FollowMeCopter::chaseDistance
    const char* what;
  };
  // In the first row 54.9 m becomes 54, and 54 / 1.5 = 36; dividing first would give 36.6. The
  // second is a 30-40-50 triangle on the ground: 50 / 1.5 = 33.33.
  const Row rows[] = {
      {{0, 0, 0}, {54.9f, 0, 0}, 36.0f, "the whole metres are taken before the division: 54 / 1.5"},
      {{0, 0, 0}, {30, 400, 40}, 33.333334f, "heights do not count: 50 m across, 400 m up"},
      {{-10, 5, -10}, {-10, 5, -10}, 0.0f, "together"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_FLOAT_EQ(FollowMeCopter::chaseDistance(r.player, r.followed), r.distance);
  }

  struct Stars {
    float largest, star3, star2;
    int copter, boat;  // FollowMeCopter (as measured) and BoatChasing (whole metres)
    const char* what;
  };
  // Limits are inclusive. With 25.5 against star3 25 the helicopter chase is over the limit and
  // gets two stars, while the boat chase cuts it to 25 and gets three.
  const Stars stars[] = {
      {25.0f, 25, 40, 3, 3, "exactly star3 earns it"},
      {25.5f, 25, 40, 2, 3, "the boat compares whole metres: 25"},
      {35.9f, 35, 50, 2, 3, "35.9 against star3 35: the boat's three stars"},
      {40.0f, 25, 40, 2, 2, "exactly star2"},
      {50.9f, 35, 50, 1, 2, "the boat's 50 against star2 50"},
      {51.0f, 35, 50, 1, 1, "beyond star2"},
  };
  for (const Stars& s : stars) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(FollowMeCopter::distanceStars(s.largest, s.star3, s.star2), s.copter);
    EXPECT_EQ(BoatChasing::distanceStars(s.largest, s.star3, s.star2), s.boat);
  }
}

class ParcoursTest : public MissionWorld {
 protected:
  ParcoursInit& node(const std::string& name) { return world_->createObject(name).addComponent<ParcoursInit>(); }
};

TEST_F(ParcoursTest, ABranchIsTakenAtRandomEachTimeAndAGoneNodeIsSkipped) {
  ParcoursInit& fork = node("Fork");
  ParcoursInit& left = node("Left");
  ParcoursInit& right = node("Right");
  fork.nextId = {qm::Ref<ParcoursInit>(&left), qm::Ref<ParcoursInit>(&right)};
  std::map<const ParcoursInit*, int> picked;
  // With even odds each branch is expected 200 times with a standard deviation of 10, so the bound
  // of 140 is six deviations off and chance will hardly break it.
  for (int i = 0; i < 400; ++i) ++picked[fork.pickNext()];
  // A null result would show up as a third key. This check has to come before the counts below,
  // because indexing the map inserts a missing key.
  EXPECT_EQ(picked.size(), 2u) << "only the two branches";
  EXPECT_GT(picked[&left], 140) << "each about half of the time";
  EXPECT_GT(picked[&right], 140);

  EXPECT_EQ(left.pickNext(), nullptr) << "no next node: the route ends";
  left.nextId = {qm::Ref<ParcoursInit>(&right)};
  EXPECT_EQ(left.pickNext(), &right);

  // The step lets the removal take effect; from here on the reference right must not be used,
  // though fork still holds its Ref to it.
  world_->destroy(&right.gameObject());
  steps(1);
  // If the dead branch could still be drawn, twenty draws would miss it about once in a million
  // runs.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(fork.pickNext(), &left) << "the branch whose node is gone is skipped";
}

// SetUp() makes the player and the AI helicopter; route() then adds the mission and its
// controller, so a test sets Config::Step and the player's place before route() if they matter at
// the start.
class FollowMeCopterTest : public MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    // A fatal assertion in the base SetUp() leaves only that function, so the failure has to be
    // checked here before the world is used.
    if (HasFatalFailure()) return;
    englishTexts();
    chaseRecord(Config::typeFollowMe, 25.0f, 40.0f);
    Config::Step = Config::stepInGame;
    player_ = &world_->createObject("Player");
    qm::GameObject* model = world_->loadTemplate("Vehicles/AIHeli");
    ASSERT_NE(model, nullptr);
    ai_ = &world_->instantiate(*model, qm::Vec3(0.0f, 100.0f, 0.0f), qm::Quat::identity());
    ai_->setName("AI");
  }

  /// Mission / Route: nodes due north of the helicopter's start at 100 m, each at `z` m, the one at `lastScoring`
  /// (an index) rating the chase; the controller then starts.
  void route(std::initializer_list<float> zs, int lastScoring) {
    mission_ = &world_->createObject("Mission");
    qm::GameObject& holder = child(*mission_, "Route", qm::Vec3());
    ParcoursInit* previous = nullptr;
    int i = 0;
    for (float z : zs) {
      qm::GameObject& o = child(holder, i == 0 ? "ParcoursPos1" : "Node" + std::to_string(i), {0.0f, 100.0f, z});
      ParcoursInit& n = o.addComponent<ParcoursInit>();
      // An index of -1 matches no node, which gives a route without a rating.
      n.isLastScoring = i == lastScoring;
      // Links each node to the one before it; the last keeps an empty nextId, and that is what
      // ends the route.
      if (previous) previous->nextId = {qm::Ref<ParcoursInit>(&n)};
      previous = &n;
      ++i;
    }
    // Added once the chain is complete and given its limit before the first step, so the
    // controller starts with a finished route.
    controller_ = &mission_->addComponent<FollowMeCopter>();
    // Compared with the chase's measure, not plain metres: 60 corresponds to 90 m across the
    // ground.
    controller_->DistanceFailed = 60.0f;
    steps(1);
  }

  /// Steps for `s` seconds with the player kept `behind` m south of the AI helicopter.
  void follow(float s, float behind) {
    // The player is placed anew before each step, since the helicopter moves on during it and the
    // gap would otherwise grow until the chase was lost.
    for (float t = 0.0f; t < s; t += kStep) {
      player_->transform().setPosition(ai_->transform().position() - qm::Vec3(0.0f, 0.0f, behind));
      steps(1);
    }
  }

  qm::GameObject* player_ = nullptr;
  qm::GameObject* ai_ = nullptr;
  qm::GameObject* mission_ = nullptr;
  FollowMeCopter* controller_ = nullptr;
};

TEST_F(FollowMeCopterTest, NothingIsScoredOrLostInTheFirstThreeSecondsOfTheChase) {
  // 500 m gives 333 by the chase's measure against a limit of 60, so only the grace holds the loss
  // back.
  player_->transform().setPosition(qm::Vec3(0.0f, 0.0f, -500.0f));  // far beyond the limit from the start
  Config::Step = Config::stepInGameButNotReady;
  route({400.0f}, -1);
  seconds(5.0f);
  EXPECT_NEAR(ai_->transform().position().z, 0.0f, 0.01f) << "the helicopter waits for the player's first input";
  EXPECT_TRUE(flow_->calls.empty()) << "and the grace has not begun";

  Config::Step = Config::stepInGame;
  float chased = 0.0f;
  // Ends at the first report to the manager; the 10 s cap keeps a missing report from looping
  // forever.
  while (flow_->calls.empty() && chased < 10.0f) {
    steps(1);
    chased += kStep;
    // Stops short of the 3 s grace, so that the step on which measuring begins is not checked by
    // mistake.
    if (chased < 2.9f) {
      EXPECT_EQ(Config::currentScore, -1.0f) << "nothing measured within the grace, at " << chased << " s";
      EXPECT_EQ(Config::winScore, "0");
    }
  }
  EXPECT_NEAR(chased, FollowMeCopter::kGrace, 0.05f) << "the distance counts once the grace is over";
  EXPECT_EQ(flow_->calls, std::vector<std::string>{"LostMission"});
  EXPECT_EQ(writer_->failedExplication, "The police helicopter got away!");
  EXPECT_GT(Config::currentScore, 60.0f);
  EXPECT_GT(ai_->transform().position().z, 1.0f) << "the chase was on";

  Config::Step = Config::stepFinFailed;  // as the manager puts up the lost screen
  seconds(1.0f);
  EXPECT_EQ(flow_->count("LostMission"), 1) << "nothing more is reported behind the lost screen";
}

TEST_F(FollowMeCopterTest, TheLastScoredNodeRatesAndArmsThePadAndTheRouteEndStopsTheHelicopter) {
  route({40.0f, 90.0f}, 0);
  EXPECT_FALSE(blinker_->on) << "the pad waits for the rating";
  EXPECT_EQ(text_->radar, ai_) << "the arrow shows the police helicopter";
  EXPECT_EQ(text_->objective, "Stay close to the police helicopter");

  // 45.5 m is cut to 45, and 45 / 1.5 = 30. The spare half metre keeps small shifts in position
  // from changing the whole metres. Thirty seconds also cover the rest of the route to 90 m.
  follow(30.0f, 45.5f);  // 45.5 m behind: 30 by the chase's measure
  ASSERT_TRUE(controller_->StopScoring) << "the node at 40 m was reached";
  EXPECT_TRUE(flow_->calls.empty());
  EXPECT_EQ(Config::winNbStar, 2) << "30 is beyond star3 25, within star2 40";
  EXPECT_EQ(Config::winScore, "30.0");
  EXPECT_TRUE(blinker_->on);
  EXPECT_EQ(text_->objective, "Chase over! Land on the landing pad");
  EXPECT_EQ(text_->radar, world_->find("EndMission")) << "the arrow shows the pad";

  ASSERT_TRUE(controller_->isFinnished) << "the route's end at 90 m was reached";
  EXPECT_TRUE(ai_->getComponent<qm::Body>()->isKinematic()) << "the helicopter holds where it stopped";
  const qm::AudioSource* sound = ai_->getComponent<qm::AudioSource>();
  EXPECT_EQ(sound->clip.str(), "engine_stop");
  EXPECT_FALSE(sound->loop);
  const qm::Vec3 stoppedAt = ai_->transform().position();

  // Far over the limit of 60, so a controller that still measured would report a loss during the
  // next ten seconds.
  player_->transform().setPosition(qm::Vec3(0.0f, 0.0f, -900.0f));  // flown off: the chase no longer counts
  seconds(10.0f);
  EXPECT_TRUE(flow_->calls.empty());
  EXPECT_EQ(Config::winNbStar, 2);
  EXPECT_LT((ai_->transform().position() - stoppedAt).length(), 0.01f);
  for (const HeliRotate* rotor : ai_->getComponentsInChildren<HeliRotate>(true))
    EXPECT_NEAR(rotor->rotationSpeed, FollowMeCopter::kRotorIdle, 1.0f) << rotor->gameObject().name();
}

// The boat, its goal and the controller are built by boat(), which a test may call again for a
// fresh chase; the player from SetUp() stays where the test puts it.
class BoatChasingTest : public MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    if (HasFatalFailure()) return;
    englishTexts();
    chaseRecord(Config::typeEscortShip, 35.0f, 50.0f);
    Config::Step = Config::stepInGame;
    player_ = &world_->createObject("Player");
    player_->transform().setPosition(qm::Vec3(0.0f, 12.0f, -15.0f));
  }

  /// A boat at the origin sailing north at 10 m/s to its one group at `z` m, cast off after `waitGo` s.
  void boat(float z, float waitGo) {
    mission_ = &world_->createObject("Mission");
    qm::GameObject& goal = child(*mission_, "Leg1", qm::Vec3(0.0f, 0.0f, z));
    // This node is given no successor, so reaching it is the boat's arrival.
    goal.addComponent<AIChecks>();
    boat_ = &world_->createObject("Boat");
    boat_->transform().setPosition(qm::Vec3(0.0f, 2.0f, 0.0f));
    boat_->addComponent<qm::Body>().setKinematic(true);
    boatMove_ = &boat_->addComponent<BoatMove>();
    // Keeps the boat at its mooring; the controller enables the component when waitGo has run out.
    boatMove_->setEnabled(false);
    boatMove_->firstCheck = goal.getComponent<AIChecks>();
    boatMove_->MAXSPEED = 10.0f;
    controller_ = &mission_->addComponent<BoatChasing>();
    controller_->boat = boat_;
    controller_->boatMove = boatMove_;
    // Plain metres here, unlike the helicopter chase, whose measure divides by 1.5.
    controller_->loseDistance = 90.0f;
    controller_->waitGo = waitGo;
    steps(1);
  }

  qm::GameObject* player_ = nullptr;
  qm::GameObject* mission_ = nullptr;
  qm::GameObject* boat_ = nullptr;
  BoatMove* boatMove_ = nullptr;
  BoatChasing* controller_ = nullptr;
};

TEST_F(BoatChasingTest, TheBoatCastsOffAfterItsWaitWithoutThePlayersInput) {
  // Left at this value for the whole test: it is the state before the player's first input, in
  // which the police helicopter would wait.
  Config::Step = Config::stepInGameButNotReady;
  // At 10 m/s the goal is 30 s away, so the boat cannot arrive during the test.
  boat(300.0f, 2.0f);
  EXPECT_EQ(text_->objective, "Follow the boat");
  EXPECT_EQ(text_->radar, boat_);
  seconds(1.9f);
  EXPECT_FALSE(boatMove_->enabled());
  EXPECT_FALSE(controller_->waited);
  EXPECT_EQ(Config::currentScore, 0.0f) << "nothing is measured before the cast-off";
  // 1.9 s and 0.2 s together pass the 2 s wait.
  seconds(0.2f);
  EXPECT_TRUE(boatMove_->enabled());
  seconds(3.0f);
  EXPECT_GT(boat_->transform().position().z, 5.0f) << "sailing, though the player has not touched the controls";
  EXPECT_GT(Config::currentScore, 19.0f) << "and the distance counts in three dimensions: 12 up and 15 back";
}

TEST_F(BoatChasingTest, TheChaseEndsOnceWhateverHappensAfter) {
  struct Row {
    const char* what;
    qm::Vec3 player;   // where the player hovers, still
    int lostBefore;    // Config::Step is the lost screen's from the start (a crash)
    int wins, losses;  // calls to the manager after the boat has long arrived
    std::string reason;
  };
  const Row rows[] = {
      {"kept close: won at once on arrival, once", {0.0f, 12.0f, 30.0f}, 0, 1, 0, ""},
      {"fell behind: lost once, and the arrival is no win",
       {0.0f, 12.0f, -120.0f},
       0,
       0,
       1,
       "You fell too far behind!"},
      {"crashed first: the chase reports nothing more", {0.0f, 12.0f, -120.0f}, 1, 0, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The fakes live as long as the test, so calls and texts from the row before would be counted
    // again.
    flow_->calls.clear();
    writer_->failedExplication.clear();
    Config::Step = r.lostBefore ? Config::stepFinFailed : Config::stepInGame;
    // Set before the boat exists. At z 30 the player is at most 30 m from the boat along its way
    // from 0 to 60, well within 90; at z -120 the distance is over the limit from the start.
    player_->transform().setPosition(r.player);
    boat(60.0f, 0.5f);
    // Half a second of waiting and about 6 s for 60 m at 10 m/s leave ample time to arrive and for
    // a wrong second report to show.
    seconds(15.0f);
    // Holds in the lost rows too: the boat sails on after a loss, which is what puts the arrival
    // to the test.
    EXPECT_TRUE(boatMove_->isFinnish) << "the boat arrived";
    EXPECT_EQ(flow_->count("WinMission"), r.wins);
    EXPECT_EQ(flow_->count("LostMission"), r.losses);
    EXPECT_EQ(writer_->failedExplication, r.reason);
    // The next row builds a new mission and boat, so the old pair must be gone first or its
    // controller would go on reporting to the same manager.
    world_->destroy(mission_);
    world_->destroy(boat_);
    steps(1);
  }
}

TEST_F(BoatChasingTest, TheArrivalIsRatedByTheLargestDistanceOrLostWhenNothingWasMeasured) {
  struct Row {
    float largest;
    int stars;  // 0: lost
    const char* score;
  };
  const Row rows[] = {
      {35.9f, 3, "35.9"},  // whole metres against star3 35, the shown score keeps its decimal
      {50.9f, 2, "50.9"},  // 50 against star2 50
      {51.0f, 1, "51.0"},
      {0.0f, 0, "0"},  // the boat arrived before anything was measured
  };
  // The 100 s wait keeps the boat moored, so the controller measures nothing itself and the rows
  // can set the distance by hand.
  boat(300.0f, 100.0f);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.score);
    flow_->calls.clear();
    // missionFin() leaves this set, and while it is set a further call does nothing; each row has
    // to open it again.
    controller_->isFinnished = false;
    // The lost row expects "0" and no stars, which would fail if the win before it had left "51.0"
    // and one star behind.
    Config::winScore = "0";
    Config::winNbStar = 0;
    controller_->maxDistance = r.largest;
    Config::currentScore = r.largest;
    controller_->missionFin();
    EXPECT_EQ(flow_->count(r.stars ? "WinMission" : "LostMission"), 1);
    EXPECT_EQ(flow_->calls.size(), 1u);
    EXPECT_EQ(Config::winNbStar, r.stars);
    EXPECT_EQ(Config::winScore, r.score);
    controller_->missionFin();
    EXPECT_EQ(flow_->calls.size(), 1u) << "a second call changes nothing";
  }
}

}  // namespace
