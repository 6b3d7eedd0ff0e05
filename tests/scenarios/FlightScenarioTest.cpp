// Flying the first map with the keyboard through the real program: take-off from the main pad, hovering, the top
// speeds, turning, the height above ground, landing, crashing on the ground and in water, and the repair.
// The helicopter starts on the main pad facing west (stored heading 270), where the way is clear for a long run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

// One flight: an input script and the settings stored before the game starts. Each sample runs the game anew up
// to the given time (a run is reproducible, so the samples belong to one flight).
class Flight {
 public:
  explicit Flight(std::string script, std::vector<std::pair<std::string, float>> stored = {{"lastroty1", 270.0f}},
                  bool touch = false)
      : script_(std::move(script)), stored_(std::move(stored)), touch_(touch) {}

  /// Runs at this frame time instead of the default 1/60 s.
  Flight& frameDt(double seconds) {
    frameDt_ = seconds;
    return *this;
  }

  nlohmann::json at(double seconds) {
    TempDir dir;
    const std::string store = dir.str() + "/s.db";
    {
      SettingsStore s;
      EXPECT_TRUE(s.open(store));
      for (const auto& [key, value] : stored_) s.setFloat(key, value);
      s.setInt("tutorial", 0);  // a returning player: no flying lesson on entering the map
      EXPECT_TRUE(s.save());
    }
    const std::string input = dir.write("input.txt", script_);
    std::vector<std::string> args = {"--headless", "--scene", "FreeFlight1", "--seconds", std::to_string(seconds),
                                     "--store",    store,     "--input",     input};
    if (touch_) args.push_back("--touch");
    if (frameDt_ > 0.0) {
      args.push_back("--frame-dt");
      args.push_back(std::to_string(frameDt_));
    }
    const GameResult g = runGame(args);
    EXPECT_EQ(g.status, 0) << g.errorOutput;
    EXPECT_TRUE(g.dump["player"].is_object()) << "no helicopter at " << seconds << " s";
    return g.dump["player"];
  }

 private:
  std::string script_;
  std::vector<std::pair<std::string, float>> stored_;
  bool touch_ = false;
  double frameDt_ = 0.0;
};

float horizontalDistance(const nlohmann::json& a, const nlohmann::json& b) {
  return std::hypot(num(a["position"][0]) - num(b["position"][0]), num(a["position"][2]) - num(b["position"][2]));
}

// The controls appear after one second; Space is the climb key, W forward, D turn right, Left Shift descend.
constexpr const char* kTakeOff = "1.5 key Space down\n";

TEST(FlightScenario, SpaceLiftsTheHelicopterOffThePad) {
  Flight flight(kTakeOff);
  const auto waiting = flight.at(1.4);
  EXPECT_TRUE(waiting["IsOnGround"]);
  EXPECT_EQ(num(waiting["GroundDistance"]), 0.0f) << "landed";
  const float padHeight = num(waiting["position"][1]);

  const auto flying = flight.at(5.0);
  EXPECT_FALSE(flying["IsOnGround"]);
  EXPECT_FALSE(flying["IsCrashing"]);
  EXPECT_EQ(flying["EngineStatus"], 3) << "full power in the air";
  EXPECT_GT(num(flying["position"][1]), padHeight + 15.0f);
  EXPECT_GT(num(flying["SpeedAltitude"]), 5.0f) << "still climbing while Space is held";
}

TEST(FlightScenario, ThePadsFlyItWithTouchControls) {
  // On the default 1280 x 720 screen the left pad's centre is at (165, 555) and the right pad's at (1115, 555),
  // each 135 px from centre to full deflection; the left stick is at full command a fifth of the way, the right
  // one half of the way.
  const std::string climb = "1.5 touch 1 down 165 555\n1.6 touch 1 move 165 495\n";
  const std::string forward = "4 touch 1 up 165 495\n4 touch 2 down 1115 555\n4.1 touch 2 move 1115 480\n";
  Flight flight(climb + forward, {{"lastroty1", 270.0f}}, true);
  const auto climbing = flight.at(3.9);
  EXPECT_FALSE(climbing["IsOnGround"]);
  EXPECT_EQ(num(climbing["forceAltitude"]), 1.0f);
  const auto flying = flight.at(10.0);
  EXPECT_FALSE(flying["IsCrashing"]);
  EXPECT_EQ(num(flying["forceForward"]), 1.0f);
  EXPECT_EQ(num(flying["forceAltitude"]), 0.0f) << "the left pad is released";
  EXPECT_GT(num(flying["SpeedForward"]), 30.0f);
}

TEST(FlightScenario, WithNoInputItHoversNearlyStill) {
  Flight flight("1.5 key Space down\n4 key Space up\n");
  const auto a = flight.at(8.0);
  const auto b = flight.at(12.0);
  ASSERT_FALSE(a["IsOnGround"]);
  // Turbulence and the released commands' dithering move it by well under a metre per second.
  for (const auto& s : {a, b}) EXPECT_LT(num(s["SpeedTotal"]), 1.5f);
  EXPECT_LT(horizontalDistance(a, b), 5.0f);
  EXPECT_LT(std::fabs(num(a["position"][1]) - num(b["position"][1])), 5.0f);
  EXPECT_NEAR(num(a["euler"][1]), num(b["euler"][1]), 0.5f) << "no turn without input";
}

TEST(FlightScenario, TopSpeedsAtFullHalfAndClimbingForward) {
  struct Row {
    const char* what;
    const char* script;  // after the take-off
    float low, high;     // where SpeedTotal levels off
    float maxForward;    // SpeedForward never beyond it
  };
  const Row rows[] = {
      // Full forward: the body's drag holds it at about 37 m/s, short of the top speed of 39.
      {"full forward", "5 key Space up\n5 key W down\n", 36.5f, 37.5f, 39.0f},
      // Half stick: about half the top speed.
      {"half forward", "5 key Space up\n5 axis Vertical 0.5\n", 18.0f, 20.0f, 19.5f},
      // Full climb with full forward: the forward speed stops at the top speed less 5 (the total is capped).
      {"climbing forward", "5 key W down\n", 35.0f, 39.3f, 34.0f},
  };
  for (const Row& r : rows) {
    Flight flight(std::string(kTakeOff) + r.script);
    const auto a = flight.at(14.0);
    const auto b = flight.at(18.0);
    ASSERT_FALSE(a["IsCrashing"]) << r.what;
    ASSERT_FALSE(b["IsCrashing"]) << r.what;
    for (const auto& s : {a, b}) {
      EXPECT_GE(num(s["SpeedTotal"]), r.low) << r.what;
      EXPECT_LE(num(s["SpeedTotal"]), r.high) << r.what;
      EXPECT_LE(num(s["SpeedForward"]), r.maxForward) << r.what;
    }
    EXPECT_NEAR(num(a["SpeedTotal"]), num(b["SpeedTotal"]), 0.3f) << r.what << ": it holds the speed";
    EXPECT_NEAR(num(a["euler"][1]), 270.0f, 1.0f) << r.what << ": straight on";
  }
}

TEST(FlightScenario, ReleasingTheTurnKeyStopsTheTurn) {
  Flight flight("1.5 key Space down\n4 key Space up\n5 key D down\n7 key D up\n");
  const auto turning = flight.at(6.9);
  EXPECT_GT(num(turning["SpeedTurn"]), 0.5f) << "turning right";
  const auto a = flight.at(9.0);
  const auto b = flight.at(11.0);
  const float turned = std::fmod(num(a["euler"][1]) - 270.0f + 360.0f, 360.0f);
  EXPECT_GT(turned, 45.0f);
  EXPECT_NEAR(num(b["SpeedTurn"]), 0.0f, 0.02f);
  EXPECT_NEAR(num(a["euler"][1]), num(b["euler"][1]), 1.0f) << "no torque once the key is up";
}

TEST(FlightScenario, HighAboveTheGroundTheHeightReadsThreeHundred) {
  Flight flight(kTakeOff);
  const auto low = flight.at(6.0);
  EXPECT_GT(num(low["GroundDistance"]), 0.0f);
  EXPECT_LT(num(low["GroundDistance"]), 300.0f);
  const auto high = flight.at(32.0);
  ASSERT_FALSE(high["IsCrashing"]);
  EXPECT_EQ(num(high["GroundDistance"]), 300.0f) << "nothing within the 300-unit ray";
}

TEST(FlightScenario, AGentleDescentLandsOnThePad) {
  Flight flight("1.5 key Space down\n3 key Space up\n5 axis Vertical2 -0.3\n");
  const auto air = flight.at(5.0);
  ASSERT_FALSE(air["IsOnGround"]);
  const auto landed = flight.at(14.0);
  EXPECT_TRUE(landed["IsOnGround"]);
  EXPECT_FALSE(landed["IsCrashing"]);
  EXPECT_EQ(landed["EngineStatus"], -1) << "idling on the ground";
  EXPECT_EQ(num(landed["GroundDistance"]), 0.0f);
  EXPECT_LT(horizontalDistance(air, landed), 10.0f) << "on the pad it took off from";
}

TEST(FlightScenario, AFastLandingInAVillageClimbsAwayAtEveryFrameRate) {
  // Started on the ground in the middle of Hillside: up to 25 m, then down with the descent held, touching down
  // at about 15 m/s (a landing: below 17 m/s vertical), then the climb held. How deep the skids are in the ground
  // at the first contact depends on where the frames fall, hence the frame times.
  const std::vector<std::pair<std::string, float>> hillside = {
      {"lastposx1", 545.0f}, {"lastposy1", 43.57f}, {"lastposz1", -365.0f}, {"lastroty1", 0.0f}};
  const std::string script =
      "1.5 key Space down\n5 key Space up\n5.5 key LeftShift down\n"
      "10.5 key LeftShift up\n10.5 key Space down\n";
  for (double dt : {1.0 / 60.0, 0.0117, 0.0137, 0.0157, 0.0197, 0.0207}) {
    SCOPED_TRACE(testing::Message() << "frame time " << dt);
    Flight flight(script, hillside);
    flight.frameDt(dt);
    const auto landed = flight.at(10.4);
    ASSERT_TRUE(landed["IsOnGround"]) << "the fast touchdown is a landing";
    ASSERT_FALSE(landed["IsCrashing"]);
    const auto climbing = flight.at(12.5);
    EXPECT_FALSE(climbing["IsOnGround"]);
    EXPECT_GT(num(climbing["position"][1]), num(landed["position"][1]) + 4.0f) << "2 s into the climb";
    EXPECT_GT(num(climbing["SpeedAltitude"]), 5.0f);
  }
}

TEST(FlightScenario, DivingIntoTheGroundCrashesOnce) {
  Flight flight("1.5 key Space down\n3.5 key Space up\n3.5 key W down\n3.5 key LeftShift down\n");
  const auto crashed = flight.at(9.0);
  EXPECT_TRUE(crashed["IsCrashing"]);
  EXPECT_TRUE(crashed["heliCrash"]);
  EXPECT_FALSE(crashed["CrashWater"]);
  EXPECT_EQ(crashed["EngineStatus"], -3) << "the engine is off";
  // One crash throws off each detachable part once.
  EXPECT_EQ(crashed["DetachDetailObjectClone"].size(), crashed["DetachDetailObject"].size());
  EXPECT_EQ(crashed["DetachDetailObjectClone"].size(), 3u);
}

TEST(FlightScenario, WaterAlwaysCrashesEvenFromAGentleDrop) {
  // From the coast's start point out over the sea, then set down there as on a pad: it settles into the water at
  // the landing's walking pace. (A pose stored over the sea is not kept: entering the map moves the helicopter to
  // the nearest start point.)
  TempDir dir;
  const std::string store = dir.str() + "/s.db";
  {
    SettingsStore s;
    ASSERT_TRUE(s.open(store));
    s.setInt("tutorial", 0);
    s.setFloat("lastposx1", -904.77f);
    s.setFloat("lastposy1", 36.61f);
    s.setFloat("lastposz1", -52.91f);
    ASSERT_TRUE(s.save());
  }
  const std::string plan = dir.write("plan.txt", "takeoff 20\ncruise -1100,-60 20 15\nland -1100,-60\n");
  const GameResult g =
      runGame({"--headless", "--scene", "FreeFlight1", "--seconds", "60", "--store", store, "--flight-plan", plan});
  ASSERT_EQ(g.status, 0) << g.errorOutput;
  const auto& s = g.dump["player"];
  EXPECT_TRUE(s["IsCrashing"]);
  EXPECT_TRUE(s["CrashWater"]);
  EXPECT_EQ(s["DetachDetailObjectClone"].size(), 3u) << "once";
}

TEST(FlightScenario, ARepairedHelicopterFliesAgain) {
  Flight flight(
      "1.5 key Space down\n3.5 key Space up\n3.5 key W down\n3.5 key LeftShift down\n"
      "6 key W up\n6 key LeftShift up\n8 send Missions onClickLostEndRetry\n9 key Space down\n");
  const auto crashed = flight.at(7.9);
  ASSERT_TRUE(crashed["IsCrashing"]);
  const auto repaired = flight.at(8.5);
  EXPECT_FALSE(repaired["IsCrashing"]);
  EXPECT_TRUE(repaired["DetachDetailObjectClone"].empty()) << "the debris is cleared";
  const auto flying = flight.at(13.0);
  EXPECT_FALSE(flying["IsCrashing"]);
  EXPECT_FALSE(flying["IsOnGround"]);
  EXPECT_GT(num(flying["position"][1]), num(repaired["position"][1]) + 5.0f);
}

}  // namespace
}  // namespace qm::test
