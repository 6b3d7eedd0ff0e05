// The instrument board as the keeper of fuel, distance and top speed: how long a tank lasts, running dry and the
// out-of-fuel panel, refuelling and giving up, a tank stored dry, and the stored values read back (a damaged one
// costs only itself).
#include "game/ui/ToolBoard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../missions/MissionFakes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/flight/HelicopterController.h"
#include "support/FrameStep.h"

namespace {

using qm::test::kFrame;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A world with the mission manager's stand-in, a flight model without a body (its speed and height are what the
// test sets) and, once made, the board with its panel as the instruments' template lays it out.
struct Rig {
  qm::World world;
  missiontest::FlowFake* missions = &world.createObject("Missions").addComponent<missiontest::FlowFake>();
  HelicopterController* heli = &world.createObject("Player").addComponent<HelicopterController>();
  ToolBoard* board = nullptr;
  qm::GameObject* panel = nullptr;

  /// Made after the store is filled: the board reads it when created.
  ToolBoard& makeBoard() {
    qm::GameObject& o = world.createObject("Instruments");
    o.setActive(false);
    panel = &world.createObject("TipOil");
    panel->transform().setParent(&o.transform());
    board = &o.addComponent<ToolBoard>();
    board->TipOil = panel;
    o.setActive(true);
    frames(1);  // the flight model's own start-up settles before the test sets its speed
    return *board;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  /// Flies at `speed` m/s until the tank runs dry or `limit` s of game time pass; the game time it took.
  float flyUntilDry(float speed, float limit) {
    float t = 0.0f;
    heli->SpeedTotal = speed;
    while (!board->dry() && t < limit) {
      world.frame(kFrame);
      t += kFrame;
    }
    return t;
  }
};

// Each case starts from the defaults and an empty store.
void freshState() {
  Config::resetToDefaults();
  qm::installPrefs(qm::SettingsStore{});
}

class ToolBoardTest : public testing::Test {
 protected:
  void SetUp() override { freshState(); }
};

TEST_F(ToolBoardTest, AFullTankLastsInInverseProportionToTheSpeed) {
  struct Row {
    float speed;    // m/s, held
    float seconds;  // a full tank lasts this long (1 / (speed x 0.0003525))
  };
  const Row rows[] = {
      {39.0f, 72.74f},   // the top speed: about 73 s
      {19.5f, 145.48f},  // half the speed lasts twice as long
      {-39.0f, 72.74f},  // the speed's size counts, whatever its sign
      {2.0f, 1418.4f},   // a slow drift still burns
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "speed " << r.speed);
    float fuel = 1.0f, t = 0.0f;
    while (fuel > 0.0f && t < 2.0f * r.seconds) {
      fuel = ToolBoard::burn(fuel, r.speed, kFrame);
      t += kFrame;
    }
    EXPECT_NEAR(t, r.seconds, r.seconds * 0.002f);
  }
  EXPECT_EQ(ToolBoard::burn(0.4f, 0.0f, 100.0f), 0.4f) << "standing still burns nothing";
}

TEST_F(ToolBoardTest, FlyingAtTopSpeedRunsDryAfterAbout73SecondsAndStopsTheGame) {
  Rig rig;
  ToolBoard& board = rig.makeBoard();
  const float lasted = rig.flyUntilDry(39.0f, 100.0f);
  EXPECT_NEAR(lasted, 72.74f, 0.1f);
  EXPECT_EQ(board.FillFuelCL(), ToolBoard::kDry);
  EXPECT_TRUE(rig.panel->activeSelf()) << "the out-of-fuel panel is up";
  EXPECT_EQ(qm::time().timeScale, 0.0f) << "the game stands still";
  EXPECT_EQ(qm::prefs().getFloat("fuel", 1.0f), -1.0f) << "stored at once";
  // Top speed and the way flown (0.003 per metre) at the moment it ran dry, also stored.
  EXPECT_FLOAT_EQ(Config::MaxSpeed, 39.0f);
  EXPECT_NEAR(Config::DistanceKM, 39.0f * 72.74f * 0.003f, 0.02f);
  EXPECT_FLOAT_EQ(qm::prefs().getFloat("distancekm"), Config::DistanceKM);
  EXPECT_FLOAT_EQ(qm::prefs().getFloat("maxspeed"), 39.0f);

  rig.frames(120);  // the game waits: nothing burns, nothing is flown
  EXPECT_EQ(board.FillFuelCL(), ToolBoard::kDry);
  EXPECT_NEAR(Config::DistanceKM, 39.0f * 72.74f * 0.003f, 0.02f);
}

TEST_F(ToolBoardTest, OnTheGroundNothingBurnsAndNothingIsFlown) {
  Rig rig;
  ToolBoard& board = rig.makeBoard();
  rig.heli->SpeedTotal = 0.0f;
  rig.frames(600);
  EXPECT_EQ(board.FillFuelCL(), 1.0f);
  EXPECT_EQ(Config::DistanceKM, 0.0f);
  EXPECT_FALSE(rig.panel->activeSelf());
}

TEST_F(ToolBoardTest, RefuellingFillsTheTankAndTheGameFliesOn) {
  Rig rig;
  ToolBoard& board = rig.makeBoard();
  rig.flyUntilDry(39.0f, 100.0f);
  ASSERT_TRUE(board.dry());
  board.finishAdd();
  EXPECT_EQ(board.FillFuelCL(), 1.0f);
  EXPECT_EQ(qm::prefs().getFloat("fuel"), 1.0f);
  EXPECT_EQ(qm::time().timeScale, 1.0f);
  EXPECT_FALSE(rig.panel->activeSelf());
  EXPECT_TRUE(rig.missions->calls.empty()) << "refuelling leaves the mission alone";
  rig.frames(60);  // a second at top speed
  EXPECT_NEAR(board.FillFuelCL(), 1.0f - 39.0f * 0.0003525f, 1e-4f);
  EXPECT_FALSE(board.dry());
}

TEST_F(ToolBoardTest, GivingUpClearsTheMissionAndLetsTheGameRun) {
  Rig rig;
  ToolBoard& board = rig.makeBoard();
  rig.flyUntilDry(39.0f, 100.0f);
  ASSERT_TRUE(board.dry());
  board.CacelAdd();
  EXPECT_EQ(rig.missions->calls, std::vector<std::string>{"HomeClickClear"});
  EXPECT_EQ(qm::time().timeScale, 1.0f);
  EXPECT_FALSE(rig.panel->activeSelf());
  EXPECT_EQ(qm::prefs().getFloat("fuel"), -1.0f) << "still dry: the next flight starts at the panel";
}

TEST_F(ToolBoardTest, TheStoredTankDecidesWhetherTheFirstFrameStopsTheGame) {
  struct Row {
    const char* what;
    bool present;
    float stored;
    float fuel;  // the tank after the first frame, standing still
    bool dry;    // the panel up and the game stopped
  };
  const Row rows[] = {
      {"ran dry last time", true, -1.0f, -1.0f, true},  {"empty but not yet dry", true, 0.0f, -1.0f, true},
      {"below dry", true, -3.0f, -1.0f, true},          {"half a tank", true, 0.5f, 0.5f, false},
      {"never stored: full", false, 0.0f, 1.0f, false}, {"above full", true, 7.0f, 1.0f, false},
      {"not a number: full", true, kNaN, 1.0f, false},  {"infinite: full", true, -kInf, 1.0f, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    freshState();
    if (r.present) qm::prefs().setFloat("fuel", r.stored);
    Rig rig;
    const ToolBoard& board = rig.makeBoard();
    EXPECT_EQ(board.FillFuelCL(), r.fuel);
    EXPECT_EQ(rig.panel->activeSelf(), r.dry);
    EXPECT_EQ(qm::time().timeScale, r.dry ? 0.0f : 1.0f);
  }
}

TEST_F(ToolBoardTest, StoredDistanceAndTopSpeedAreReadBackAndADamagedOneCostsOnlyItself) {
  struct Row {
    const char* what;
    float distance, maxSpeed;  // stored
    float readDistance, readMaxSpeed;
  };
  const Row rows[] = {
      {"both good", 12.5f, 38.0f, 12.5f, 38.0f},
      {"distance not a number", kNaN, 38.0f, 0.0f, 38.0f},
      {"negative distance", -4.0f, 38.0f, 0.0f, 38.0f},
      {"top speed infinite", 12.5f, kInf, 12.5f, 0.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    freshState();
    qm::prefs().setFloat("distancekm", r.distance);
    qm::prefs().setFloat("maxspeed", r.maxSpeed);
    Rig rig;
    rig.makeBoard();
    EXPECT_EQ(Config::DistanceKM, r.readDistance);
    EXPECT_EQ(Config::MaxSpeed, r.readMaxSpeed);
  }
  // A value of another kind reads as the default too.
  freshState();
  qm::prefs().setString("distancekm", "far");
  qm::prefs().setFloat("maxspeed", 30.0f);
  Rig rig;
  rig.makeBoard();
  EXPECT_EQ(Config::DistanceKM, 0.0f);
  EXPECT_EQ(Config::MaxSpeed, 30.0f);
}

TEST_F(ToolBoardTest, LeavingTheSceneStoresTheWayFlownAndTheTopSpeed) {
  qm::prefs().setFloat("distancekm", 2.0f);
  qm::prefs().setFloat("maxspeed", 10.0f);
  Rig rig;
  ToolBoard& board = rig.makeBoard();
  rig.heli->SpeedTotal = 20.0f;
  rig.frames(600);  // 10 s at 20 m/s: 200 m, 0.6 more
  rig.heli->SpeedTotal = 5.0f;
  rig.frames(60);  // slower afterwards: the top speed stays
  rig.world.destroy(&board.gameObject());
  rig.frames(1);
  EXPECT_NEAR(qm::prefs().getFloat("distancekm"), 2.0f + 0.6f + 0.015f, 1e-3f);
  EXPECT_FLOAT_EQ(qm::prefs().getFloat("maxspeed"), 20.0f);
  EXPECT_NEAR(qm::prefs().getFloat("fuel"), 1.0f - 205.0f * 0.0003525f, 1e-4f);
}

}  // namespace
