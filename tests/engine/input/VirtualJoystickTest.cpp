// The on-screen stick: which touch owns it, the deflection it reads, the exact zero on release, the mouse as a
// finger, scripted touches and the placement in virtual units.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualJoystick.h"

namespace qm {
namespace {

constexpr float kStickFrame = 1.0f / 60.0f;

class VirtualJoystickTest : public testing::Test {
 protected:
  void SetUp() override {
    InputState::instance().reset();
    Device::current().screenWidth = 800;
    Device::current().screenHeight = 480;
    input = &world.addSystem(std::make_unique<InputSystem>());
    stick = &world.createObject("Leftpad").addComponent<VirtualJoystick>();
    // A 200 px square at the top-left corner, full deflection 100 px from its centre (100, 100).
    stick->anchor = {0.0f, 0.0f};
    stick->virtualHeight = 0.0f;
    stick->rect = {0.0f, 0.0f, 200.0f, 200.0f};
  }
  void TearDown() override { InputState::instance().reset(); }
  void frame() { world.frame(kStickFrame); }
  Vec2 read() const { return {stick->Horizontal(), stick->Vertical()}; }

  World world;
  InputSystem* input = nullptr;
  VirtualJoystick* stick = nullptr;
};

TEST_F(VirtualJoystickTest, ATouchThatStartsInsideOwnsTheStickUntilLiftedAndReleaseReadsExactlyZero) {
  InputState& in = InputState::instance();
  in.touchDown(3, {150.0f, 88.0f});  // right 50 px, up 12 px
  frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.12f);
  EXPECT_EQ(stick->fingerId(), 3);

  // Dragged far outside the rectangle: still owned, kept on the unit circle.
  in.touchMove(3, {700.0f, 100.0f});
  frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
  in.touchMove(3, {400.0f, 400.0f});
  frame();
  EXPECT_NEAR(read().length(), 1.0f, 1e-6f);
  EXPECT_LT(stick->Vertical(), 0.0f) << "below the centre reads downwards";

  in.touchUp(3, {400.0f, 400.0f});
  frame();
  EXPECT_EQ(stick->Horizontal(), 0.0f) << "released in the frame the finger is lifted";
  EXPECT_EQ(stick->Vertical(), 0.0f);
  EXPECT_FALSE(stick->isHeld());
}

TEST_F(VirtualJoystickTest, TouchesStartingOutsideOrWhileOwnedAreIgnored) {
  InputState& in = InputState::instance();
  in.touchDown(1, {300.0f, 100.0f});  // outside, then slides in
  frame();
  in.touchMove(1, {150.0f, 100.0f});
  frame();
  EXPECT_FALSE(stick->isHeld()) << "a touch must begin inside";

  in.touchDown(2, {50.0f, 100.0f});  // left half
  frame();
  in.touchDown(4, {150.0f, 100.0f});  // a second finger inside, right half
  frame();
  EXPECT_EQ(stick->fingerId(), 2);
  EXPECT_FLOAT_EQ(stick->Horizontal(), -0.5f);

  // Once the owner lifts, only a new touch can take the stick: the finger already down does not.
  in.touchUp(2, {50.0f, 100.0f});
  frame();
  frame();
  EXPECT_FALSE(stick->isHeld());
}

TEST_F(VirtualJoystickTest, TheMouseIsTouchZeroAndAnInactiveStickReadsZero) {
  InputState& in = InputState::instance();
  in.mouseMove({100.0f, 50.0f});
  in.mouseButton(0, true);
  frame();
  EXPECT_EQ(stick->fingerId(), 0);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f);

  stick->gameObject().setActive(false);
  EXPECT_EQ(stick->Vertical(), 0.0f);
  stick->gameObject().setActive(true);
  frame();
  EXPECT_FALSE(stick->isHeld()) << "a touch held across deactivation is not taken back";
  in.mouseButton(0, false);
  frame();
}

TEST_F(VirtualJoystickTest, ScriptedTouchesDriveItLikeFingers) {
  std::vector<ScriptedEvent> events;
  std::string error;
  ASSERT_TRUE(parseInputScript("0 touch 0 down 100 100\n0.05 touch 0 move 100 0\n0.1 touch 0 up 100 0\n", "script",
                               events, error))
      << error;
  input->setScript(events);
  frame();
  EXPECT_TRUE(stick->isHeld());
  EXPECT_EQ(read(), Vec2(0.0f, 0.0f)) << "on the centre";
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_FALSE(stick->isHeld());
}

TEST_F(VirtualJoystickTest, VirtualUnitsAreScaledByTheScreenHeightFromTheAnchor) {
  // Bottom-left stick, 20 units from both edges, on a 1600 x 960 screen (2 px per unit).
  Device::current().screenWidth = 1600;
  Device::current().screenHeight = 960;
  stick->anchor = {0.0f, 1.0f};
  stick->virtualHeight = 480.0f;
  stick->rect = {20.0f, -200.0f, 180.0f, 180.0f};
  stick->travel = 50.0f;
  EXPECT_EQ(stick->screenRect(), Rect(40.0f, 560.0f, 360.0f, 360.0f));

  InputState::instance().touchDown(5, {220.0f + 50.0f, 740.0f});  // 25 units right of the centre
  frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
  InputState::instance().touchUp(5, {270.0f, 740.0f});
  frame();
}

}  // namespace
}  // namespace qm
