// The AI helicopter: its top speeds and the model's attitude limits, the autopilot's dead band and braking, the
// U-turn that cannot be interrupted, and a flight to a goal that it reaches and holds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../flight/FlightWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "game/vehicles/AiMove.h"
#include "game/vehicles/AiPhysique.h"
#include "game/vehicles/AiPointToPointMove.h"

namespace {

class AiHelicopterTest : public flighttest::FlightWorld {
 protected:
  /// The AI helicopter template at `at` facing `yaw`, scaled by `ratio`; its start has run.
  qm::GameObject& aiHeli(const qm::Vec3& at, float yaw = 0.0f, float ratio = 1.0f) {
    std::string error;
    qm::GameObject* model = world_->loadTemplate("Vehicles/AIHeli", &error);
    EXPECT_NE(model, nullptr) << error;
    qm::GameObject& heli = world_->instantiate(*model, at, qm::Quat::euler(0.0f, yaw, 0.0f));
    heli.getComponent<AiPhysique>()->ratioSpeed = ratio;
    steps(1);
    return heli;
  }
  static AiPhysique& physique(qm::GameObject& heli) { return *heli.getComponent<AiPhysique>(); }
  static AiMove& move(qm::GameObject& heli) { return *heli.getComponent<AiMove>(); }
  static float yawOf(qm::GameObject& heli) { return heli.transform().eulerAngles().y; }
};

TEST_F(AiHelicopterTest, EachCommandHeldReachesItsTopSpeedAndNoMore) {
  // The cap is applied before the step's decay, so a held command settles one decay step below it.
  struct Case {
    const char* what;
    void (AiMove::*command)(float);
    float ratio;
    float cap;  // the top speed after start
    float AiPhysique::*speed;
    float AiPhysique::*decay;
    bool perFrame;  // the turn rate moves each frame, the others each physics step
  };
  const Case cases[] = {
      {"forward: 8.8 x 1.02", &AiMove::Avancer, 1.0f, 8.976f, &AiPhysique::vitesseZ,
       &AiPhysique::ATTENUATION_TRANSLATION, false},
      {"climb", &AiMove::Altitude, 1.0f, 7.7f, &AiPhysique::vitesseY, &AiPhysique::ATTENUATION_ALTITUDE, false},
      {"strafe", &AiMove::Strafe, 1.0f, 7.2f, &AiPhysique::vitesseXZ, &AiPhysique::ATTENUATION_TRANSLATION, false},
      {"turn", &AiMove::Tourner, 1.0f, 49.0f, &AiPhysique::vitesseX, &AiPhysique::ATTENUATION_ROTATION, true},
      {"forward at half ratio", &AiMove::Avancer, 0.5f, 4.488f, &AiPhysique::vitesseZ,
       &AiPhysique::ATTENUATION_TRANSLATION, false},
      {"descend", nullptr, 1.0f, 7.7f, &AiPhysique::vitesseY, &AiPhysique::ATTENUATION_ALTITUDE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qm::GameObject& heli = aiHeli(qm::Vec3(0.0f, 300.0f, 0.0f), 0.0f, c.ratio);
    AiPhysique& p = physique(heli);
    float peak = 0.0f;
    for (int i = 0; i < 600; ++i) {
      if (c.command)
        (move(heli).*c.command)(1.0f);
      else
        move(heli).Altitude(-1.0f);
      steps(1);
      peak = std::max(peak, std::fabs(p.*c.speed));
    }
    const float settled = c.cap - p.*c.decay * kStep;
    EXPECT_NEAR(std::fabs(p.*c.speed), settled, 1e-3f);
    EXPECT_LE(peak, c.cap + 1e-4f);
    if (!c.perFrame) {
      EXPECT_NEAR(p.moveVel.length(), settled, 1e-3f);
      EXPECT_NEAR(heli.getComponent<qm::Body>()->velocity().length(), settled, 0.05f);
    }
    world_->destroy(&heli);
    steps(1);
  }
}

TEST_F(AiHelicopterTest, ForwardFollowsTheHeadingAndTheModelTiltsWithinItsLimits) {
  qm::GameObject& heli = aiHeli(qm::Vec3(0.0f, 300.0f, 0.0f), 90.0f);
  AiPhysique& p = physique(heli);
  move(heli).Avancer(1.0f);
  move(heli).Tourner(0.5f);  // gentle, nothing strafes: it banks
  seconds(0.5f);
  move(heli).Tourner(0.0f);
  const float yaw = yawOf(heli);
  seconds(4.0f);
  const qm::Vec3 v = heli.getComponent<qm::Body>()->velocity();
  const float rad = yawOf(heli) * 0.017453292f;
  EXPECT_NEAR(v.x, p.vitesseZ * std::sin(rad), 0.05f);
  EXPECT_NEAR(v.z, p.vitesseZ * std::cos(rad), 0.05f);
  EXPECT_GT(yawOf(heli), yaw) << "the turn rate decays after the command, it does not stop at once";
  // Tilted nose down to its largest angle (the command asks for 17.5 degrees).
  EXPECT_NEAR(p.rotHeliZ, p.MAX_ROTATION_Z, 0.05f);
  EXPECT_LE(p.rotHeliZ, p.MAX_ROTATION_Z);
  const qm::Vec3 e = p.modelHeli->transform().eulerAngles();
  EXPECT_NEAR(e.x, p.rotHeliZ, 0.01f);
  EXPECT_NEAR(qm::math::deltaAngle(e.y, yawOf(heli)), 0.0f, 0.01f) << "the model keeps the body's heading";
  // The bank went back to level once the turn command was released.
  EXPECT_NEAR(p.rotHeliY, 0.0f, 0.05f);
}

TEST_F(AiHelicopterTest, AutopilotStartsNoClimbOrTurnInsideTheDeadBand) {
  struct Case {
    const char* what;
    qm::Vec3 goal;       // relative to the helicopter facing +z
    float climbCommand;  // climb already under way (AiMove command), 0 at rest
    float climbSpeed;    // m/s already reached
    float expectForceY;  // sign of the climb acceleration after one step (0: none)
    float expectForceX;  // sign of the turn acceleration
  };
  const Case cases[] = {
      {"at rest, 1.5 m below the goal: no climb", {0, 1.5f, 30}, 0, 0, 0, 0},
      {"at rest, 2.5 m below the goal: climbs", {0, 2.5f, 30}, 0, 0, 1, 0},
      {"at rest, 3 m above the goal: descends", {0, -3, 30}, 0, 0, -1, 0},
      {"climbing slowly, 1.5 m to go: keeps climbing", {0, 1.5f, 30}, 1, 1, 1, 0},
      {"climbing fast, 1.5 m to go: braking distance covers it, stops", {0, 1.5f, 30}, 1, 5, 0, 0},
      {"at rest, goal 1.5 degrees right: no turn", {30 * std::tan(1.5f * 0.017453292f), 0, 30}, 0, 0, 0, 0},
      {"at rest, goal 10 degrees left: turns left", {-30 * std::tan(10 * 0.017453292f), 0, 30}, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qm::Vec3 at(0.0f, 200.0f, 0.0f);
    qm::GameObject& heli = aiHeli(at);
    AiPhysique& p = physique(heli);
    if (c.climbCommand != 0.0f) move(heli).Altitude(c.climbCommand);
    p.vitesseY = c.climbSpeed;
    heli.getComponent<AiPointToPointMove>()->go(at + c.goal);
    const auto signOf = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    EXPECT_EQ(signOf(p.forceY), c.expectForceY);
    EXPECT_EQ(signOf(p.forceX), c.expectForceX);
    EXPECT_GT(p.forceZ, 0.0f) << "the goal is ahead and far: forward";
    world_->destroy(&heli);
    steps(1);
  }
}

TEST_F(AiHelicopterTest, AUturnTurnsAboutHalfRoundAndIgnoresAnotherAskedDuringIt) {
  qm::GameObject& heli = aiHeli(qm::Vec3(0.0f, 300.0f, 0.0f));
  AiPhysique& p = physique(heli);
  float turned = 0.0f, last = yawOf(heli);
  int frames = 0;
  const auto track = [&](int n) {
    for (int i = 0; i < n; ++i, ++frames) {
      steps(1);
      turned += qm::math::deltaAngle(last, yawOf(heli));
      last = yawOf(heli);
    }
  };
  move(heli).Uturn(1);
  EXPECT_EQ(p.goalRotHeliY, 30.0f);
  track(30);
  move(heli).Uturn(-1);      // ignored
  move(heli).AllStop();      // keeps the U-turn's bank
  move(heli).Tourner(0.3f);  // does not bank it either
  EXPECT_EQ(p.makeDemiTour, 1);
  EXPECT_EQ(p.goalRotHeliY, 30.0f);
  while (p.makeDemiTour != 0 && frames < 500) track(1);
  // About 177 degrees to the right in about 1.45 s, then the handed-over 30 degrees per second decays away.
  EXPECT_NEAR(turned, 177.0f, 2.5f);
  EXPECT_NEAR(static_cast<float>(frames) * kStep, 1.45f, 0.03f);
  EXPECT_NEAR(p.vitesseX, 30.0f, 1e-4f);
  EXPECT_EQ(p.forceX, 0.0f) << "the turn asked during the U-turn is dropped at its end";
  track(100);
  EXPECT_NEAR(turned, 177.0f + 30.0f * 30.0f / (2.0f * p.ATTENUATION_ROTATION), 3.0f);
  EXPECT_EQ(p.vitesseX, 0.0f);
}

TEST_F(AiHelicopterTest, AutopilotReachesItsGoalAndHoldsThereOnceStopped) {
  // The autopilot has no dead band on forward motion: its user stops calling it at the goal (or moves the goal on)
  // and the helicopter coasts to rest there.
  struct Case {
    const char* what;
    qm::Vec3 goal;
    float yaw;
  };
  const Case cases[] = {
      {"ahead and above", {40, 125, 120}, 0},
      {"behind and below", {-60, 80, -90}, 0},
      {"to the side, level", {150, 100, 0}, 30},
  };
  constexpr float kReached = 2.0f;  // m
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qm::GameObject& heli = aiHeli(qm::Vec3(0.0f, 100.0f, 0.0f), c.yaw);
    auto& pilot = *heli.getComponent<AiPointToPointMove>();
    float d = 1e9f;
    int frames = 0;
    for (; frames < 60 * 50 && d >= kReached; ++frames) {
      d = pilot.go(c.goal);
      steps(1);
    }
    ASSERT_LT(d, kReached) << "not reached in 60 s";
    move(heli).AllStop();
    seconds(3.0f);
    const qm::Vec3 rest = heli.transform().position();
    EXPECT_LT((rest - c.goal).length(), 2.0f * kReached) << "coasted to rest close to the goal";
    EXPECT_EQ(heli.getComponent<qm::Body>()->velocity().length(), 0.0f);
    seconds(10.0f);
    EXPECT_LT((heli.transform().position() - rest).length(), 0.01f) << "holds where it stopped";
    world_->destroy(&heli);
    steps(1);
  }
}

}  // namespace
