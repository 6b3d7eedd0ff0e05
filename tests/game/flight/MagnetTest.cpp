// The magnet on its rope and what it lifts: the grab on contact and the release where it is, the 1 s before a
// released object can be grabbed again, which objects it refuses, the glow, the flip count, and the physics of a
// load on the rope (nothing through the ground, no rope flying apart, a helicopter that still lands with the magnet
// hanging under it).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../missions/MissionFakes.h"
#include "FlightWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/flight/Aimant.h"
#include "game/flight/CanMagnet.h"
#include "game/flight/HelicopterController.h"

namespace {

/// Stands in for a traffic car's driving components.
class DriverProbe : public qm::Behaviour {};

}  // namespace

QM_COMPONENT_NAMED(DriverProbe, qm::Behaviour, "MagnetTestDriver") {}

namespace {

class MagnetTest : public flighttest::FlightWorld {
 protected:
  void SetUp() override {
    FlightWorld::SetUp();
    pictures_ = &world_->createObject("GuiControl").addComponent<missiontest::ControlsFake>();
  }

  /// A winch point moved by the test, "PlayerLadder", at `at`.
  qm::GameObject& winch(const qm::Vec3& at) {
    qm::GameObject& w = world_->createObject("PlayerLadder");
    w.transform().setPosition(at);
    winch_ = &w;
    return w;
  }

  /// The magnet rig hung under the winch point (which must exist); its start has run.
  Aimant& rig() {
    std::string error;
    qm::GameObject* model = world_->loadTemplate("Helicopters/Parts/Magnet", &error);
    EXPECT_NE(model, nullptr) << error;
    qm::GameObject& copy = world_->instantiate(*model, qm::Vec3(0.0f, 300.0f, 0.0f), qm::Quat());
    Aimant* magnet = copy.getComponentInChildren<Aimant>();
    EXPECT_NE(magnet, nullptr);
    steps(1);
    return *magnet;
  }

  /// A 2 m liftable crate standing on its origin at `at`.
  CanMagnet& crate(const std::string& name, const qm::Vec3& at, bool canFlip = false) {
    qm::GameObject& o = world_->createObject(name);
    o.setLayer(layer::kLiftable);
    o.setTag(std::string(tag::kAimant));
    o.transform().setPosition(at);
    o.addComponent<qm::Body>().setMass(80.0f);
    auto& box = o.addComponent<qm::BoxCollider>();
    box.setSize({2.0f, 2.0f, 2.0f});
    box.setCenter({0.0f, 1.0f, 0.0f});
    auto& look = o.addComponent<qm::MeshRenderer>();
    look.mesh = "cube";
    look.color = qm::Color(0.2f, 0.4f, 0.8f, 1.0f);
    auto& can = o.addComponent<CanMagnet>();
    can.canFlip = canFlip;
    return can;
  }

  /// Moves the winch point by `to - now` over `s` seconds, evenly.
  void moveWinch(const qm::Vec3& to, float s) {
    const qm::Vec3 from = winch_->transform().position();
    const int n = std::max(1, static_cast<int>(s / kStep + 0.5f));
    for (int i = 1; i <= n; ++i) {
      winch_->transform().setPosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
      steps(1);
    }
  }

  /// The winch height at which the magnet's underside hangs `gap` m above `y`.
  float winchFor(const Aimant& magnet, float y, float gap) const { return y + gap + magnet.reachBelowWinch(); }

  missiontest::ControlsFake* pictures_ = nullptr;  ///< on "GuiControl": the second button's pictures
  qm::GameObject* winch_ = nullptr;
};

TEST_F(MagnetTest, TheMagnetHoldsWhatItTouchesAndLetsGoWhereItIs) {
  slab(0.0f);
  winch({0.0f, 20.0f, 0.0f});
  Aimant& magnet = rig();
  CanMagnet& can = crate("Crate", {0.0f, 0.0f, 0.0f});
  seconds(1.0f);
  EXPECT_NEAR(magnet.reachBelowWinch(), 4.65f, 0.01f) << "the rope as the rig is written";
  EXPECT_FALSE(magnet.holding());

  // Let down onto the crate's top (2 m): the magnet grabs it; the crate is light and welded to the magnet.
  moveWinch({0.0f, winchFor(magnet, 2.0f, -0.3f), 0.0f}, 2.0f);
  ASSERT_TRUE(magnet.holding());
  EXPECT_TRUE(can.isConnect);
  EXPECT_TRUE(can.isConnectedOnce);
  EXPECT_EQ(can.body()->mass(), can.massFly);
  EXPECT_NE(can.gameObject().getComponent<qm::FixedJoint>(), nullptr);
  EXPECT_EQ(pictures_->pictures.back(), true) << "the second button shows the magnet holding";

  // Lifted and carried 30 m sideways, it comes along under the magnet.
  moveWinch({30.0f, 25.0f, 0.0f}, 4.0f);
  seconds(4.0f);
  EXPECT_NEAR(can.transform().position().y, 25.0f - magnet.reachBelowWinch() - 2.0f, 1.0f);
  // Let down to hang 2 m over the ground, and held still there.
  moveWinch({30.0f, winchFor(magnet, 4.0f, 0.0f), 0.0f}, 2.0f);
  seconds(4.0f);
  const qm::Vec3 carried = can.transform().position();
  EXPECT_NEAR(carried.x, 30.0f, 1.5f);
  EXPECT_NEAR(carried.y, 2.0f, 0.5f);

  // Released, it falls from where it hung (still swinging a little), heavy again, and comes to rest on the ground.
  magnet.DettachObj();
  EXPECT_FALSE(magnet.holding());
  EXPECT_TRUE(magnet.AttachedObj.empty());
  EXPECT_FALSE(can.isConnect);
  EXPECT_EQ(can.countBeforeConnect, CanMagnet::kRegrabDelay);
  EXPECT_EQ(can.body()->mass(), can.massGround);
  EXPECT_EQ(pictures_->pictures.back(), false);
  seconds(3.0f);
  EXPECT_EQ(can.gameObject().getComponent<qm::FixedJoint>(), nullptr);
  const qm::Vec3 landed = can.transform().position();
  EXPECT_NEAR(landed.x, carried.x, 2.5f);
  EXPECT_NEAR(landed.z, carried.z, 2.5f);
  // Its origin is a face's centre: 0 on its base, 1 m up if it rolled onto a side.
  EXPECT_GT(landed.y, -0.05f);
  EXPECT_LT(landed.y, 1.05f);
  EXPECT_LT(can.body()->velocity().length(), 0.2f);
}

TEST_F(MagnetTest, AReleasedObjectIsGrabbedAgainOnlyOnceItsSecondIsOver) {
  struct Row {
    const char* what;
    float liftedFor;  // s the magnet is lifted off after the release before it comes down again
    bool grabbed;
  };
  const Row rows[] = {
      {"still touching it, the release holds", 0.0f, false},
      {"down again within the second: refused", 0.4f, false},
      {"down again after the second: grabbed", 1.2f, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TearDown();
    SetUp();
    slab(0.0f);
    winch({0.0f, 12.0f, 0.0f});
    Aimant& magnet = rig();
    CanMagnet& can = crate("Crate", {0.0f, 0.0f, 0.0f});
    const float touching = winchFor(magnet, 2.0f, -0.3f);
    moveWinch({0.0f, touching, 0.0f}, 1.0f);
    ASSERT_TRUE(magnet.holding());
    magnet.DettachObj();
    if (r.liftedFor > 0.0f) {
      // Up clear of the crate and back down, the whole trip taking liftedFor.
      moveWinch({0.0f, touching + 1.5f, 0.0f}, 0.5f * r.liftedFor);
      moveWinch({0.0f, touching, 0.0f}, 0.5f * r.liftedFor);
    }
    seconds(0.6f);
    EXPECT_EQ(magnet.holding(), r.grabbed);
    EXPECT_EQ(can.isConnect, r.grabbed);
    // Whatever happened at the touch, the delay itself runs out.
    seconds(1.0f);
    EXPECT_EQ(can.countBeforeConnect, 0.0f);
  }
}

TEST_F(MagnetTest, WhatTheMagnetRefusesAndHowManyItHolds) {
  winch({0.0f, 50.0f, 0.0f});
  Aimant& magnet = rig();
  CanMagnet& first = crate("First", {10.0f, 0.0f, 0.0f});
  CanMagnet& second = crate("Second", {20.0f, 0.0f, 0.0f});
  CanMagnet& delivered = crate("Delivered", {30.0f, 0.0f, 0.0f});
  CanMagnet& waiting = crate("Waiting", {40.0f, 0.0f, 0.0f});
  delivered.isInTrash = true;
  waiting.countBeforeConnect = 0.5f;

  struct Row {
    const char* what;
    CanMagnet* can;
    int heldAfter;
  };
  const Row rows[] = {
      {"nothing to grab", nullptr, 0},
      {"a liftable object", &first, 1},
      {"the same one again: held once", &first, 1},
      {"delivered: refused", &delivered, 1},
      {"in its release delay: refused", &waiting, 1},
      {"a second one while holding the first", &second, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    magnet.AttachObject(r.can);
    EXPECT_EQ(magnet.heldCount(), r.heldAfter);
    EXPECT_EQ(static_cast<int>(magnet.AttachedObj.size()), r.heldAfter);
  }
  EXPECT_FALSE(delivered.isConnect);
  EXPECT_FALSE(waiting.isConnect);

  // One release drops both.
  magnet.DettachObj();
  for (CanMagnet* can : {&first, &second}) {
    EXPECT_FALSE(can->isConnect);
    EXPECT_EQ(can->body()->mass(), can->massGround);
  }
  EXPECT_EQ(magnet.heldCount(), 0);
  // A release with nothing held changes nothing but the picture.
  const std::size_t shown = pictures_->pictures.size();
  magnet.DettachObj();
  EXPECT_FALSE(magnet.holding());
  EXPECT_EQ(pictures_->pictures.size(), shown + 1);
}

TEST_F(MagnetTest, ATrafficCarGrabbedIsLeftAPlainPhysicsObject) {
  winch({0.0f, 50.0f, 0.0f});
  Aimant& magnet = rig();
  CanMagnet& car = crate("Car", {10.0f, 0.0f, 0.0f});
  car.body()->setKinematic(true);
  auto& driver = car.gameObject().addComponent<DriverProbe>();
  car.gameObject().addComponent<DriverProbe>();
  car.myAi = &driver;
  std::vector<qm::GameObject*> children;
  for (const char* name : {"CollidersWheels", "Audio", "Body"}) {
    qm::GameObject& child = world_->createObject(name);
    child.transform().setParent(&car.transform(), false);
    children.push_back(&child);
  }
  magnet.AttachObject(&car);
  world_->processDestroys();
  ASSERT_TRUE(magnet.holding());
  EXPECT_TRUE(car.gameObject().getComponents<DriverProbe>().empty()) << "every driving behaviour is gone";
  EXPECT_EQ(car.gameObject().getComponent<CanMagnet>(), &car);
  EXPECT_NE(car.body(), nullptr);
  EXPECT_NE(car.gameObject().getComponent<qm::BoxCollider>(), nullptr);
  EXPECT_FALSE(children[0]->activeSelf());
  EXPECT_FALSE(children[1]->activeSelf());
  EXPECT_TRUE(children[2]->activeSelf()) << "only the wheels' colliders and the engine sound are switched off";
}

TEST_F(MagnetTest, AnObjectGlowsWhileTheMagnetIsNearUnlessItIsDelivered) {
  struct Row {
    const char* what;
    bool delivered;
    bool glows;
  };
  const Row rows[] = {
      {"waiting to be carried", false, true},
      {"delivered", true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TearDown();
    SetUp();
    slab(0.0f);
    winch({0.0f, 25.0f, 0.0f});
    Aimant& magnet = rig();
    CanMagnet& can = crate("Crate", {0.0f, 0.0f, 0.0f});
    can.isInTrash = r.delivered;
    qm::MeshRenderer& look = *can.gameObject().getComponent<qm::MeshRenderer>();
    const qm::Color own = look.color;
    seconds(0.5f);
    // The magnet 1 m above the crate: its detection volume reaches it, the magnet does not.
    moveWinch({0.0f, winchFor(magnet, 2.0f, 1.0f), 0.0f}, 1.5f);
    ASSERT_FALSE(magnet.holding());
    const qm::Color near = look.material().color;
    EXPECT_EQ(near.r != own.r || near.g != own.g || near.b != own.b, r.glows);
    // Away again: its own colours.
    moveWinch({0.0f, 30.0f, 0.0f}, 1.0f);
    const qm::Color away = look.material().color;
    EXPECT_FLOAT_EQ(away.r, own.r);
    EXPECT_FLOAT_EQ(away.b, own.b);
  }
}

TEST_F(MagnetTest, AFlipCountsOnceForAnObjectAllowedToFlipAndNotHeld) {
  struct Row {
    const char* what;
    float pitch, roll;  // degrees
    bool canFlip, held;
    float counted;
  };
  const Row rows[] = {
      {"upright", 0.0f, 0.0f, true, false, 0.0f},
      {"tilted 80 degrees: not yet", 0.0f, 80.0f, true, false, 0.0f},
      {"on its side", 0.0f, 85.0f, true, false, 1.0f},
      {"on its roof", 0.0f, 180.0f, true, false, 1.0f},
      {"nose down past 80", 85.0f, 0.0f, true, false, 1.0f},
      {"tilted the other way, 280 degrees: not yet", 0.0f, 280.0f, true, false, 0.0f},
      {"not allowed to flip", 0.0f, 180.0f, false, false, 0.0f},
      {"upside down on the magnet", 0.0f, 180.0f, true, true, 0.0f},
  };
  winch({0.0f, 80.0f, 0.0f});
  rig();
  int i = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Config::currentScore3 = 0.0f;
    ++i;
    CanMagnet& can = crate("Crate" + std::to_string(i), {10.0f * static_cast<float>(i), 0.0f, 40.0f}, r.canFlip);
    can.body()->setKinematic(true);
    can.isConnect = r.held;
    can.transform().setRotation(qm::Quat::euler(r.pitch, 0.0f, r.roll));
    steps(3);
    EXPECT_EQ(Config::currentScore3, r.counted);
    EXPECT_EQ(can.isFlip, r.counted > 0.0f);
    // It lies there for a while: still one.
    seconds(1.0f);
    EXPECT_EQ(Config::currentScore3, r.counted);
  }
}

TEST_F(MagnetTest, ALoadSwungRoundOnTheRopeNeverGoesThroughTheGroundNorTearsTheRope) {
  slab(0.0f);
  winch({0.0f, 15.0f, 0.0f});
  Aimant& magnet = rig();
  CanMagnet& can = crate("Crate", {0.0f, 0.0f, 0.0f});
  moveWinch({0.0f, winchFor(magnet, 2.0f, -0.3f), 0.0f}, 1.5f);
  ASSERT_TRUE(magnet.holding());

  std::vector<qm::Body*> bodies =
      magnet.gameObject().transform().parent()->gameObject().getComponentsInChildren<qm::Body>();
  bodies.push_back(can.body());
  const float ropeLength = magnet.reachBelowWinch();
  float fastest = 0.0f, longest = 0.0f, lowest = 1e9f, winchTop = 0.0f;
  // A hard ride: up, a dash with a sharp stop, a sharp turn, then low enough that the load drags along the
  // ground, and a fast climb away.
  struct Leg {
    qm::Vec3 to;
    float seconds;
  };
  const float drag = winchFor(magnet, 2.0f, -1.5f);
  const Leg legs[] = {
      {{0.0f, 20.0f, 0.0f}, 2.0f},   {{75.0f, 20.0f, 0.0f}, 4.0f},  {{75.0f, 20.0f, 0.0f}, 2.0f},
      {{75.0f, 20.0f, 40.0f}, 2.0f}, {{75.0f, drag, 40.0f}, 3.0f},  {{35.0f, drag, 40.0f}, 4.0f},
      {{35.0f, 30.0f, 40.0f}, 1.0f}, {{35.0f, 30.0f, 40.0f}, 3.0f},
  };
  for (const Leg& leg : legs) {
    const qm::Vec3 from = winch_->transform().position();
    const int n = static_cast<int>(leg.seconds / kStep + 0.5f);
    for (int i = 1; i <= n; ++i) {
      // Eased in and out, as a helicopter speeds up and brakes (the dash peaks at 28 m/s).
      const float t = static_cast<float>(i) / static_cast<float>(n);
      const qm::Vec3 before = winch_->transform().position();
      winch_->transform().setPosition(from + (leg.to - from) * (t * t * (3.0f - 2.0f * t)));
      winchTop = std::max(winchTop, (winch_->transform().position() - before).length() / kStep);
      steps(1);
      for (qm::Body* b : bodies) fastest = std::max(fastest, b->velocity().length());
      longest = std::max(longest, (winch_->transform().position() - magnet.transform().position()).length());
      lowest = std::min(lowest, can.transform().position().y);
    }
  }
  EXPECT_TRUE(magnet.holding()) << "nothing tore the load off";
  EXPECT_GT(lowest, -0.1f) << "the crate's bottom never sank into the ground";
  EXPECT_LT(lowest, 0.6f) << "the low leg did drag it along the ground";
  EXPECT_GT(winchTop, 25.0f);
  // A load swings past the winch's own speed, but never far: no body of the rig is flung off.
  EXPECT_LT(fastest, winchTop + 10.0f);
  EXPECT_LT(longest, ropeLength + 0.5f) << "the rope's joints held together";
}

TEST_F(MagnetTest, TheHelicopterLandsWithTheMagnetHangingAndNothingSinksIntoTheGround) {
  slab(0.0f);
  HelicopterController& h = flyingHeli({0.0f, 12.0f, 0.0f});
  Aimant& magnet = rig();
  CanMagnet& can = crate("Crate", {0.0f, 0.0f, 0.0f});
  // Grabbed, carried a little, let go: then the landing.
  h.forceAltitude = -0.3f;
  for (int i = 0; i < 400 && !magnet.holding(); ++i) steps(1);
  ASSERT_TRUE(magnet.holding());
  h.forceAltitude = 0.5f;
  seconds(2.0f);
  h.forceAltitude = 0.0f;
  magnet.DettachObj();
  seconds(2.0f);
  // Away from the crate it dropped, so that it lands on the ground.
  h.forceStrafe = 0.6f;
  seconds(3.0f);
  h.forceStrafe = 0.0f;
  seconds(3.0f);

  h.forceAltitude = -0.5f;
  float fastest = 0.0f, lowestMagnet = 1e9f;
  const std::vector<qm::Body*> rope =
      magnet.gameObject().transform().parent()->gameObject().getComponentsInChildren<qm::Body>();
  for (int i = 0; i < 600 && !h.IsOnGround; ++i) {
    steps(1);
    for (qm::Body* b : rope) fastest = std::max(fastest, b->velocity().length());
    lowestMagnet = std::min(lowestMagnet, magnet.transform().position().y);
  }
  ASSERT_TRUE(h.IsOnGround);
  EXPECT_FALSE(h.IsCrashing);
  h.forceAltitude = 0.0f;
  seconds(3.0f);
  EXPECT_TRUE(h.IsOnGround);
  EXPECT_FALSE(h.IsCrashing);
  // The magnet's underside is 0.65 m below its origin: it lies on the ground, not in it.
  lowestMagnet = std::min(lowestMagnet, magnet.transform().position().y);
  EXPECT_GT(lowestMagnet, 0.65f - 0.15f);
  EXPECT_GT(can.transform().position().y, -0.1f);
  EXPECT_LT(fastest, 30.0f);
}

}  // namespace
