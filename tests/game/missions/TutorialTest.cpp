// The flying lesson: its start, the taps that skip the intro texts, each control step ending on its own control,
// and where the helicopter is left at the end.

#include <gtest/gtest.h>

#include <functional>

#include "CourseWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/CheckMain.h"
#include "game/missions/Tutorial.h"

namespace coursetest {
namespace {

using Pad = MissionControls::Pad;

class Lesson : public CourseWorld {
 protected:
  void SetUp() override {
    CourseWorld::SetUp();
    input_ = &world_->addSystem(std::make_unique<qm::InputSystem>());
    runAs(Config::typeTutorial, 2.0f, 1.0f);
    // The flight model and the camera only hold the values the lesson reads and writes here.
    qm::GameObject& player = world_->createObject("Player");
    heli_ = &player.addComponent<HelicopterController>();
    heli_->setEnabled(false);
    cam_ = &writer_->gameObject().addComponent<CameraMove>();
    cam_->setEnabled(false);
    mission();
    tutorial_ = &main_->gameObject().addComponent<Tutorial>();
    Config::PadMode = 2;
    stored::tutorial.write(1);
    frames(1);  // start
  }

  /// Runs frames until the lesson leaves `step`, applying `input` before each; the seconds it took.
  float secondsIn(int step, const std::function<void()>& input) {
    tutorial_->Step = step;
    tutorial_->once = true;
    tutorial_->count0 = 0.0f;
    tutorial_->checkControlOK = false;
    float t = 0.0f;
    while (tutorial_->Step == step && t < 60.0f) {
      input();
      frames(1);
      t += kFrame;
    }
    return t;
  }

  qm::InputSystem* input_ = nullptr;
  HelicopterController* heli_ = nullptr;
  CameraMove* cam_ = nullptr;
  Tutorial* tutorial_ = nullptr;
};

TEST_F(Lesson, StartsWithThePadsHiddenAndTheHudQuiet) {
  EXPECT_EQ(Config::PadMode, 0);
  EXPECT_FALSE(Config::missionTutorial);
  EXPECT_EQ(stored::tutorial.read(), 0);
  for (Pad p : {Pad::Left, Pad::Right, Pad::Center}) EXPECT_FALSE(controls_->padShown[p]);
  EXPECT_EQ(writer_->instructionBegins, 1);
  EXPECT_FLOAT_EQ(tutorial_->handH, 80.0f);
  EXPECT_FLOAT_EQ(tutorial_->handW, 57.6f);
  frames(5);  // the welcome comes after a second
  ASSERT_EQ(writer_->instructions.size(), 1u);
  EXPECT_EQ(writer_->instructions[0], "Welcome, pilot! Let's learn to fly your helicopter.");
}

TEST_F(Lesson, TwoTapsSkipBothIntroTextsToTheCentrePad) {
  std::vector<qm::ScriptedEvent> taps;
  std::string error;
  ASSERT_TRUE(qm::parseInputScript("1.5 tap 640 360\n2.0 tap 640 360\n", "taps", taps, error)) << error;
  input_->setScript(taps);
  frames(12);
  EXPECT_EQ(tutorial_->Step, 2);
  EXPECT_TRUE(controls_->padShown[Pad::Center]);
  EXPECT_FALSE(controls_->padShown[Pad::Left]);
  EXPECT_EQ(writer_->instructions.back(), "Drag the middle pad to look around.");
}

TEST_F(Lesson, EachControlStepEndsSoonAfterItsOwnControlIsUsed) {
  struct Row {
    int step;
    std::function<void(CameraMove&, HelicopterController&)> use;    // the control the step teaches
    std::function<void(CameraMove&, HelicopterController&)> other;  // a control it does not
    Pad pad;
  };
  const Row rows[] = {
      {2,
       [](CameraMove& c, HelicopterController&) {
         c.rotateView = {0, 12, 0};
       },
       [](CameraMove&, HelicopterController& h) { h.forceAltitude = 0.5f; }, Pad::Center},  // look around
      {4, [](CameraMove&, HelicopterController& h) { h.forceAltitude = -0.4f; },
       [](CameraMove&, HelicopterController& h) { h.forceRight = 0.5f; }, Pad::Left},  // climb and descend
      {6, [](CameraMove&, HelicopterController& h) { h.forceStrafe = 0.3f; },
       [](CameraMove&, HelicopterController& h) { h.forceAltitude = 0.5f; }, Pad::Left},  // slide sideways
      {8, [](CameraMove&, HelicopterController& h) { h.forceRight = -0.6f; },
       [](CameraMove&, HelicopterController& h) { h.forceStrafe = 0.5f; }, Pad::Right},  // turn
      {10, [](CameraMove&, HelicopterController& h) { h.forceRight = 0.2f; },
       [](CameraMove&, HelicopterController& h) { h.forceAltitude = 0.5f; }, Pad::Right},  // the right pad held
  };
  for (const Row& r : rows) {
    auto clear = [&] {
      cam_->rotateView = {};
      heli_->forceAltitude = heli_->forceStrafe = heli_->forceRight = heli_->forceForward = 0.0f;
    };
    clear();
    EXPECT_FLOAT_EQ(secondsIn(r.step, [&] { r.use(*cam_, *heli_); }), 6.25f) << "step " << r.step;
    EXPECT_EQ(tutorial_->Step, r.step + 1);
    EXPECT_TRUE(controls_->padShown[r.pad]) << "step " << r.step;
    clear();
    EXPECT_FLOAT_EQ(secondsIn(r.step, [&] { r.other(*cam_, *heli_); }), 12.25f) << "step " << r.step;
  }
}

TEST_F(Lesson, NoStrafingWhileClimbingIsTaughtAndNoForwardFlightWhileTurningIs) {
  tutorial_->Step = 4;
  heli_->forceStrafe = 0.8f;
  frames(1);
  EXPECT_EQ(heli_->forceStrafe, 0.0f);
  tutorial_->Step = 8;
  heli_->forceForward = 0.8f;
  frames(1);
  EXPECT_EQ(heli_->forceForward, 0.0f);
}

TEST_F(Lesson, AtTheEndTheHelicopterGoesToTheFallbackOnlyIfNoRingWasPassed) {
  qm::GameObject& fallback = world_->createObject("Fallback");
  fallback.transform().setPosition({5, 70, 5});
  tutorial_->ForceHeliPos = &fallback;
  struct Row {
    bool passed;
    qm::Vec3 expected;
  };
  const Row rows[] = {
      {false, {5, 70, 5}},     // still at the start: put where the course begins
      {true, {100, 80, 100}},  // already on the course: left where it is
  };
  for (const Row& r : rows) {
    heli_->transform().setPosition({100, 80, 100});
    main_->passFirstCheck = r.passed;
    tutorial_->isActive = true;
    const int ends = writer_->instructionEnds;
    EXPECT_FLOAT_EQ(secondsIn(11, [] {}), 6.25f);
    frames(1);  // the last step
    EXPECT_FALSE(tutorial_->isActive);
    EXPECT_EQ(writer_->instructionEnds, ends + 1);
    for (Pad p : {Pad::Left, Pad::Right, Pad::Center}) EXPECT_TRUE(controls_->padShown[p]);
    EXPECT_EQ(heli_->transform().position(), r.expected) << (r.passed ? "passed" : "not passed");
  }
}

TEST_F(Lesson, IsSilentOnceTheMissionIsLost) {
  Config::Step = Config::stepFinFailed;
  frames(40);
  EXPECT_TRUE(writer_->instructions.empty());
  EXPECT_EQ(tutorial_->Step, 0);
}

}  // namespace
}  // namespace coursetest
