// The moving-deck landing: the rating (time, the backwards flag and its 100-degree edge, the rounding), the slow
// zone's speed caps and engine-stop request, the loss when the vehicle arrives first (once), and whole landings of
// the test pilot's director on a deck that moves, flown through the player's controls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MissionWorld.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "game/missions/OneMission.h"
#include "game/missions/types/TruckMain.h"
#include "game/missions/types/TruckPad.h"
#include "game/pilot/FlightDirector.h"
#include "game/pilot/FlightState.h"
#include "game/pilot/GroundProbe.h"
#include "game/vehicles/BoatMove.h"

namespace {

class DeckLandingTest : public missiontest::MissionWorld {
 protected:
  static constexpr float kStar2 = 35.0f;

  void SetUp() override {
    MissionWorld::SetUp();
    if (HasFatalFailure()) return;
    Config::currentMISSION = OneMission{};
    Config::currentMISSION.Id = 6;
    Config::currentMISSION.Type = Config::typeTruck;
    Config::currentMISSION.star2 = kStar2;
    Config::Step = Config::stepInGameButNotReady;
    englishTexts();
    slab(0.0f, 2000.0f);
  }

  /// The pad's place on a vehicle heading `yaw` degrees, at `at`, and the controller on "Mission" following it; the
  /// slow zone is a trigger of `zone` m round the pad.
  TruckMain& mission(const qm::Vec3& at, float yaw, const qm::Vec3& zone = qm::Vec3(40.0f, 30.0f, 40.0f)) {
    place_ = &world_->createObject("PadPlace");
    place_->transform().setPositionAndRotation(at, qm::Quat::euler(0.0f, yaw, 0.0f));
    qm::GameObject& m = world_->createObject("Mission");
    volume(m, zone);
    auto& c = m.addComponent<TruckMain>();
    c.myTruckPad = place_;
    return c;
  }

  qm::GameObject* place_ = nullptr;
};

// ---------------------------------------------------------------------------------------------------------------
// The rating at the touchdown.

TEST_F(DeckLandingTest, TheLandingIsRatedByTimeOrAtOnceByABackwardsHeading) {
  struct Row {
    float time;     // s of landing time
    float heliYaw;  // degrees; the vehicle heads 30
    int stars;
    const char* score;
  };
  const Row rows[] = {
      {34.25f, 30.0f, 2, "34.2"},  // 342.5 tenths go to the even neighbour: within star2
      {35.0f, 30.0f, 2, "35"},     // exactly star2
      {35.06f, 30.0f, 1, "35.1"},  // rounded up past it
      {60.0f, 131.0f, 3, "60"},    // 101 degrees off: backwards, three stars however slow
      {20.0f, 130.0f, 2, "20"},    // exactly 100 degrees off: not backwards
      {60.0f, 289.0f, 3, "60"},    // 101 degrees the other way (-101)
      {20.0f, 200.0f, 3, "20"},    // tail first, 170 off
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.time);
    SCOPED_TRACE(r.heliYaw);
    heli_ = &spawnHeli(qm::Vec3(0.0f, 0.92f, 0.0f), r.heliYaw);
    TruckMain& deck = mission(qm::Vec3(200.0f, 1.0f, 0.0f), 30.0f);
    steps(1);  // start, and the flag of the first frame
    deck.mytime = r.time;
    steps(1);  // the flag of the most recent frame counts
    deck.missionOK();
    EXPECT_EQ(Config::winNbStar, r.stars);
    EXPECT_EQ(Config::winScore, r.score);
    EXPECT_TRUE(deck.isFinnished);
    EXPECT_EQ(flow_->count("WinMission"), 0) << "the win comes 2 s after the touchdown";
    seconds(TruckMain::kFinDelay + 0.1f);
    EXPECT_EQ(flow_->count("WinMission"), 1);
    world_->destroy(&deck.gameObject());
    world_->destroy(place_);
    world_->destroy(&heli_->gameObject());
    steps(1);
    flow_->calls.clear();
  }
}

TEST_F(DeckLandingTest, TheBackwardsEdgeIsStrictlyAboveAHundredDegreesEitherWay) {
  struct Row {
    float vehicle, heli;  // degrees
    bool backwards;
  };
  const Row rows[] = {
      {0.0f, 100.0f, false},   // at the edge
      {0.0f, 101.0f, true},    // just past it
      {350.0f, 89.0f, false},  // 99 across north
      {350.0f, 91.0f, true},   // 101 across north
      {10.0f, 269.0f, true},   // -101
      {0.0f, 180.0f, true},    // straight back
  };
  for (const Row& r : rows)
    EXPECT_EQ(TruckMain::facesBackwards(r.vehicle, r.heli), r.backwards) << r.vehicle << " " << r.heli;
}

// ---------------------------------------------------------------------------------------------------------------
// The slow zone.

TEST_F(DeckLandingTest, TheSlowZoneCapsBothWaysAndLeavingGivesTheForwardSpeedBackButNotTheEngineStop) {
  heli_ = &flyingHeli(qm::Vec3(0.0f, 20.0f, 0.0f));
  const float top = heli_->FORWARD_MAXSPEED;
  const float backward = heli_->BACKWARD_MAXSPEED;
  ASSERT_LT(backward, top);
  TruckMain& deck = mission(qm::Vec3(300.0f, 1.0f, 0.0f), 0.0f);
  steps(1);

  teleport(qm::Vec3(300.0f, 10.0f, 0.0f));
  steps(2);
  EXPECT_TRUE(deck.SlowMode);
  EXPECT_GT(deck.nbCol, 1) << "each of the helicopter's colliders counts";
  EXPECT_EQ(heli_->FORWARD_MAXSPEED, MissionController::kSlowSpeed);
  EXPECT_EQ(heli_->BACKWARD_MAXSPEED, MissionController::kSlowSpeed) << "backwards as fast as forwards";
  EXPECT_TRUE(heli_->ForceStopEngine);
  EXPECT_EQ(text_->instructions.back(), "Match its speed and touch down gently. Your engine will stop as you land.");

  teleport(qm::Vec3(0.0f, 20.0f, 0.0f));
  steps(2);
  EXPECT_FALSE(deck.SlowMode);
  EXPECT_EQ(deck.nbCol, 0);
  EXPECT_EQ(heli_->FORWARD_MAXSPEED, top);
  // The forward cap's recomputation also sets the backward one from it: the zone's equal caps do not stay.
  EXPECT_EQ(heli_->BACKWARD_MAXSPEED, backward);
  EXPECT_TRUE(heli_->ForceStopEngine) << "the engine still stops at the next touchdown";

  // Once finished, the zone does nothing.
  deck.missionFAILED();
  teleport(qm::Vec3(300.0f, 10.0f, 0.0f));
  steps(2);
  EXPECT_FALSE(deck.SlowMode);
  EXPECT_EQ(heli_->FORWARD_MAXSPEED, top);
}

// ---------------------------------------------------------------------------------------------------------------
// The vehicle arriving first.

TEST_F(DeckLandingTest, TheVehicleArrivingFirstLosesOnceWithItsReasonAndNotAfterALandingOrACrash) {
  enum class Before { Nothing, Landed, Crashed };
  struct Row {
    Before before;  // what happened before the vehicle arrived
    int losses;
  };
  const Row rows[] = {
      {Before::Nothing, 1},  // arrived: lost, once however long it stays arrived
      {Before::Landed, 0},   // landed before: the arrival no longer counts
      {Before::Crashed, 0},  // the crash's lost screen is up: no second result
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.before));
    Config::Step = Config::stepInGame;
    heli_ = &spawnHeli(qm::Vec3(0.0f, 0.92f, 0.0f));
    qm::GameObject& boat = world_->createObject("Ferry");
    boat.addComponent<qm::Body>().setKinematic(true);
    auto& driver = boat.addComponent<BoatMove>();
    TruckMain& deck = mission(qm::Vec3(200.0f, 1.0f, 0.0f), 0.0f);
    deck.isBoat = true;
    deck.myBoat = &driver;
    steps(1);
    EXPECT_EQ(flow_->count("LostMission"), 0);
    if (r.before == Before::Landed) deck.missionOK();
    if (r.before == Before::Crashed) Config::Step = Config::stepFinFailed;
    steps(1);
    driver.isFinnish = true;
    seconds(1.0f);
    EXPECT_EQ(flow_->count("LostMission"), r.losses);
    if (r.losses) {
      EXPECT_EQ(writer_->failedExplication, "Too late! It reached its destination.");
    }
    world_->destroy(&deck.gameObject());
    world_->destroy(place_);
    world_->destroy(&boat);
    world_->destroy(&heli_->gameObject());
    seconds(TruckMain::kFinDelay + 0.1f);
    flow_->calls.clear();
    writer_->failedExplication.clear();
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Whole landings on a moving deck: the director's axes through the player's controls, the deck a kinematic body
// that carries what stands on it, its landing surface reporting to the controller.

class DeckFlightTest : public DeckLandingTest {
 protected:
  static constexpr float kDeckTop = 1.5f;  ///< m

  /// A deck 6 x 8 m moving at `velocity` (m/s) from `at`, heading along it; the pad's place on its top.
  qm::Body& movingDeck(const qm::Vec3& at, const qm::Vec3& velocity) {
    const float yaw = velocity.sqrLength() > 0.0f ? std::atan2(velocity.x, velocity.z) * 57.29578f : 0.0f;
    qm::GameObject& deck = world_->createObject("Deck");
    deck.transform().setPositionAndRotation(at, qm::Quat::euler(0.0f, yaw, 0.0f));
    auto& body = deck.addComponent<qm::Body>();
    body.setKinematic(true);
    qm::GameObject& surface = child(deck, "LandingPad", at + qm::Vec3(0.0f, kDeckTop - 0.1f, 0.0f));
    surface.setLayer(layer::kGround);
    volume(surface, qm::Vec3(6.0f, 0.2f, 8.0f), false);
    TruckMain& m = mission(at, yaw);
    surface.addComponent<TruckPad>().myMission = &m;
    place_->transform().setParent(&deck.transform());
    place_->transform().setPosition(at + qm::Vec3(0.0f, kDeckTop, 0.0f));
    deck_ = &body;
    deckVelocity_ = velocity;
    mission_ = &m;
    return body;
  }

  /// Flies `goal` (its point and velocity given again each frame from the deck) for at most `limit` s.
  void fly(FlightGoal goal, float limit) {
    WorldGroundProbe ground;
    FlightDirector director(ground);
    director.begin(goal);
    auto* hands = heli_->gameObject().getComponent<PlayerMoveCopter2>();
    ASSERT_NE(hands, nullptr);
    for (int i = 0; i * kStep < limit && !mission_->isFinnished; ++i) {
      deck_->movePosition(deck_->position() + deckVelocity_ * kStep);
      FlightState s;
      ASSERT_TRUE(FlightState::read(*world_, s));
      director.retarget(place_->transform().position(), deckVelocity_);
      const StickAxes a = director.steer(s, kStep);
      hands->Forward(a.vertical);
      hands->Turn(a.horizontal);
      hands->Strafe(a.horizontal2);
      hands->Altitude(a.vertical2);
      steps(1);
      // The last metres down: the skids hang 0.9 m below the helicopter's origin.
      if (heli_->transform().position().y - place_->transform().position().y < 3.0f)
        worstSink_ = std::min(worstSink_, heli_->SpeedAltitude - deckVelocity_.y);
    }
  }

  qm::Body* deck_ = nullptr;
  qm::Vec3 deckVelocity_;
  TruckMain* mission_ = nullptr;
  float worstSink_ = 0.0f;  ///< m/s, the fastest vertical speed down seen in the last metres above the deck
};

TEST_F(DeckFlightTest, TheDirectorMatchesTheDecksSpeedAndTouchesDownOnThePad) {
  struct Row {
    qm::Vec3 velocity;  // m/s of the deck
    bool backwards;     // land facing against the deck's way
    const char* what;
  };
  const Row rows[] = {
      {{0.0f, 0.0f, 0.0f}, false, "a deck standing still"},
      {{7.0f, 0.0f, 0.0f}, false, "a truck at 7 m/s east, nose first"},
      {{-3.5f, 0.0f, 3.5f}, false, "a ferry at 5 m/s north-west, nose first"},
      {{-3.5f, 0.0f, 3.5f}, true, "a ferry at 5 m/s north-west, tail first"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Config::Step = Config::stepInGame;
    heli_ = &flyingHeli(qm::Vec3(-60.0f, 20.0f, -40.0f), 90.0f);
    movingDeck(qm::Vec3(0.0f, 0.0f, 0.0f), r.velocity);
    steps(1);
    FlightGoal goal = FlightGoal::land(place_->transform().position());
    goal.velocity = r.velocity;
    if (r.backwards) {
      goal.facing = true;
      goal.face = place_->transform().position() - r.velocity * 40.0f;
    }
    worstSink_ = 0.0f;
    fly(goal, 90.0f);

    ASSERT_TRUE(mission_->isFinnished) << "no touchdown on the pad";
    EXPECT_FALSE(heli_->IsCrashing);
    EXPECT_TRUE(heli_->IsOnGround);
    // The director sinks at 1.5 m/s over the last metres; a crash takes 17.
    EXPECT_GT(worstSink_, -2.5f) << "a gentle touchdown";
    // Carried: the helicopter moves with the deck, over its pad.
    EXPECT_LT((bodyOf(*heli_).velocity() - r.velocity).length(), 1.0f);
    const qm::Vec3 off = heli_->transform().position() - place_->transform().position();
    EXPECT_LT(std::hypot(off.x, off.z), 3.0f);
    EXPECT_EQ(Config::currentScore2 == 1.0f, r.backwards);
    EXPECT_EQ(Config::winNbStar, r.backwards ? 3 : 2);

    world_->destroy(&mission_->gameObject());
    world_->destroy(&deck_->gameObject());
    world_->destroy(&heli_->gameObject());
    seconds(TruckMain::kFinDelay + 0.1f);
    flow_->calls.clear();
  }
}

}  // namespace
