// The HUD text layer: the objective's colour codes and arrow target, the typewriter's pace, delay and lifetime, the
// whole-text languages, the wrong-way watch of races, the failure reason joined to the mission message, Clear, and
// what each GUI pass draws.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/gui/GuiSkin.h"
#include "engine/gui/UIText.h"
#include "engine/gui/Utf8.h"
#include "game/core/Config.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/Write.h"
#include "tests/game/missions/HudWorld.h"

namespace {

using missiontest::HudWorld;
using WriteTest = HudWorld;

TEST_F(WriteTest, ObjectiveColourCodesAndTheirRefresh) {
  struct Row {
    int color;
    qm::Color expected;
  };
  const qm::Color red{0.88f, 0.0f, 0.0f, 1.0f}, green{0.0f, 0.88f, 0.0f, 1.0f};
  const Row rows[] = {
      {0, qm::Color::white()},  // white
      {1, red},                 // red
      {2, green},               // green
      {3, green},               // another value keeps the last colour (green from the row before)
      {-1, green},              // so does a negative one
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.color);
    write->ecrireTopLeft("Go " + std::to_string(r.color), r.color, false);
    EXPECT_EQ(write->colorTopLeft, r.expected);
    EXPECT_TRUE(write->labelTopLeft);
    EXPECT_FALSE(write->initLabelTopLeft);  // pushed at the next GUI pass
    frame();
    EXPECT_TRUE(write->initLabelTopLeft);
    EXPECT_EQ(objective->text, "Go " + std::to_string(r.color));
    EXPECT_TRUE(objective->gameObject().activeSelf());
    EXPECT_EQ(objective->color, qm::Color::white());  // the text object keeps its own colour
  }
}

TEST_F(WriteTest, ABeaconInTheWorldBecomesTheTargetUnlessTheCallerSetsAnother) {
  qm::GameObject& other = object("Pad", {0, 0, 50});
  write->ecrireTopLeft("Find the pad", 0, true);
  EXPECT_EQ(write->radarTargetObject(), nullptr);
  qm::GameObject& beacon = object("Beacon", {100, 0, 0});
  write->setRadarTarget(&other);
  write->ecrireTopLeft("Follow the beacon", 0, true);
  EXPECT_EQ(write->radarTargetObject(), &beacon);
  write->setRadarTarget(&other);
  EXPECT_EQ(write->radarTargetObject(), &other);
}

TEST_F(WriteTest, ArrowTurnsAgainstTheTargetsAngleAndHidesWithTheObjective) {
  // The helicopter faces +z; targets right, left and behind it, then facing east with the target north.
  struct Row {
    qm::Vec3 target;
    float yaw;
    float angle;  // angleXZ, degrees
  };
  const Row rows[] = {
      {{100, 0, 100}, 0.0f, 45.0f},  // ahead and to the right
      {{-100, 0, 0}, 0.0f, -90.0f},  // to the left
      {{0, 0, -100}, 0.0f, 180.0f},  // straight behind
      {{0, 0, 100}, 90.0f, -90.0f},  // facing east, north is to the left
  };
  qm::GameObject& target = object("Target");
  write->ecrireTopLeft("Go", 0, true);
  write->setRadarTarget(&target);
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.target.x << "," << r.target.z << " yaw " << r.yaw);
    target.transform().setPosition(r.target);
    player->transform().setRotation(qm::Quat::euler(0.0f, r.yaw, 0.0f));
    frame();
    EXPECT_NEAR(std::fabs(write->myParam2Point.angleXZ), std::fabs(r.angle), 0.01f);
    if (std::fabs(r.angle) < 179.0f) {
      EXPECT_NEAR(write->myParam2Point.angleXZ, r.angle, 0.01f);
    }
    EXPECT_TRUE(arrow->activeSelf());
    float z = arrow->transform().localEulerAngles().z;
    if (z > 180.0f) z -= 360.0f;
    EXPECT_NEAR(std::fabs(z), std::fabs(r.angle), 0.05f);
    if (std::fabs(r.angle) < 179.0f) {
      EXPECT_NEAR(z, -r.angle, 0.05f);
    }
  }
  write->Clear();
  frame();
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_FALSE(objective->gameObject().activeSelf());
}

TEST_F(WriteTest, TypewriterWaitsForItsDelayThenTypesOneCharacterPerFrameAtMost) {
  // With frames of 0.1 s, longer than a character's 0.06 s, the bank grows but only one character comes per frame.
  write->InstructionMsg("héllo wörld", 0.0f, 0.5f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(write->countTotalInstruction, Write::kInstructionForever);
  seconds(0.4f, 0.1f);
  EXPECT_EQ(panelText->text, "");
  EXPECT_FALSE(typing->isPlaying());
  int shownBefore = 0;
  for (int i = 0; i < 6; ++i) {
    frame(0.1f);
    const int shown = static_cast<int>(qm::utf8::length(panelText->text));
    EXPECT_LE(shown - shownBefore, 1) << "frame " << i;
    shownBefore = shown;
  }
  EXPECT_EQ(panelText->text, "héllo");  // whole characters: the accent is never cut
  EXPECT_TRUE(typing->isPlaying());
}

TEST_F(WriteTest, TypewriterPaceAndTheSoundStoppingOnceTyped) {
  write->InstructionMsg("0123456789", 0.0f, 0.0f);
  seconds(0.33f, 0.01f);
  // About one character per 0.06 s.
  EXPECT_NEAR(static_cast<float>(panelText->text.size()), 0.33f / Write::kTypingWait, 1.0f);
  seconds(0.6f, 0.01f);
  EXPECT_EQ(panelText->text, "0123456789");
  seconds(0.4f, 0.01f);  // the last click has ended and no new one starts
  EXPECT_FALSE(typing->isPlaying());
  EXPECT_TRUE(write->isInstruction);
}

TEST_F(WriteTest, InstructionLifetime) {
  struct Row {
    float time;
    float delay;
    float upAt;    // s: still up
    float goneAt;  // s: ended (0: never within the run)
  };
  const Row rows[] = {
      {2.0f, 0.0f, 1.9f, 2.1f},    // stays its time
      {2.0f, 0.5f, 1.9f, 2.1f},    // the delay is part of it
      {0.0f, 0.0f, 120.0f, 0.0f},  // 0: stays until ended
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "time " << r.time << " delay " << r.delay);
    write->InstructionMsg("Hold the pad", r.time, r.delay);
    seconds(r.upAt, 0.05f);
    EXPECT_TRUE(write->isInstruction);
    EXPECT_TRUE(panel->activeSelf());
    if (r.goneAt > 0.0f) {
      seconds(r.goneAt - r.upAt, 0.05f);
      EXPECT_FALSE(write->isInstruction);
      EXPECT_FALSE(panel->activeSelf());
    }
    write->EndInstruction();
    EXPECT_FALSE(panel->activeSelf());
  }
}

TEST_F(WriteTest, WholeTextLanguagesShowTheInstructionAtOnceWithoutTyping) {
  struct Row {
    bool replaceFonts;
    bool laterByLater;
  };
  const Row rows[] = {
      {true, false},  // Arabic
      {false, true},  // Korean, Japanese, Chinese
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.replaceFonts << r.laterByLater);
    FPLocalization::replaceFonts = r.replaceFonts;
    FPLocalization::laterByLater = r.laterByLater;
    write->AwakeME();
    EXPECT_TRUE(write->isArabic);
    EXPECT_EQ(write->waitTime, 0.0f);
    write->InstructionMsg("مرحبا بك في الطائرة", 0.0f, 0.3f);
    seconds(0.2f);
    EXPECT_EQ(panelText->text, "");  // the delay still holds
    seconds(0.2f);
    EXPECT_EQ(panelText->text, "مرحبا بك في الطائرة");
    EXPECT_FALSE(typing->isPlaying());
  }
}

TEST_F(WriteTest, WrongWayIsRaisedAfterTwoSecondsAwayAndLoweredAfterTurningBack) {
  Config::currentMISSION.Type = Write::kRaceType;
  object("Beacon", {0, 0, -200});  // behind the helicopter
  write->ecrireTopLeft("Race", 0, true);
  ASSERT_TRUE(write->radarAlert);
  const std::string notice = "!! " + FPLocalization::Instance->GetTS("wrong_way") + " !!";

  seconds(1.9f);
  EXPECT_FALSE(write->activeAlert);
  EXPECT_FALSE(write->labelLimit);
  seconds(0.6f);  // 2.5 s away
  EXPECT_TRUE(write->activeAlert);
  EXPECT_TRUE(write->labelLimit);
  EXPECT_EQ(write->msgLimit, notice);
  ASSERT_EQ(labels().size(), 1u);
  EXPECT_EQ(labels()[0]["text"], notice);

  player->transform().setRotation(qm::Quat::euler(0.0f, 180.0f, 0.0f));  // facing the target
  seconds(1.2f);
  EXPECT_TRUE(write->activeAlert);  // about 2 / 1.5 = 1.33 s to come down
  seconds(0.3f);
  EXPECT_FALSE(write->activeAlert);
  EXPECT_FALSE(write->labelLimit);
}

TEST_F(WriteTest, WrongWayIsWatchedOnlyInRacesWhileFlying) {
  struct Row {
    int type;
    int step;
    bool watched;
  };
  const Row rows[] = {
      {Write::kRaceType, Config::stepInGame, true},              // a race in flight
      {Write::kRaceType, Config::stepInGameButNotReady, false},  // before the first input
      {Write::kRaceType, Config::stepPause, false},              // paused
      {Config::typeCheckpoint, Config::stepInGame, false},       // another kind of course
  };
  object("Beacon", {0, 0, -200});
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "type " << r.type << " step " << r.step);
    write->Clear();
    Config::currentMISSION.Type = r.type;
    Config::Step = r.step;
    write->ecrireTopLeft("Race", 0, true);
    seconds(2.5f);
    EXPECT_EQ(write->activeAlert, r.watched);
  }
}

TEST_F(WriteTest, FailureReasonJoinsTheMissionMessageAndClearEmptiesItButKeepsItsFlag) {
  write->InstructionMsg("Winch him up", 0.0f, 0.0f);
  write->explainFailure("The passenger fell");
  write->ecrireMission("Mission failed!", 1);
  EXPECT_EQ(write->msgMission, "Mission failed!\nThe passenger fell");
  EXPECT_EQ(write->colorMission, write->colorRouge);
  EXPECT_TRUE(write->labelMission);
  EXPECT_FALSE(write->isInstruction);
  EXPECT_FALSE(panel->activeSelf());

  write->ecrireTopLeft("Go", 0, true);
  write->ecrireLimit(true, "Low on fuel");
  Config::currentMISSION.Type = Write::kRaceType;
  write->ecrireTopLeft("Race", 0, true);
  write->Clear();
  EXPECT_FALSE(write->labelTopLeft);
  EXPECT_FALSE(write->labelMission);
  EXPECT_FALSE(write->labelLimit);
  EXPECT_EQ(write->msgLimit, "");
  EXPECT_FALSE(write->radarAlert);
  EXPECT_EQ(write->failedExplication, "");
  EXPECT_TRUE(write->hasFailedExplication);  // kept, as the layer always did
  // So the next result message still opens a second line, now empty.
  write->ecrireMission("Mission complete!", 0);
  EXPECT_EQ(write->msgMission, "Mission complete!\n");
  EXPECT_EQ(write->colorMission, qm::Color::white());
}

TEST_F(WriteTest, WhatEachGuiPassDraws) {
  struct Row {
    bool pause;
    bool mission;
    bool instruction;
    bool showGUI;
    bool notice;     // the notice label is drawn
    bool objective;  // the objective text is pushed
  };
  const Row rows[] = {
      {false, false, false, true, true, true},    // flying
      {true, false, false, true, false, false},   // paused: nothing
      {false, true, false, true, false, false},   // a result message is up: nothing
      {false, false, true, true, true, false},    // instruction panel: the notice still shows
      {false, false, false, false, true, false},  // HUD hidden: the notice still shows
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.pause << r.mission << r.instruction << r.showGUI);
    write->Clear();
    objective->setText("");
    write->ecrireTopLeft("Objective", 0, false);
    write->ecrireLimit(true, "Notice");
    if (r.pause) write->ecrirePause();
    if (r.mission) write->labelMission = true;
    if (r.instruction) write->InstructionBegin();
    Config::showGUI = r.showGUI;
    frame();
    const auto drawn = labels();
    EXPECT_EQ(drawn.size(), r.notice ? 1u : 0u);
    if (r.notice && !drawn.empty()) {
      EXPECT_EQ(drawn[0]["style"], "GameLabelLimit");
    }
    EXPECT_EQ(objective->text == "Objective", r.objective);
    write->clearPause();
    write->InstructionEnd();
  }
  // After a pause the objective is pushed again.
  Config::showGUI = true;
  write->Clear();
  write->ecrireTopLeft("Objective", 0, false);
  frame();
  objective->setText("changed elsewhere");
  write->ecrirePause();
  frame();
  EXPECT_EQ(objective->text, "changed elsewhere");
  write->clearPause();
  frame();
  EXPECT_EQ(objective->text, "Objective");
}

TEST_F(WriteTest, NoticeLineSizeFollowsTheScreenRatioRoundingHalvesToEven) {
  struct Row {
    float widthRatio;
    int fontSize;
  };
  const Row rows[] = {
      {1.0f, 32},       // the skin's size at 800 x 480
      {2.25f, 72},      // a 2340 x 1080 phone
      {1.265625f, 40},  // 40.5 rounds to even
      {1.296875f, 42},  // 41.5 rounds to even
  };
  write->ecrireLimit(true, "Notice");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.widthRatio);
    Config::WidthRatio = r.widthRatio;
    frame();
    EXPECT_EQ(Config::guiskin->style("GameLabelLimit").fontSize, r.fontSize);
    const auto drawn = labels();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0]["rect"][3].get<float>(), r.widthRatio * 50.0f);
  }
}

}  // namespace
