// The chase camera: its placement behind and above the helicopter, the swing back of the first view, the damped
// yaw, the pull-in on an obstacle and the slow back-out, the orbit's pitch floor, the chase view's switch rate, the
// scripted moves with their fade, and the freeze during result screens.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"

namespace {

// Records the camera after each of its physics steps (it is created after the camera, so it steps after it).
class CameraStepProbe : public qm::Behaviour {
 public:
  // Must be set before the first physics step, since fixedUpdate uses it without a null check.
  CameraMove* cam = nullptr;
  // These lists grow together, one entry per physics step, so the same index in each of them means
  // the same step.
  std::vector<qm::Vec3> rotateView;
  std::vector<float> currentDistance;
  std::vector<float> yaw;
  std::vector<float> timeFade;
  std::vector<qm::Vec3> position;

 protected:
  void fixedUpdate() override {
    rotateView.push_back(cam->rotateView);
    currentDistance.push_back(cam->currentDistance);
    yaw.push_back(cam->currentRotationAngle);
    timeFade.push_back(cam->timeFade);
    position.push_back(cam->transform().position());
  }
};

}  // namespace

QM_COMPONENT(CameraStepProbe, qm::Behaviour) {}

namespace {

// Seconds per frame, and the step length behind the per-step numbers below: a rate of 2.5 per
// second is 0.05 per step.
constexpr float kStep = 0.02f;

class CameraMoveTest : public testing::Test {
 protected:
  // Config is global state that outlives a test, so it is reset before the world is built. The
  // probe is created last, so that it reads what the camera did in the same step.
  void SetUp() override {
    Config::resetToDefaults();
    Config::Step = Config::stepInGame;
    world.addSystem(std::make_unique<qm::PhysicsWorld>(world));
    player = &world.createObject("Player");
    player->setLayer(8);
    qm::GameObject& c = world.createObject("Main Camera");
    c.addComponent<qm::Camera>();
    cam = &c.addComponent<CameraMove>();
    probe = &world.createObject("Probe").addComponent<CameraStepProbe>();
    probe->cam = cam;
  }
  // Counts physics steps rather than frames, so a frame that runs no step is simply followed by
  // another.
  void steps(int n) {
    const std::int64_t until = world.time().fixedStepCount + n;
    while (world.time().fixedStepCount < until) world.frame(kStep);
  }
  // Empties every list at once to keep the indices aligned; entry 0 is then the first step after
  // the call.
  void clearProbe() {
    probe->rotateView.clear();
    probe->currentDistance.clear();
    probe->yaw.clear();
    probe->timeFade.clear();
    probe->position.clear();
  }
  // Starts the camera and lets the first view swing behind the helicopter.
  void settle() {
    cam->StartME();
    // The swing covers 110 degrees at no more than 1.6 per step, which takes at least 69 steps;
    // 300 leave room for the spring to slow down.
    steps(300);
    clearProbe();
  }
  // Centred at the height of the camera's look-at point and far larger than the view line's slope,
  // so at z -4 it stands between the helicopter and a camera at about z -8.6.
  qm::GameObject& wall(float z, int layer) {
    qm::GameObject& w = world.createObject("Ridge");
    w.setLayer(layer);
    w.transform().setPosition({0.0f, 3.0f, z});
    w.addComponent<qm::BoxCollider>().setSize({20.0f, 20.0f, 0.5f});
    return w;
  }

  qm::World world;
  // The world owns these objects; the pointers only borrow them for the length of one test.
  qm::GameObject* player = nullptr;
  CameraMove* cam = nullptr;
  CameraStepProbe* probe = nullptr;
};

TEST_F(CameraMoveTest, ItSettlesNineUnitsBehindAndAboveThePointOverTheHelicopter) {
  struct Row {
    float yaw;
    qm::Vec3 expected;  // camera position
  };
  // 9 x normalise(0, sin 19, -1) = (0, 2.786, -8.558), turned with the helicopter, from the point 3 above it.
  const Row rows[] = {
      {0.0f, {0.0f, 3.0f + 2.7864f, -8.5580f}},   // heading +z: behind is -z
      {90.0f, {-8.5580f, 3.0f + 2.7864f, 0.0f}},  // heading +x: behind is -x
  };
  for (const Row& r : rows) {
    player->transform().setPositionAndRotation({0.0f, 0.0f, 0.0f}, qm::Quat::euler(0.0f, r.yaw, 0.0f));
    settle();
    steps(200);
    const qm::Vec3 p = cam->transform().position();
    EXPECT_NEAR(p.x, r.expected.x, 0.01f) << "yaw " << r.yaw;
    EXPECT_NEAR(p.y, r.expected.y, 0.01f) << "yaw " << r.yaw;
    EXPECT_NEAR(p.z, r.expected.z, 0.01f) << "yaw " << r.yaw;
    EXPECT_NEAR(qm::Vec3::distance(p, {0.0f, 3.0f, 0.0f}), 9.0f, 0.01f);
    // It looks at the point above the helicopter.
    const qm::Vec3 toTarget = (qm::Vec3{0.0f, 3.0f, 0.0f} - p).normalized();
    // Both vectors have length 1, so a dot product within 0.0001 of 1 allows under one degree of
    // error.
    EXPECT_NEAR(qm::Vec3::dot(cam->transform().forward(), toTarget), 1.0f, 1e-4f);
  }
}

TEST_F(CameraMoveTest, TheFirstViewSwingsBehindAtMostEightyDegreesPerSecond) {
  cam->StartME();
  // The swing starts 110 degrees to the side and runs back to zero.
  EXPECT_EQ(cam->rotateView, qm::Vec3(0.0f, -110.0f, 0.0f));
  steps(300);
  const std::vector<qm::Vec3>& rv = probe->rotateView;
  float fastest = 0.0f;
  // Starts at 1 because each entry is compared with the one before it.
  for (std::size_t i = 1; i < rv.size(); ++i) {
    const float change = rv[i].y - rv[i - 1].y;
    EXPECT_GE(change, 0.0f) << "step " << i << ": no overshoot back";
    EXPECT_LE(change, 80.0f * kStep + 1e-4f) << "step " << i;
    fastest = std::max(fastest, change);
  }
  EXPECT_GT(fastest, 0.95f * 80.0f * kStep) << "the speed cap, not the spring, limits the long swing";
  // Exact equality: the view has to land on zero and end the rotation, not just creep towards it.
  EXPECT_EQ(rv.back(), qm::Vec3::zero());
  EXPECT_FALSE(cam->isRotation);
}

TEST_F(CameraMoveTest, TheYawFollowsThirteenPercentOfTheErrorPerStep) {
  settle();
  player->transform().setRotation(qm::Quat::euler(0.0f, 90.0f, 0.0f));
  steps(2);
  // Stops the test before the two entries are read if the step count is off.
  ASSERT_EQ(probe->yaw.size(), 2u);
  EXPECT_NEAR(probe->yaw[0], 11.7f, 1e-3f);
  // The first step takes 0.13 x 90 = 11.7 degrees and leaves 78.3; the second takes 13 percent of
  // that, reaching about 21.88.
  EXPECT_NEAR(probe->yaw[1], 11.7f + 0.13f * 78.3f, 1e-3f);
}

TEST_F(CameraMoveTest, AnObstaclePullsTheCameraInAtOnceAndItBacksOutSlowly) {
  settle();
  // A ground wall on layer 0 does not block the camera; one on layer 9 (ground) does.
  qm::GameObject& ignored = wall(-4.0f, 0);
  steps(1);
  EXPECT_FLOAT_EQ(probe->currentDistance.back(), 9.0f);
  qm::destroy(&ignored);

  qm::GameObject& ridge = wall(-4.0f, 9);
  steps(1);
  const float pulled = probe->currentDistance.back();
  // The near face is at z -3.75. Along the sloping view line that is 3.75 / 0.951 = 3.94 units
  // out, so the camera has to stop short of 4.
  EXPECT_LT(pulled, 4.0f) << "in front of the ridge at once";
  EXPECT_GT(pulled, 2.5f);
  const qm::Vec3 p = cam->transform().position();
  EXPECT_GT(p.z, -4.0f + 0.25f) << "on the helicopter's side of the ridge";

  ridge.setActive(false);
  clearProbe();
  steps(20);
  // Backing out adds 2.5 x 0.02 = 0.05 units per step. Entry 0 already holds one step of it, hence
  // i + 1.
  for (std::size_t i = 0; i < probe->currentDistance.size(); ++i)
    EXPECT_NEAR(probe->currentDistance[i], pulled + 2.5f * kStep * static_cast<float>(i + 1), 1e-4f) << i;
  // At most 6.5 units remain, which is 130 steps, so the distance has time to reach 9 and would
  // show any overshoot.
  steps(200);
  EXPECT_FLOAT_EQ(cam->currentDistance, 9.0f) << "never beyond the wanted distance";
}

TEST_F(CameraMoveTest, ThePlayersOrbitPitchIsFloored) {
  settle();
  cam->setRotate({-40.0f, 15.0f, 0.0f});
  EXPECT_EQ(cam->rotateView, qm::Vec3(-22.0f, 15.0f, 0.0f)) << "view mode 0";
  EXPECT_TRUE(cam->isRotation);
  cam->ChangeAngleCam(2);
  // The input is added to the current view: -22 from the floored call above plus -40 gives -62.
  // The result depends on that earlier call.
  cam->setRotate({-40.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(cam->rotateView.x, -62.0f) << "the free mode has no floor";
}

TEST_F(CameraMoveTest, AScriptedMoveDriftsWithAFadeThatTheResultScreensFreeze) {
  settle();
  // Set to a different value first, so that the 999 below can only come from the scripted move.
  Config::refreshObjectQualityTime = 0.0f;
  const qm::Vec3 start{50.0f, 20.0f, 10.0f};
  const qm::Vec3 view{50.0f, 2.0f, 40.0f};
  cam->DecrocheAndGo(start, view, {1.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(cam->timeFade, 1.5707964f);
  EXPECT_EQ(Config::refreshObjectQualityTime, 999.0f) << "the culling refreshes for the new viewpoint";
  steps(50);
  const qm::Vec3 p = cam->transform().position();
  EXPECT_NEAR(p.x, 51.0f, 1e-3f) << "one unit per second";
  EXPECT_NEAR(qm::Vec3::dot(cam->transform().forward(), (view - p).normalized()), 1.0f, 1e-4f);

  // The fade falls 1.4 per second: gone after 57 steps (1.14 s).
  steps(6);
  // Each step takes 1.4 x 0.02 = 0.028 off the fade. After 56 steps 1.568 is gone and about 0.003
  // is left; step 57 would go below zero and must stop at exactly 0.
  EXPECT_GT(cam->timeFade, 0.0f);
  steps(1);
  EXPECT_EQ(cam->timeFade, 0.0f);

  cam->StopDecroche(true);
  EXPECT_FLOAT_EQ(cam->timeFade, 1.5707964f);
  // Taken before any further step and shared by all four phases, so even a small drift in one of
  // them would show in the next.
  const qm::Vec3 frozenAt = cam->transform().position();
  for (int step : {Config::stepFin, Config::stepFinFailed, Config::stepIntroCam, Config::stepWinMission}) {
    Config::Step = step;
    steps(10);
    EXPECT_EQ(cam->transform().position(), frozenAt) << "step " << step;
    EXPECT_FLOAT_EQ(cam->timeFade, 1.5707964f) << "step " << step;
  }
  // Only the return to flight lets the camera move again; 6 seconds are enough to come back to the
  // helicopter.
  Config::Step = Config::stepInGame;
  steps(300);
  EXPECT_NEAR(qm::Vec3::distance(cam->transform().position(), {0.0f, 3.0f, 0.0f}), 9.0f, 0.01f)
      << "back behind the helicopter";
}

TEST_F(CameraMoveTest, TheChaseViewCanBeSwitchedOnAtMostOnceASecondAndOnlyInAMission) {
  auto& car = world.createObject("Car");
  car.transform().setPosition({40.0f, 0.0f, 40.0f});
  cam->target2 = &car;
  settle();
  // Needed before switching on, because the chase view is cleared in any step without a running
  // mission.
  Config::MissionStep = Config::mstepInGame;
  cam->setTarget2(true);
  EXPECT_TRUE(cam->isTarget2);
  cam->setTarget2(false);
  cam->setTarget2(true);
  // Switching off works at once; only switching on has to wait, so the view stays off here.
  EXPECT_FALSE(cam->isTarget2) << "switched on less than a second ago";
  // 51 steps are 1.02 seconds, just past the one-second limit.
  steps(51);
  cam->setTarget2(true);
  EXPECT_TRUE(cam->isTarget2);
  steps(250);
  // The helicopter stands between the camera and the car.
  const qm::Vec3 p = cam->transform().position();
  // The car is at +x and +z from the helicopter at the origin, so a camera on the far side has
  // both coordinates negative.
  EXPECT_LT(p.x, 0.0f);
  EXPECT_LT(p.z, 0.0f);

  Config::MissionStep = Config::mstepNone;
  steps(1);
  EXPECT_FALSE(cam->isTarget2) << "cleared when no mission runs";
}

}  // namespace
