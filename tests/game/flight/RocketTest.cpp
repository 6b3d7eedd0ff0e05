// The rocket pod and its rockets: one shot per reload, the tubes fired in turn and refilled, the rockets' speeds,
// their homing dead band, a homing rocket reaching what it homes in on, and their life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/flight/FlightWorld.h"
#include "game/flight/Rocket.h"
#include "game/flight/WeaponSystem.h"

namespace {

// Builds a pod with four tubes under a winch point 200 m up. The world owns the objects; the
// pointers kept here are for reading and moving them.
class RocketTest : public flighttest::FlightWorld {
 protected:
  void SetUp() override {
    FlightWorld::SetUp();
    // The pod isn't given this object directly, yet it takes its place and heading from it, so a
    // test steers the pod by moving or turning winch_.
    winch_ = &world_->createObject("PlayerLadder");
    winch_->transform().setPosition(qm::Vec3(0.0f, 200.0f, 0.0f));
    qm::GameObject& pod = world_->createObject("Pod");
    for (int i = 0; i < 4; ++i) {
      qm::GameObject& tube = world_->createObject("Tube" + std::to_string(i + 1));
      tube.transform().setParent(&pod.transform());
      // Odd and even tubes sit on opposite sides: the first and third at x -1.3, the second and
      // fourth at +1.3. Tubes on the same side share one position, so tests tell them apart by
      // which are shown.
      tube.transform().setLocalPosition(qm::Vec3(i % 2 ? 1.3f : -1.3f, 0.6f, 0.0f));
      tubes_.push_back(&tube);
    }
    weapon_ = &pod.addComponent<WeaponSystem>();
    weapon_->m1 = tubes_[0];
    weapon_->m2 = tubes_[1];
    weapon_->m3 = tubes_[2];
    weapon_->m4 = tubes_[3];
    // One step lets the pod start and settle under the winch before a test reads its position.
    steps(1);
  }

  std::vector<Rocket*> rockets() const { return world_->findObjectsOfType<Rocket>(); }
  // One flag per tube in firing order; false means that the tube's rocket has been fired and not
  // yet refilled.
  std::vector<bool> shown() const {
    std::vector<bool> out;
    for (qm::GameObject* t : tubes_) out.push_back(t->activeSelf());
    return out;
  }
  /// A rocket on its own, high in the air, pointing along +z, launched at `speed`.
  Rocket& looseRocket(float speed, const qm::Vec3& at = qm::Vec3(0.0f, 300.0f, 0.0f)) {
    qm::GameObject* model = world_->loadTemplate("Helicopters/Parts/Rocket");
    Rocket* r = world_->instantiate(*model, at, qm::Quat::identity()).getComponent<Rocket>();
    r->SetInit(speed);
    return *r;
  }

  qm::GameObject* winch_ = nullptr;
  std::vector<qm::GameObject*> tubes_;
  WeaponSystem* weapon_ = nullptr;
};

TEST_F(RocketTest, FivePressesWithinTheReloadFireOneRocketFromTheFirstTube) {
  for (int i = 0; i < 5; ++i) {
    // The presses come at 0, 0.38, 0.76, 1.14 and 1.52 s, all inside the 2 s reload, and the loop
    // ends at 1.9 s.
    weapon_->Launch();
    seconds(0.38f);
  }
  EXPECT_EQ(rockets().size(), 1u);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, true}));
  // currentM is the index of the next tube to fire, counted from 0.
  EXPECT_EQ(weapon_->currentM, 1);
  seconds(0.2f);  // 2 s after the shot: ready again
  weapon_->Launch();
  // The first rocket is still flying at 2.1 s, as its life is 4 s, so both are counted.
  EXPECT_EQ(rockets().size(), 2u);
}

TEST_F(RocketTest, TheFourthShotEmptiesThePodWhichIsFullAgainOneAndAHalfSecondsLater) {
  for (int i = 0; i < 4; ++i) {
    weapon_->Launch();
    // The shots fall at 0, 2.02, 4.04 and 6.06 s. The refill is then due at 7.56 s, before the
    // last wait ends at 8.08 s.
    seconds(2.02f);  // past the reload; the refill is due 1.5 s after the fourth
    // After the fourth shot the index goes back to 0 instead of on to 4, which is checked after
    // the loop.
    if (i < 3) {
      EXPECT_EQ(weapon_->currentM, i + 1);
    }
  }
  EXPECT_EQ(weapon_->currentM, 0);
  EXPECT_EQ(shown(), (std::vector<bool>(4, true))) << "refilled 1.5 s after the fourth shot";
  weapon_->Launch();
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, true})) << "the next shot is from the first tube again";
}

TEST_F(RocketTest, TheRocketLeavesFromItsTubeAlongThePod) {
  winch_->transform().setRotation(qm::Quat::euler(0.0f, 90.0f, 0.0f));  // facing east
  // The pod needs a step to follow the winch's new heading; the tube position is read only after
  // that.
  steps(1);
  const qm::Vec3 tube = tubes_[0]->transform().position();
  weapon_->Launch();
  Rocket* r = rockets().front();
  // No step runs between the launch and this check, so the rocket has not yet moved from the tube.
  EXPECT_LT((r->transform().position() - tube).length(), 1e-3f);
  EXPECT_GT(qm::Vec3::dot(r->transform().forward(), qm::Vec3(1.0f, 0.0f, 0.0f)), 0.999f);
  // The pod hangs below and behind the winch point.
  const qm::Vec3 pod = weapon_->transform().position();
  EXPECT_NEAR(pod.y, 200.0f - WeaponSystem::kPodBelow, 1e-4f);
  EXPECT_NEAR(pod.x, -WeaponSystem::kPodBehind, 1e-4f);
}

TEST_F(RocketTest, SpeedsFromLaunchToTopSpeed) {
  struct Row {
    const char* what;
    float launch;    // m/s, the helicopter's forward speed at the shot
    float topSpeed;  // m/s
  };
  const Row rows[] = {
      {"at a hover", 0.0f, 30.0f},
      {"at 20 m/s forward", 20.0f, 50.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rocket& rocket = looseRocket(r.launch);
    EXPECT_EQ(rocket.vitesseZ, r.launch);
    EXPECT_FLOAT_EQ(rocket.MAX_VITESSE, r.topSpeed);
    steps(1);
    EXPECT_NEAR(rocket.vitesseZ, r.launch + 30.0f * kStep, 1e-4f) << "30 m/s² from the launch speed";
    // The rocket gains 30 m/s in the first second, so this is well past the moment it reaches top
    // speed, and still inside its 4 s life.
    seconds(2.9f);
    EXPECT_GE(rocket.vitesseZ, r.topSpeed);
    // The speed is raised by whole steps while it is below the top speed, so it may end up to one
    // step's gain above it.
    EXPECT_LT(rocket.vitesseZ, r.topSpeed + 30.0f * kStep + 1e-3f) << "no acceleration once at top speed";
    EXPECT_NEAR(rocket.myBody->velocity().length(), rocket.vitesseZ, 1e-2f);
    world_->destroy(&rocket.gameObject());
    steps(1);
  }
}

TEST_F(RocketTest, TheCarMissionLauncherDoublesTheTopSpeedAndTriplesTheSteering) {
  weapon_->isCarMission = true;
  weapon_->Launch();
  const Rocket* r = rockets().front();
  EXPECT_FLOAT_EQ(r->MAX_VITESSE, 60.0f);  // at a standstill: 30 x 2 + 0
  // Three times the normal 0.08, on both axes.
  EXPECT_FLOAT_EQ(r->VitesseChercheuseY, 0.24f);
  EXPECT_FLOAT_EQ(r->VitesseChercheuseX, 0.24f);
  EXPECT_FALSE(r->isTeteChercheuse) << "no target given: no homing";
}

TEST_F(RocketTest, HomingYawsOnlyForATargetMoreThanADegreeOff) {
  struct Row {
    const char* what;
    float bearing;  // degrees of the target off the rocket's heading (positive: to the right)
    bool turns;
  };
  const Row rows[] = {
      {"dead ahead", 0.0f, false},     {"0.9 degrees right", 0.9f, false}, {"0.9 degrees left", -0.9f, false},
      {"3 degrees right", 3.0f, true}, {"40 degrees left", -40.0f, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Rocket& rocket = looseRocket(10.0f);
    qm::GameObject& target = world_->createObject("Target");
    const float b = r.bearing * 3.14159265f / 180.0f;
    // 400 m is far enough for the bearing to hold during the half second. The rocket flies about
    // 8.75 m, which turns a bearing of 0.9 degrees into roughly 0.92, still inside the one-degree
    // band.
    target.transform().setPosition(qm::Vec3(0.0f, 300.0f, 0.0f) + qm::Vec3(std::sin(b), 0.0f, std::cos(b)) * 400.0f);
    rocket.currentTarget = &target;
    rocket.isTeteChercheuse = true;
    seconds(0.5f);
    const float yaw = rocket.transform().eulerAngles().y;
    // Brings the yaw from 0..360 to -180..180, so that a left turn is negative like its bearing:
    // 350 becomes -10.
    const float turned = yaw > 180.0f ? yaw - 360.0f : yaw;
    if (r.turns) {
      // The product is positive only if the turn and the bearing have the same sign.
      EXPECT_GT(turned * r.bearing, 0.0f) << "towards the target";
      EXPECT_LT(std::fabs(turned), std::fabs(r.bearing) + 1.0f);
    } else {
      EXPECT_NEAR(turned, 0.0f, 1e-3f);
    }
    world_->destroy(&rocket.gameObject());
    world_->destroy(&target);
    steps(1);
  }
}

TEST_F(RocketTest, AHomingRocketHitsItsTargetThatAStraightOneMisses) {
  struct Row {
    const char* what;
    bool homing;
    bool hits;
  };
  const Row rows[] = {
      {"homing on the target", true, true},
      {"flying straight on", false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A 4 m target volume 150 m away, 5 degrees right of the rocket's heading and 5 m below it: a straight rocket
    // passes it by some 13 m.
    const qm::Vec3 from(0.0f, 300.0f, 0.0f);
    const float b = 5.0f * 3.14159265f / 180.0f;
    const qm::Vec3 at = from + qm::Vec3(std::sin(b) * 150.0f, -5.0f, std::cos(b) * 150.0f);
    qm::GameObject& target = box("Target", at, {4.0f, 4.0f, 4.0f}, 12, true);
    Rocket& rocket = looseRocket(20.0f, from);
    rocket.currentTarget = &target;
    rocket.isTeteChercheuse = r.homing;
    // Turns false once the rocket is destroyed. The plain reference must not be used after that,
    // so the loop tests flying before each read of the position.
    qm::Ref<qm::GameObject> flying(&rocket.gameObject());
    float nearest = 1e9f;
    for (int i = 0; i < 250 && flying; ++i) {
      nearest = std::min(nearest, (rocket.transform().position() - at).length());
      steps(1);
    }
    EXPECT_FALSE(flying) << "exploded within its life";
    const qm::GameObject* blast = world_->find("RocketExplosion(Clone)");
    ASSERT_NE(blast, nullptr);
    // Both rockets explode in the end, one on the target and one when its life runs out, so the
    // place of the explosion tells a hit from a miss.
    EXPECT_EQ((blast->transform().position() - at).length() < 4.0f, r.hits) << "nearest pass " << nearest << " m";
    world_->destroy(&target);
    // Removes each explosion before the next row, whose search by name could otherwise find an old
    // one. The step lets the destruction take effect, or find would return the same object again.
    for (qm::GameObject* o = world_->find("RocketExplosion(Clone)"); o; o = world_->find("RocketExplosion(Clone)")) {
      world_->destroy(o);
      steps(1);
    }
  }
}

TEST_F(RocketTest, ARocketThatHitsNothingExplodesFourSecondsAfterLaunch) {
  Rocket& rocket = looseRocket(0.0f);
  qm::Ref<qm::GameObject> flying(&rocket.gameObject());
  // Stops 0.04 s short of the 4 s life; the next wait brings the total to 4.02 s.
  seconds(3.96f);
  ASSERT_TRUE(flying);
  EXPECT_FALSE(rocket.exploded());
  seconds(0.06f);
  EXPECT_FALSE(flying) << "gone at 4 s";
  EXPECT_NE(world_->find("RocketExplosion(Clone)"), nullptr) << "and it left its explosion";
}

TEST_F(RocketTest, ARocketExplodesOnTheGround) {
  slab(0.0f);
  Rocket& rocket = looseRocket(0.0f, qm::Vec3(0.0f, 3.0f, 0.0f));
  // Turned after the launch speed was set, so the rocket has to fly along its current heading. At
  // 30 degrees down, 3 m of height is 6 m of path, flown in a little over 0.6 s from rest. The
  // explosion therefore comes from the ground and not from the end of its life.
  rocket.transform().setRotation(qm::Quat::euler(30.0f, 0.0f, 0.0f));  // nose 30 degrees down
  qm::Ref<qm::GameObject> flying(&rocket.gameObject());
  seconds(1.5f);
  EXPECT_FALSE(flying);
  const qm::GameObject* blast = world_->find("RocketExplosion(Clone)");
  ASSERT_NE(blast, nullptr);
  EXPECT_LT(blast->transform().position().y, 1.0f);
}

}  // namespace
