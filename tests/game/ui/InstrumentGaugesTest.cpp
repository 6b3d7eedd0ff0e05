// What the instruments show: the altimeter's and the speedometer's digits and needles, the board's texts in the
// player's language, the horizon strip's pitch offset, where the gauges sit on their plate, and the toast.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TextResources.h"
#include "engine/core/World.h"
#include "engine/gui/UIText.h"
#include "game/core/Config.h"
#include "game/localization/FPLocalization.h"
#include "game/ui/Toast.h"
#include "game/ui/ToolAltitude.h"
#include "game/ui/ToolBoard.h"
#include "game/ui/ToolBottom.h"
#include "game/ui/ToolHorizontal.h"
#include "game/ui/ToolSpeed.h"

namespace {

TEST(InstrumentReadings, TheAltimeterShowsTheHeightOverTheSkidsInThreeDigits) {
  struct Row {
    float groundDistance;  // m, from the ray's start, 1.9 m above the skids
    int height;
    const char* text;
  };
  const Row rows[] = {
      {0.0f, 0, "GRD"},      // landed
      {-1.0f, 0, "GRD"},     // no height at all
      {1.9f, 0, "000"},      // flying, skids just above the ground
      {1.2f, 0, "000"},      // below the offset: never negative
      {4.4f, 2, "002"},      // 2.5 rounds to the even 2
      {5.4f, 4, "004"},      // 3.5 rounds to the even 4
      {11.9f, 10, "010"},    // two digits
      {101.9f, 100, "100"},  // three digits
      {300.0f, 298, "298"},  // nothing below within the ray
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "ground distance " << r.groundDistance);
    const ToolAltitude::Reading shown = ToolAltitude::reading(r.groundDistance);
    EXPECT_EQ(shown.height, r.height);
    EXPECT_EQ(shown.text, r.text);
  }
  EXPECT_FLOAT_EQ(ToolAltitude::needleAngle(25), 90.0f) << "a turn per 100 m";
  EXPECT_FLOAT_EQ(ToolAltitude::needleAngle(150), 540.0f);
}

TEST(InstrumentReadings, TheSpeedometerShowsTheDisplayedSpeedAndItsNeedleRestsAtMinus128) {
  struct Row {
    float speed;  // m/s
    const char* text;
  };
  const Row rows[] = {
      {0.0f, "00"},    // at rest
      {2.3f, "09"},    // 9.2: one digit gets a leading zero
      {2.4f, "10"},    // 9.6 rounds up to two digits
      {0.625f, "02"},  // 2.5 rounds to the even 2
      {39.0f, "156"},  // top speed
  };
  for (const Row& r : rows) EXPECT_EQ(ToolSpeed::speedText(r.speed, 4.0f), r.text) << r.speed;
  EXPECT_FLOAT_EQ(ToolSpeed::needleAngle(0.0f), -128.0f);
  EXPECT_FLOAT_EQ(ToolSpeed::needleAngle(39.0f), 67.0f);
}

TEST(InstrumentReadings, TheHorizonStripMovesOnePixelPerDegreeOfPitch) {
  const float nb210 = 210.0f;
  struct Row {
    float eulerX;  // degrees, 0..360, nose down positive
    float top;     // px
  };
  const Row rows[] = {
      {0.0f, -212.0f},    // level
      {10.0f, -222.0f},   // nose down: the strip rises, showing more ground
      {350.0f, -202.0f},  // nose up 10 degrees: read as -10
      {180.0f, -32.0f},   // the turn-over point counts as nose up
  };
  for (const Row& r : rows) EXPECT_FLOAT_EQ(ToolHorizontal::stripTop(r.eulerX, nb210), r.top) << r.eulerX;
}

// The gauges as the scene holds them, with their placing open to the test.
struct Speedometer : ToolSpeed {
  using ToolSpeed::place;
};
struct Horizon : ToolHorizontal {
  using ToolHorizontal::place;
};
struct Altimeter : ToolAltitude {
  using ToolAltitude::place;
};
struct Plate : ToolBottom {
  using ToolBottom::place;
};

bool inside(const qm::Rect& inner, const qm::Rect& outer) {
  return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
         inner.yMax() <= outer.yMax();
}

TEST(InstrumentLayout, TheThreeGaugesSitSideBySideOnTheirPlateAtTheBottom) {
  struct Row {
    const char* what;
    ToolLayout layout;
    float screenHeight;
  };
  const Row rows[] = {
      {"phone, 1280 x 720 ratios", {640.0f, 8.0f, 153.6f, 12.8f, 12.8f}, 720.0f},
      {"tablet caps", {960.0f, 12.0f, 124.0f, 11.6f, 12.0f}, 1200.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Speedometer speed;
    Horizon horizon;
    Altimeter altitude;
    Plate plate;
    speed.place(r.layout, r.screenHeight);
    horizon.place(r.layout, r.screenHeight);
    altitude.place(r.layout, r.screenHeight);
    plate.place(r.layout, r.screenHeight);
    const float s = r.layout.size_ToolX;
    // Left to right, a padding apart, centred on the layout's line.
    EXPECT_FLOAT_EQ(horizon.rectInit.center().x, r.layout.posXTool);
    EXPECT_NEAR(horizon.rectInit.xMin() - speed.rectInit.xMax(), r.layout.pad_8, 1e-3f);
    EXPECT_NEAR(altitude.rectInit.xMin() - horizon.rectInit.xMax(), r.layout.pad_8, 1e-3f);
    for (const qm::Rect& g : {speed.rectInit, horizon.rectInit, altitude.rectInit}) {
      EXPECT_FLOAT_EQ(g.width, s);
      EXPECT_FLOAT_EQ(g.yMax(), r.screenHeight - r.layout.posYTool) << "above the bottom edge";
      EXPECT_TRUE(inside(g, plate.rectInit)) << "on the plate";
    }
    EXPECT_FLOAT_EQ(plate.rectInit.yMax(), r.screenHeight);
    // The digits lie inside their dial; the needles turn about the dial's centre.
    EXPECT_TRUE(inside(speed.rectLabel, speed.rectInit));
    EXPECT_TRUE(inside(altitude.rectLabel, altitude.rectInit));
    EXPECT_EQ(speed.vecCenter, speed.rectInit.center());
    EXPECT_EQ(altitude.vecCenter, altitude.rectInit.center());
    // The strip's window is the middle of the horizon gauge, its pivot the window's centre, and a level strip
    // puts the strip's horizon (252 of its 512 rows) at that centre, to 2 px.
    EXPECT_FLOAT_EQ(horizon.rectIn.center().x, s / 2.0f);
    EXPECT_EQ(horizon.vecCenter, (qm::Vec2{horizon.rectIn.width / 2.0f, horizon.rectIn.height / 2.0f}));
    const float horizonRow = ToolHorizontal::stripTop(0.0f, horizon.nb210) + horizon.nb512 * 252.0f / 512.0f;
    EXPECT_NEAR(horizonRow, horizon.vecCenter.y, 2.0f);
  }
}

class BoardTextTest : public testing::Test {
 protected:
  void SetUp() override {
    Config::resetToDefaults();
    saved_ = qm::TextResources::root();
    qm::TextResources::setRoot(QM_DEFAULT_ASSETS);
    FPLocalization::Instance = nullptr;
  }
  void TearDown() override {
    FPLocalization::Instance = nullptr;
    qm::TextResources::setRoot(saved_);
  }
  void language(const char* name) {
    qm::GameObject& o = world.createObject("Localization");
    o.setActive(false);
    o.addComponent<FPLocalization>().forceLanguage = name;
    o.setActive(true);
  }
  qm::World world;
  std::string saved_;
};

TEST_F(BoardTextTest, SpeedAndHeightInThePlayersLanguage) {
  struct Row {
    const char* language;
    float speed, groundDistance;
    const char* speedText;
    const char* heightText;
  };
  const Row rows[] = {
      {"english", 39.0f, 52.35f, "156 km/h", "50.4 m"},  // 50.45 in single precision lies just above the half
      {"english", 0.0f, 0.0f, "0 km/h", "Landed"},       // on the ground
      {"english", 2.3f, 1.9f, "9 km/h", "0.0 m"},        // just off the ground
      {"french", 10.0f, 0.0f, "40 km/h", "Au sol"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.language);
    FPLocalization::Instance = nullptr;
    language(r.language);
    EXPECT_EQ(ToolBoard::speedText(r.speed), r.speedText);
    EXPECT_EQ(ToolBoard::heightText(r.groundDistance), r.heightText);
  }
}

TEST(ToastTest, AMessageShowsForFourSecondsThroughTheSharedToast) {
  Config::resetToDefaults();
  qm::World world;
  qm::GameObject& o = world.createObject("Toast");
  o.setActive(false);
  auto& text = o.addComponent<qm::UIText>();
  o.addComponent<Toast>();
  o.setActive(true);
  EXPECT_FALSE(o.activeSelf()) << "hidden until there is something to show";
  ASSERT_NE(Config::myToast, nullptr);
  Config::myToast->showToast("Bonus star found!");
  EXPECT_TRUE(o.activeSelf());
  EXPECT_EQ(text.text, "Bonus star found!");
  for (int i = 0; i < 234; ++i) world.frame(1.0f / 60.0f);  // 3.9 s
  EXPECT_TRUE(o.activeSelf());
  for (int i = 0; i < 12; ++i) world.frame(1.0f / 60.0f);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_EQ(Config::myToast->count, 0.0f);
}

}  // namespace
