// The flight controls: response curves and their sign, the gate on the phase of play (the first input only starts
// the flight), the three control modes of the touch pads, the strafe cut by a hard climb, the tilt reading, the
// keyboard order and its desktop additions, the map button and the second button's dispatch by mission type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIRect.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualJoystick.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/ControlSettings.h"
#include "game/flight/GuiButton.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/InputClavier.h"
#include "game/flight/InputGyro.h"
#include "game/flight/InputTactil.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "support/FrameStep.h"

namespace {

std::vector<std::string> gCalls;

// Stand-ins for the partners of the controls: mission tools, the escape missions' launcher or magnet, the map
// screen. Each records "<object>.<operation>".
class ControlsToolProbe : public qm::Behaviour, public SecondButtonTarget {
 public:
  void SecondBT() override { gCalls.push_back(gameObject().name() + ".SecondBT"); }
};
class ControlsLauncherProbe : public qm::Behaviour {
 public:
  void Launch() { gCalls.push_back(gameObject().name() + ".Launch"); }
  void DettachObj() { gCalls.push_back(gameObject().name() + ".DettachObj"); }
};
// The escape missions hand the button on to their tool: the launcher fires, the magnet lets go.
class ControlsEscapeProbe : public qm::Behaviour, public SecondButtonTarget {
 public:
  qm::Ref<ControlsLauncherProbe> myRockets;
  bool magnet = false;
  void SecondBT() override {
    if (!myRockets) return;
    if (magnet) {
      myRockets->DettachObj();
    } else {
      myRockets->Launch();
    }
  }
};
class ControlsMapProbe : public qm::Behaviour, public MapScreen {
 public:
  void StartMe() override {}
  void wholemapShow() override { gCalls.push_back("map.show"); }
  void wholemapHide() override { gCalls.push_back("map.hide"); }
};

}  // namespace

QM_COMPONENT(ControlsToolProbe, qm::Behaviour) {}
QM_COMPONENT(ControlsLauncherProbe, qm::Behaviour) {}
QM_COMPONENT(ControlsEscapeProbe, qm::Behaviour) { type.field("myRockets", &ControlsEscapeProbe::myRockets); }
QM_COMPONENT(ControlsMapProbe, qm::Behaviour) {}

namespace {

using qm::test::kFrame;

// x² on [0, 1]: a Hermite segment with slopes 0 and 2.
qm::Curve squareCurve() { return qm::Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}}); }

class ControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    Config::resetToDefaults();
    Config::Step = Config::stepInGame;
    qm::InputState::instance().reset();
    gCalls.clear();
    qm::Device::current().screenWidth = 800;
    qm::Device::current().screenHeight = 480;
    world.addSystem(std::make_unique<qm::InputSystem>());

    qm::GameObject& cam = world.createObject("Main Camera");
    settings = &cam.addComponent<ControlSettings>();
    cameraMove = &cam.addComponent<CameraMove>();
    qm::GameObject& map = world.createObject("MapButton");
    map.addComponent<ControlsMapProbe>();
    mapButton = &map.addComponent<qm::UIButton>();
    mapRect = &map.addComponent<qm::UIRect>();
    qm::GameObject& second = world.createObject("SecondButton");
    second.addComponent<GuiButton>();
    secondButton = &second.addComponent<qm::UIButton>();
    // Two 200 px pads in pixels: full deflection 100 px from their centres (100, 100) and (700, 100).
    left = &makePad("Leftpad", 0.0f);
    right = &makePad("RightPad", 600.0f);
  }
  void TearDown() override { qm::InputState::instance().reset(); }

  qm::VirtualJoystick& makePad(const char* name, float x) {
    auto& pad = world.createObject(name).addComponent<qm::VirtualJoystick>();
    pad.anchor = {0.0f, 0.0f};
    pad.virtualHeight = 0.0f;
    pad.rect = {x, 0.0f, 200.0f, 200.0f};
    return pad;
  }
  // The helicopter arrives after the scene, as in the game.
  void makePlayer() {
    qm::GameObject& p = world.createObject("Player");
    heli = &p.addComponent<HelicopterController>();
    gyro = &p.addComponent<InputGyro>();
    move = &p.addComponent<PlayerMoveCopter2>();
  }
  // As in the flying maps: the touch input on the scene controller's object, the keyboard on its own.
  void makeInputs() {
    tactil = &world.createObject("GameControl").addComponent<InputTactil>();
    clavier = &world.createObject("Keyboard").addComponent<InputClavier>();
    tactil->StartMe();
  }
  void setup() {
    makePlayer();
    makeInputs();
  }
  // One frame with the touch path polled, as the flying-scene controller does.
  void touchFrame() {
    world.frame(kFrame);
    tactil->UpdateMe();
  }
  void keyFrame() {
    world.frame(kFrame);
    clavier->UpdateMe();
  }
  // Holds a finger on a pad at a deflection (dx right, dy up), in units of full deflection.
  void hold(int finger, const qm::VirtualJoystick& pad, float dx, float dy) {
    const qm::Vec2 c = pad.screenRect().center();
    qm::InputState::instance().touchDown(finger, {c.x + dx * 100.0f, c.y - dy * 100.0f});
  }

  qm::World world;
  ControlSettings* settings = nullptr;
  CameraMove* cameraMove = nullptr;
  qm::UIButton* mapButton = nullptr;
  qm::UIRect* mapRect = nullptr;
  qm::UIButton* secondButton = nullptr;
  qm::VirtualJoystick* left = nullptr;
  qm::VirtualJoystick* right = nullptr;
  HelicopterController* heli = nullptr;
  InputGyro* gyro = nullptr;
  PlayerMoveCopter2* move = nullptr;
  InputTactil* tactil = nullptr;
  InputClavier* clavier = nullptr;
};

TEST_F(ControlsTest, EachCommandFollowsItsCurveWithTheSignOfTheInput) {
  // Shaped curves on the camera are copied when the dispatcher is created.
  settings->THRUST_CURVE = squareCurve();
  settings->STRAFE_CURVE = squareCurve();
  settings->FORWARD_CURVE = squareCurve();
  settings->TURN_CURVE = qm::Curve::linear(0.0f, 0.0f, 1.0f, 0.5f);
  settings->GYRO_CURVE = qm::Curve::constant(0.0f, 1.0f, 0.3f);
  makePlayer();

  // Commands and outputs as small functions rather than member pointers: GCC's alignment check misreads calls
  // through pointers to member functions.
  using Command = void (*)(PlayerMoveCopter2&, float);
  using Output = float (*)(const HelicopterController&);
  const Command altitude = [](PlayerMoveCopter2& m, float v) { m.Altitude(v); };
  const Command strafe = [](PlayerMoveCopter2& m, float v) { m.Strafe(v); };
  const Command forward = [](PlayerMoveCopter2& m, float v) { m.Forward(v); };
  const Command turn = [](PlayerMoveCopter2& m, float v) { m.Turn(v); };
  const Output climbOut = [](const HelicopterController& h) { return h.forceAltitude; };
  const Output strafeOut = [](const HelicopterController& h) { return h.forceStrafe; };
  const Output forwardOut = [](const HelicopterController& h) { return h.forceForward; };
  const Output turnOut = [](const HelicopterController& h) { return h.forceRight; };
  struct Row {
    int padMode;
    Command command;
    float input;
    Output output;
    float expected;
  };
  const Row rows[] = {
      {0, altitude, 0.5f, climbOut, 0.25f},    // thrust x²
      {0, altitude, -0.5f, climbOut, -0.25f},  // sign kept
      {0, strafe, -0.4f, strafeOut, -0.16f},   // strafe x²
      {0, forward, 0.8f, forwardOut, 0.64f},   // forward x²
      {0, turn, -0.6f, turnOut, -0.3f},        // turn half line
      {2, forward, -0.8f, forwardOut, -0.3f},  // tilt mode: gyro
      {2, turn, 0.6f, turnOut, 0.3f},          // tilt mode: gyro
      {2, forward, 0.0f, forwardOut, 0.3f},    // 0 counts as +
  };
  for (const Row& r : rows) {
    Config::PadMode = r.padMode;
    move->forceAltitude = 0.0f;
    r.command(*move, r.input);
    EXPECT_NEAR(r.output(*heli), r.expected, 1e-5f) << "mode " << r.padMode << " input " << r.input;
    EXPECT_NEAR(move->tmpForce, r.expected, 1e-5f);
  }
}

TEST_F(ControlsTest, TheFirstInputOnlyStartsTheFlightAndNothingPassesOutsideFlight) {
  makePlayer();
  Config::Step = Config::stepInGameButNotReady;
  move->Forward(0.0f);
  EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "a zero input does not start the flight";
  move->Forward(0.7f);
  EXPECT_EQ(Config::Step, Config::stepInGame);
  EXPECT_EQ(heli->forceForward, 0.0f) << "the input that starts the flight is dropped";
  move->Forward(0.7f);
  EXPECT_FLOAT_EQ(heli->forceForward, 0.7f);

  for (int step : {Config::stepPause, Config::stepLoadingMission, Config::stepWinMission, Config::stepFinFailed}) {
    Config::Step = step;
    move->Forward(-1.0f);
    move->Altitude(1.0f);
    EXPECT_FLOAT_EQ(heli->forceForward, 0.7f) << "step " << step << ": the last command stays";
    EXPECT_EQ(heli->forceAltitude, 0.0f);
  }
  move->Reset();
  EXPECT_EQ(heli->forceForward, 0.0f);
}

TEST_F(ControlsTest, WithTheKeyboardTheHelicopterReactsFromTheFrameAfterTheFirstKey) {
  setup();
  Config::Step = Config::stepInGameButNotReady;
  qm::InputState::instance().setAxisOverride("Vertical", 1.0f);
  keyFrame();
  EXPECT_EQ(Config::Step, Config::stepInGame);
  EXPECT_EQ(heli->forceForward, 0.0f);
  keyFrame();
  EXPECT_FLOAT_EQ(heli->forceForward, 1.0f);
}

TEST_F(ControlsTest, TheThreePadModes) {
  setup();
  struct Row {
    int mode;
    float forward, turn, strafe, climb;
  };
  // Left stick (0.1, 0.06) -> (0.5, 0.3) after x5; right stick (0.3, 0.2) -> (0.6, 0.4) after x2;
  // tilt 18 degrees sideways (pitch 18/35) and 9 degrees forward (roll 9/26).
  const Row rows[] = {
      {0, 0.4f, 0.6f, 0.5f, 0.3f},                   // joystick: left strafe/climb, right turn/forward
      {1, 0.4f, 0.5f, 0.6f, 0.3f},                   // two pads: left turn/climb, right strafe/forward
      {2, 9.0f / 26.0f, 18.0f / 35.0f, 0.5f, 0.3f},  // tilt: the right pad is ignored
  };
  for (const Row& r : rows) {
    Config::PadMode = r.mode;
    qm::InputState::instance().setAcceleration({0.2f, 0.1f, -1.0f});
    hold(1, *left, 0.1f, 0.06f);
    hold(2, *right, 0.3f, 0.2f);
    touchFrame();
    EXPECT_NEAR(heli->forceForward, r.forward, 1e-5f) << "mode " << r.mode;
    EXPECT_NEAR(heli->forceRight, r.turn, 1e-5f) << "mode " << r.mode;
    EXPECT_NEAR(heli->forceStrafe, r.strafe, 1e-5f) << "mode " << r.mode;
    EXPECT_NEAR(heli->forceAltitude, r.climb, 1e-5f) << "mode " << r.mode;
    qm::InputState::instance().touchUp(1, {});
    qm::InputState::instance().touchUp(2, {});
    touchFrame();
    EXPECT_EQ(heli->forceStrafe, 0.0f) << "released pads send exactly 0";
  }
}

TEST_F(ControlsTest, AHardClimbOnTheLeftStickCutsTheStrafe) {
  setup();
  Config::PadMode = 0;
  struct Row {
    float vertical;  // left stick deflection upwards
    float strafe;    // strafe command with the stick 0.5 to the right
  };
  const Row rows[] = {
      {0.12f, 0.0f},   // raw climb 0.6 > 0.5: no strafe
      {0.08f, 1.0f},   // raw climb 0.4: full strafe (5 x 0.5 clamped)
      {-0.12f, 0.0f},  // descending hard cuts it too
  };
  for (const Row& r : rows) {
    hold(1, *left, 0.5f, r.vertical);
    touchFrame();
    EXPECT_EQ(heli->forceStrafe, r.strafe) << "vertical " << r.vertical;
    qm::InputState::instance().touchUp(1, {});
    touchFrame();
  }
}

TEST_F(ControlsTest, TheKeyboardStrafeIsCutByTheClimbOfThePreviousFrame) {
  setup();
  // The keyboard reads the climb last, so its cut reaches the strafe one frame later.
  qm::InputState::instance().setAxisOverride("Horizontal2", 1.0f);
  qm::InputState::instance().setAxisOverride("Vertical2", 0.8f);
  keyFrame();
  EXPECT_EQ(heli->forceStrafe, 1.0f);
  EXPECT_FLOAT_EQ(heli->forceAltitude, 0.8f);
  keyFrame();
  EXPECT_EQ(heli->forceStrafe, 0.0f);
}

TEST_F(ControlsTest, TheTiltReading) {
  makePlayer();
  struct Row {
    qm::Vec3 neutral;  // accelerometer while the neutral is taken (Step 5)
    qm::Vec3 now;      // accelerometer in flight
    float pitch, roll, rollReal;
  };
  const Row rows[] = {
      // Flat neutral, 18 degrees right and 9 forward.
      {{0.0f, 0.0f, -1.0f}, {0.2f, 0.1f, -1.0f}, 18.0f / 35.0f, 9.0f / 26.0f, 9.0f},
      // Beyond the limits: full commands.
      {{0.0f, 0.0f, -1.0f}, {-0.6f, -0.5f, -0.5f}, -1.0f, -1.0f, -45.0f},
      // Neutral near upright (80); tipping past it with the screen facing down reads 100, not 80 again.
      {{0.0f, 0.8888889f, -0.2f}, {0.0f, 0.8888889f, 0.2f}, 0.0f, 20.0f / 26.0f, 100.0f},
      // Neutral at 170 screen down; -170 is 20 further, across +-180.
      {{0.0f, 0.1111111f, 0.9f}, {0.0f, -0.1111111f, 0.9f}, 0.0f, 20.0f / 26.0f, -170.0f},
  };
  for (const Row& r : rows) {
    Config::Step = Config::stepInGameButNotReady;
    qm::InputState::instance().setAcceleration(r.neutral);
    world.frame(kFrame);
    gyro->UpdateMe();
    Config::Step = Config::stepInGame;
    qm::InputState::instance().setAcceleration(r.now);
    world.frame(kFrame);
    gyro->UpdateMe();
    EXPECT_NEAR(gyro->pitch, r.pitch, 1e-4f);
    EXPECT_NEAR(gyro->roll, r.roll, 1e-4f);
    EXPECT_NEAR(gyro->rollReal, r.rollReal, 1e-3f);
  }
  // ResetRoll makes the next reading the neutral, in flight too.
  gyro->ResetRoll();
  gyro->UpdateMe();
  EXPECT_EQ(gyro->roll, 0.0f);
  EXPECT_FALSE(gyro->haveToSetDefaultRoll);
}

TEST_F(ControlsTest, TheMapButtonTogglesOncePerSecondAlsoFromTheKeyboard) {
  setup();
  mapButton->click();
  mapButton->click();  // a double tap
  EXPECT_EQ(gCalls, std::vector<std::string>{"map.show"});
  EXPECT_FALSE(mapButton->interactable);
  EXPECT_EQ(mapRect->sizeDelta, qm::Vec2(720.0f, 720.0f));
  EXPECT_FALSE(tactil->MapActive) << "the map counts as shown once the button is back";

  for (int i = 0; i < 62; ++i) world.frame(kFrame);
  EXPECT_TRUE(tactil->MapActive);
  EXPECT_TRUE(mapButton->interactable);

  // M is the same toggle: it shrinks the map, and a click within the second is ignored.
  qm::InputState::instance().keyEvent(qm::Key::M, true);
  keyFrame();
  mapButton->click();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"map.show", "map.hide"}));
  EXPECT_EQ(mapRect->sizeDelta, qm::Vec2(150.0f, 150.0f));
  for (int i = 0; i < 62; ++i) world.frame(kFrame);
  EXPECT_FALSE(tactil->MapActive);

  // Outside flight the toggle still runs but keeps the full map hidden.
  Config::Step = Config::stepPause;
  mapButton->click();
  EXPECT_EQ(gCalls.back(), "map.hide");
}

TEST_F(ControlsTest, TheSecondButtonActsByMissionType) {
  setup();
  auto tool = [&](const char* name) { return &world.createObject(name).addComponent<ControlsToolProbe>(); };
  ControlsToolProbe* rescue = tool("Rescue");
  move->myRescueHeli = rescue;
  move->myCanadairMain = tool("Canadair");
  move->myWreckMain = tool("Wreck");
  move->myDockerBoat = tool("Docker");
  move->myDemolitionMain = tool("Demolition");
  auto& rockets = world.createObject("Rockets").addComponent<ControlsLauncherProbe>();
  auto& magnet = world.createObject("Magnet").addComponent<ControlsLauncherProbe>();
  auto& escapeRocket = world.createObject("EscapeRocket").addComponent<ControlsEscapeProbe>();
  escapeRocket.myRockets = &rockets;
  auto& escapeMagnet = world.createObject("EscapeMagnet").addComponent<ControlsEscapeProbe>();
  escapeMagnet.myRockets = &magnet;
  escapeMagnet.magnet = true;
  move->myEscapeRocket = &escapeRocket;
  move->myEscapeMagnet = &escapeMagnet;

  struct Row {
    int type;
    const char* expected;  // nullptr: nothing happens
  };
  const Row rows[] = {
      {Config::typeRescueHeli, "Rescue.SecondBT"},           // ladder
      {Config::typeCanadair, "Canadair.SecondBT"},           // bucket
      {Config::typeWreck, "Wreck.SecondBT"},                 // magnet transport
      {Config::typeDockerBoat, "Docker.SecondBT"},           // boat unloading
      {Config::typeDemolitionCount, "Demolition.SecondBT"},  // rockets on the road
      {Config::typeNoEscapeRocket, "Rockets.Launch"},        // the escape mission's launcher
      {Config::typeNoEscapeMagnet, "Magnet.DettachObj"},     // the escape mission's magnet
      {Config::typeCheckpoint, nullptr},                     // no tool
      {Config::typeFreeFlight, nullptr},
  };
  for (const Row& r : rows) {
    Config::currentMISSION.Type = r.type;
    gCalls.clear();
    secondButton->click();  // wired by the touch input
    const std::vector<std::string> expected =
        r.expected ? std::vector<std::string>{r.expected} : std::vector<std::string>{};
    EXPECT_EQ(gCalls, expected) << "type " << r.type;
  }

  // The keyboard's Brake button presses it too; a controller that is gone is skipped.
  Config::currentMISSION.Type = Config::typeRescueHeli;
  gCalls.clear();
  qm::InputState::instance().buttonEvent("Brake", true);
  keyFrame();
  EXPECT_EQ(gCalls, std::vector<std::string>{"Rescue.SecondBT"});
  qm::destroy(&rescue->gameObject());
  world.frame(kFrame);
  gCalls.clear();
  move->SecondBT();
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(ControlsTest, ARightMouseDragOrbitsTheCameraWhichSwingsBackOnRelease) {
  setup();
  qm::InputState& in = qm::InputState::instance();
  in.mouseMove({400.0f, 240.0f});
  keyFrame();
  in.mouseButton(1, true);
  keyFrame();
  in.mouseMove({500.0f, 200.0f});  // 100 px right, 40 px up
  keyFrame();
  EXPECT_FALSE(cameraMove->isRetourAngleNormal) << "held where it is dragged";
  EXPECT_NEAR(cameraMove->rotateView.y, 100.0f * clavier->orbitDegreesPerPixel, 1e-4f);
  EXPECT_NEAR(cameraMove->rotateView.x, -40.0f * clavier->orbitDegreesPerPixel, 1e-4f);
  EXPECT_TRUE(cameraMove->isRotation);
  in.mouseButton(1, false);
  keyFrame();
  EXPECT_TRUE(cameraMove->isRetourAngleNormal);

  // A release during a pause swings back once the flight resumes.
  in.mouseButton(1, true);
  keyFrame();
  Config::Step = Config::stepPause;
  in.mouseButton(1, false);
  keyFrame();
  EXPECT_FALSE(cameraMove->isRetourAngleNormal);
  Config::Step = Config::stepInGame;
  keyFrame();
  EXPECT_TRUE(cameraMove->isRetourAngleNormal);
}

}  // namespace
