// Landing, strikes and crashes: the contact classification (by the helicopter collider's tag, the touched layer
// and tag, the speeds and the climb command), water and deadly volumes, the crash itself and the repair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FlightWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Terrain.h"
#include "game/flight/CanMagnet.h"
#include "game/flight/HelicopterController.h"
#include "game/localization/FPLocalization.h"

namespace flighttest {
namespace {

using H = HelicopterController;

class HelicopterContactTest : public FlightWorld {
 protected:
  qm::Collider& collider(H& h, const std::string& path) {
    qm::Transform* t = h.transform().find(path);
    EXPECT_NE(t, nullptr) << path;
    return *t->gameObject().getComponent<qm::Collider>();
  }
  // A contact as the physics reports it to the helicopter: `mine` on its side, `other` touched at `point`.
  static qm::Collision contact(qm::Collider& mine, qm::Collider& other, const qm::Vec3& point) {
    qm::Collision c;
    c.collider = &mine;
    c.otherCollider = &other;
    c.gameObject = &other.gameObject();
    c.contacts.push_back(qm::ContactPoint{point, qm::Vec3::up(), &mine, &other, -0.01f});
    return c;
  }
  // Airborne at full power with the given motion as the flight model last measured it.
  H& airborne(float speedTotal, float speedAltitude, float climb = 0.0f) {
    H& h = flyingHeli({0.0f, 20.0f, 0.0f});
    h.SpeedTotal = speedTotal;
    h.SpeedAltitude = speedAltitude;
    h.forceAltitude = climb;
    return h;
  }
};

TEST_F(HelicopterContactTest, ContactBeginsClassification) {
  struct Row {
    const char* what;
    const char* part;  // the helicopter's collider
    int layer;         // of the touched object
    const char* tag;   // of the touched object
    float speedTotal, speedAltitude, climb;
    bool canCrash;
    bool landed, crashed, sparks;
  };
  const Row rows[] = {
      {"gentle skid touch on the ground", "Colliders/SkidL", 9, "Untagged", 10.0f, -2.0f, 0.0f, true, true, false,
       false},
      {"skid touch with the climb held", "Colliders/SkidL", 9, "Untagged", 10.0f, -2.0f, 0.3f, true, false, false,
       false},
      {"skid touch over the landing speed (the crash speed too) with crashes off", "Colliders/SkidL", 9, "Untagged",
       23.5f, -2.0f, 0.0f, false, false, false, false},
      {"the same with crashes on", "Colliders/SkidL", 9, "Untagged", 23.5f, -2.0f, 0.0f, true, false, true, false},
      {"skids on a wall (layer 16) do nothing", "Colliders/SkidR", 16, "Untagged", 10.0f, 0.0f, 0.0f, true, false,
       false, false},
      {"fuselage into a wall at 30", "Colliders/Cabin", 11, "Untagged", 30.0f, 0.0f, 0.0f, true, false, true, false},
      {"fuselage into a wall at 20: a strike", "Colliders/Cabin", 11, "Untagged", 20.0f, 0.0f, 0.0f, true, false, false,
       true},
      {"rotor into a building at 20: a strike", "Colliders/Rotor2", 17, "Untagged", 20.0f, 0.0f, 0.0f, true, false,
       false, true},
      {"rotor into props at 24", "Colliders/Rotor1", 25, "Untagged", 24.0f, 0.0f, 0.0f, true, false, true, false},
      {"falling at -18 onto the ground", "Colliders/SkidL", 9, "Untagged", 18.0f, -18.0f, 0.0f, true, false, true,
       false},
      {"falling at -18 with crashes off lands", "Colliders/SkidL", 9, "Untagged", 18.0f, -18.0f, 0.0f, false, true,
       false, false},
      {"fast into a layer that is not solid", "Colliders/Cabin", 0, "Untagged", 35.0f, 0.0f, 0.0f, true, false, false,
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    qm::GameObject& wall = box("Wall", {0.0f, -50.0f, 0.0f}, {10.0f, 1.0f, 10.0f}, r.layer);
    wall.setTag(r.tag);
    H& h = airborne(r.speedTotal, r.speedAltitude, r.climb);
    h.CanCrash = r.canCrash;
    const int lost = missions_->count("LostMission");
    h.onCollisionEnter(contact(collider(h, r.part), *wall.getComponent<qm::Collider>(), {1.0f, 18.0f, 2.0f}));
    EXPECT_EQ(h.NbCollision, 1);
    EXPECT_EQ(h.IsOnGround, r.landed);
    EXPECT_EQ(h.IsCrashing, r.crashed);
    EXPECT_EQ(missions_->count("LostMission") - lost, r.crashed ? 1 : 0);
    EXPECT_EQ(h.IsPaleContact, r.sparks);
    EXPECT_EQ(sparksOf(h).last({"ActiveSparks", "DesactiveSparks"}) == "ActiveSparks", r.sparks);
    if (r.landed) {
      EXPECT_EQ(h.EngineStatus, H::Engine_IDLEGROUND);
      EXPECT_EQ(h.SoundGroundHit->volume, 0.6f);  // a descent gives a negative ratio: the floor of 0.6
      EXPECT_TRUE(h.SoundGroundHit->isPlaying());
      EXPECT_EQ(bodyOf(h).constraints(), qm::BodyConstraints::None);
      EXPECT_EQ(bodyOf(h).angularDrag(), 2.0f);
    }
    if (r.sparks) {
      // At the contact's x and z, at the height of the rotor collider.
      EXPECT_NEAR(h.paleContactPos.x, 1.0f, 1e-4f);
      EXPECT_NEAR(h.paleContactPos.z, 2.0f, 1e-4f);
      EXPECT_NEAR(h.paleContactPos.y, h.Pale1ColForSparks->transform().position().y, 1e-4f);
    }
    world_->destroy(&h.gameObject());
    world_->destroy(&wall);
    steps(1);
  }
}

TEST_F(HelicopterContactTest, TheLoadOnItsOwnMagnetSwingingAgainstItIsNoImpact) {
  struct Row {
    const char* what;
    bool held;  // the crate hangs on the magnet
    bool crashed, sparks;
  };
  const Row rows[] = {
      {"the carried crate swung into the cabin at 30", true, false, false},
      {"the same crate lying loose, hit at 30", false, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    qm::GameObject& crate = box("Crate", {0.0f, -50.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, 11);
    crate.addComponent<CanMagnet>().isConnect = r.held;
    H& h = airborne(30.0f, 0.0f);
    h.onCollisionEnter(contact(collider(h, "Colliders/Cabin"), *crate.getComponent<qm::Collider>(), {0, 18, 0}));
    EXPECT_EQ(h.IsCrashing, r.crashed);
    EXPECT_EQ(h.IsPaleContact, r.sparks);
    world_->destroy(&h.gameObject());
    world_->destroy(&crate);
    steps(1);
  }
}

TEST_F(HelicopterContactTest, PairReportedTheOtherWayRoundIsTurnedBack) {
  qm::GameObject& ground = slab(-50.0f, 10.0f, 9, "Respawn");
  H& h = airborne(5.0f, -1.0f);
  qm::Collision c = contact(*ground.getComponent<qm::Collider>(), collider(h, "Colliders/SkidL"), {0, 18, 0});
  h.onCollisionEnter(c);
  EXPECT_TRUE(h.IsOnGround);
}

TEST_F(HelicopterContactTest, HeldClimbLandsOnceItDropsBelowTwoTenths) {
  qm::GameObject& ground = slab(-50.0f, 10.0f);
  H& h = airborne(10.0f, -1.0f, 0.3f);
  qm::Collider& skid = collider(h, "Colliders/SkidL");
  qm::Collider& g = *ground.getComponent<qm::Collider>();
  h.onCollisionEnter(contact(skid, g, {0, 18, 0}));
  EXPECT_FALSE(h.IsOnGround);
  h.onCollisionStay(contact(skid, g, {0, 18, 0}));
  EXPECT_FALSE(h.IsOnGround);
  h.forceAltitude = 0.19f;
  // The continuing contact runs the landing test but never the crash test.
  h.SpeedAltitude = -30.0f;
  h.onCollisionStay(contact(skid, g, {0, 18, 0}));
  EXPECT_TRUE(h.IsOnGround);
  EXPECT_FALSE(h.IsCrashing);
}

TEST_F(HelicopterContactTest, SkidOnASteepSlopeIsNoLanding) {
  struct Row {
    float above;  // the helicopter's height above the terrain at the contact point
    bool landed;
  };
  const Row rows[] = {{3.5f, false}, {2.5f, true}};
  // A terrain of slope 1 rising towards +x.
  qm::GameObject& t = terrain(200.0f, [](float x, float) { return 50.0f + x; });
  steps(1);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.above);
    H& h = airborne(5.0f, -1.0f);
    const qm::Vec3 point{4.0f, 54.0f, 0.0f};  // on the terrain
    h.transform().setPosition({0.0f, 54.0f + r.above, 0.0f});
    h.onCollisionEnter(contact(collider(h, "Colliders/SkidR"), *t.getComponent<qm::Collider>(), point));
    EXPECT_EQ(h.IsOnGround, r.landed);
    world_->destroy(&h.gameObject());
    steps(1);
  }
}

TEST_F(HelicopterContactTest, SparksStopOnlyWhenTheLastContactEnds) {
  qm::GameObject& wall = box("Wall", {0.0f, -50.0f, 0.0f}, {10.0f, 1.0f, 10.0f}, 11);
  H& h = airborne(5.0f, 0.0f);
  qm::Collider& w = *wall.getComponent<qm::Collider>();
  const int stopsBefore = sparksOf(h).count("DesactiveSparks");
  h.onCollisionEnter(contact(collider(h, "Colliders/Rotor1"), w, {5, 20, 0}));
  h.onCollisionEnter(contact(collider(h, "Colliders/Rotor2"), w, {5, 20, 1}));
  h.onCollisionStay(contact(collider(h, "Colliders/Rotor2"), w, {6, 20, 3}));
  EXPECT_NEAR(h.paleContactPos.z, 3.0f, 1e-4f);  // the sparks follow the contact
  EXPECT_EQ(h.NbCollision, 2);
  h.onCollisionExit(qm::Collision{});
  EXPECT_TRUE(h.IsPaleContact);
  EXPECT_EQ(sparksOf(h).count("DesactiveSparks"), stopsBefore);
  h.onCollisionExit(qm::Collision{});
  EXPECT_FALSE(h.IsPaleContact);
  EXPECT_EQ(sparksOf(h).last({"ActiveSparks", "DesactiveSparks"}), "DesactiveSparks");
  h.onCollisionExit(qm::Collision{});  // never below 0
  EXPECT_EQ(h.NbCollision, 0);
}

// --- with the real physics -----------------------------------------------------------------------------------

TEST_F(HelicopterContactTest, GentleDescentLandsOnThePad) {
  slab(0.0f);
  H& h = flyingHeli({0.0f, 6.0f, 0.0f});
  h.forceAltitude = -0.5f;
  for (int i = 0; i < 300 && !h.IsOnGround; ++i) steps(1);
  ASSERT_TRUE(h.IsOnGround);
  EXPECT_FALSE(h.IsCrashing);
  EXPECT_EQ(h.EngineStatus, H::Engine_IDLEGROUND);
  EXPECT_EQ(h.SoundGroundHit->volume, 0.6f);
  // Idle: winds down at 10 per second to half of full power, and rests on its skids.
  h.forceAltitude = 0.0f;
  seconds(2.0f);
  EXPECT_EQ(h.SpeedEngine, h.baseGravity * 0.5f);
  EXPECT_NEAR(h.transform().position().y, 0.9f, 0.05f);
  EXPECT_TRUE(h.PropSlow->activeSelf());
}

TEST_F(HelicopterContactTest, AFastTouchdownOnTheTerrainClimbsAwayAtOnce) {
  // Landing at 15.4 m/s with the descent held (accepted: below 17 vertical and 23.4 in all), then full climb: the
  // skids, 0.2 m thick, sink 0.31 m a step, so how deep they are found at the first contact depends on where the
  // step falls; the rows vary it. A skid found past the surface must come back up, not be held under it.
  qm::GameObject& ground = terrain(400.0f, [](float x, float z) { return 10.0f + 0.02f * x + 0.01f * z; });
  steps(1);
  const float rows[] = {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f};  // m added to the start height
  for (float extra : rows) {
    SCOPED_TRACE(extra);
    H& h = flyingHeli({0.0f, 10.0f + 0.9f + 6.0f + extra, 0.0f});
    h.forceAltitude = -1.0f;
    for (int i = 0; i < 100 && !h.IsOnGround; ++i) {
      bodyOf(h).setVelocity({0.0f, -15.4f, 0.0f});
      steps(1);
    }
    ASSERT_TRUE(h.IsOnGround);
    ASSERT_FALSE(h.IsCrashing);
    seconds(0.5f);
    h.forceAltitude = 1.0f;
    seconds(2.5f);
    const qm::Vec3 p = h.transform().position();
    EXPECT_FALSE(h.IsOnGround);
    EXPECT_GT(p.y - ground.getComponent<qm::Terrain>()->sampleHeight(p), 0.9f + 3.0f) << "well clear of the ground";
    world_->destroy(&h.gameObject());
    steps(1);
  }
}

TEST_F(HelicopterContactTest, ImpactSpeedDecidesBetweenCrashAndStrike) {
  struct Row {
    float speed;
    bool crashed;
  };
  const Row rows[] = {{30.0f, true}, {20.0f, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.speed);
    qm::GameObject& wall = box("Wall", {0.0f, 100.0f, 30.0f}, {60.0f, 60.0f, 2.0f}, 11);
    H& h = flyingHeli({0.0f, 100.0f, 0.0f});
    const int lost = missions_->count("LostMission");
    for (int i = 0; i < 200 && h.NbCollision == 0; ++i) {
      if (!h.IsCrashing) bodyOf(h).setVelocity({0.0f, 0.0f, r.speed});
      steps(1);
    }
    steps(10);
    EXPECT_EQ(h.IsCrashing, r.crashed);
    EXPECT_EQ(missions_->count("LostMission") - lost, r.crashed ? 1 : 0);
    if (r.crashed) {
      EXPECT_EQ(h.EngineStatus, H::Engine_OFF);
      ASSERT_TRUE(h.fireEffect);
      EXPECT_LT(qm::Vec3::distance(h.fireEffect->transform().position(), bodyOf(h).worldCenterOfMass()), 0.6f);
      EXPECT_EQ(h.DetachDetailObjectClone.size(), h.DetachDetailObject.size());
      for (const auto& part : h.DetachDetailObject) EXPECT_FALSE(part->activeSelf());
      EXPECT_TRUE(h.SoundStartStopCrash->isPlaying());  // the crash clip
      EXPECT_TRUE(h.PropSlow->activeSelf());
    } else {
      EXPECT_GE(sparksOf(h).count("ActiveSparks"), 1);
    }
    if (h.fireEffect) world_->destroy(h.fireEffect.get());
    for (const auto& c : h.DetachDetailObjectClone)
      if (c) world_->destroy(c.get());
    world_->destroy(&h.gameObject());
    world_->destroy(&wall);
    steps(1);
  }
}

TEST_F(HelicopterContactTest, AWreckAndItsPartsComeToRestOnTheTerrain) {
  // Diving into the ground at 31 m/s. The crash's own kicks stay (5 m/s up, the tumble, the parts thrown up at
  // 8 to 9 m/s); the ground may add a bounce, not a launch, and nothing may sink into it. The rows vary
  // the random kicks (seed) and where the physics step falls at the impact (start height).
  qm::GameObject& ground = terrain(400.0f, [](float x, float z) { return 10.0f + 0.03f * x - 0.02f * z; });
  const qm::Terrain& t = *ground.getComponent<qm::Terrain>();
  steps(1);
  struct Row {
    unsigned seed;
    float extra;  // m added to the start height
  };
  const Row rows[] = {{1, 0.0f}, {2, 0.1f}, {3, 0.2f}, {4, 0.3f}, {5, 0.4f}, {6, 0.5f}, {7, 0.05f}, {8, 0.15f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "seed " << r.seed << ", " << r.extra << " m higher");
    qm::Random::seed(r.seed);
    H& h = flyingHeli({0.0f, 10.0f + 0.9f + 8.0f + r.extra, -60.0f});
    qm::Body& wreck = bodyOf(h);
    for (int i = 0; i < 200 && !h.IsCrashing; ++i) {
      wreck.setVelocity({0.0f, -8.0f, 30.0f});
      steps(1);
    }
    ASSERT_TRUE(h.IsCrashing);
    const float crashHeight = h.transform().position().y;
    float fastestUp = 0.0f, highest = crashHeight;
    for (int i = 0; i < 300; ++i) {
      steps(1);
      fastestUp = std::max(fastestUp, wreck.velocity().y);
      highest = std::max(highest, h.transform().position().y);
    }
    EXPECT_LT(fastestUp, 12.0f) << "the wreck thrown up";
    EXPECT_LT(highest - crashHeight, 6.0f) << "the wreck thrown up";
    const qm::Vec3 p = h.transform().position();
    EXPECT_GT(p.y, t.sampleHeight(p)) << "the wreck sank into the ground";
    EXPECT_LT(wreck.velocity().length(), 1.0f) << "the wreck comes to rest";
    ASSERT_EQ(h.DetachDetailObjectClone.size(), 3u);
    for (const qm::Ref<qm::GameObject>& part : h.DetachDetailObjectClone) {
      const qm::Vec3 q = part->transform().position();
      EXPECT_GT(q.y, t.sampleHeight(q)) << part->name() << " sank into the ground";
      EXPECT_LT(part->getComponent<qm::Body>()->velocity().length(), 1.0f) << part->name() << " comes to rest";
    }
    if (h.fireEffect) world_->destroy(h.fireEffect.get());
    for (const auto& c : h.DetachDetailObjectClone)
      if (c) world_->destroy(c.get());
    world_->destroy(&h.gameObject());
    steps(1);
  }
}

TEST_F(HelicopterContactTest, WaterAlwaysCrashesWithASplashAndTheReason) {
  world_->createObject("Localization").addComponent<FPLocalization>();
  ASSERT_TRUE(FPLocalization::Instance);
  box("Water", {0.0f, 0.0f, 0.0f}, {200.0f, 20.0f, 200.0f}, 4, true);
  H& h = flyingHeli({0.0f, 20.0f, 0.0f});
  h.CanCrash = false;
  h.forceAltitude = -1.0f;
  for (int i = 0; i < 300 && !h.IsCrashing; ++i) steps(1);
  ASSERT_TRUE(h.IsCrashing);
  EXPECT_TRUE(h.CrashWater);
  steps(20);  // more colliders enter the water; the crash is told once
  EXPECT_EQ(missions_->count("LostMission"), 1);
  EXPECT_NE(world_->find("Splash(Clone)"), nullptr);
  EXPECT_FALSE(h.fireEffect);
  EXPECT_EQ(bodyOf(h).drag(), 7.0f);
  EXPECT_EQ(bodyOf(h).angularDrag(), 2.0f);
  EXPECT_TRUE(writer_->hasFailedExplication);
  EXPECT_EQ(writer_->failedExplication, FPLocalization::Instance->GetTS("failed_water"));
  EXPECT_NE(writer_->failedExplication, "?");
  FPLocalization::Instance = nullptr;
}

TEST_F(HelicopterContactTest, DeadlyVolumeCrashesEvenWhenCrashesAreOff) {
  box("Wires", {0.0f, 50.0f, 20.0f}, {40.0f, 3.0f, 2.0f}, 13, true);
  H& h = flyingHeli({0.0f, 50.0f, 0.0f});
  h.CanCrash = false;
  h.forceForward = 1.0f;
  for (int i = 0; i < 300 && !h.IsCrashing; ++i) steps(1);
  EXPECT_TRUE(h.IsCrashing);
  EXPECT_FALSE(h.CrashWater);
  EXPECT_EQ(missions_->count("LostMission"), 1);
}

TEST_F(HelicopterContactTest, RepairAfterACrashGivesAFlyableHelicopter) {
  slab(0.0f);
  H& h = flyingHeli({0.0f, 40.0f, 0.0f});
  h.setCrash();
  seconds(3.0f);  // the wreck falls onto the ground
  ASSERT_TRUE(h.fireEffect);
  const std::vector<qm::Ref<qm::GameObject>> debris = h.DetachDetailObjectClone;
  const qm::Ref<qm::GameObject> fire = h.fireEffect;
  // The respawn: back on the ground upright, then repaired.
  h.transform().setPositionAndRotation({20.0f, 0.95f, 0.0f}, qm::Quat::identity());
  h.RepairRespawnHeli();
  steps(1);
  EXPECT_FALSE(fire);
  for (const auto& d : debris) EXPECT_FALSE(d);
  EXPECT_TRUE(h.DetachDetailObjectClone.empty());
  for (const auto& part : h.DetachDetailObject) EXPECT_TRUE(part->activeSelf());
  EXPECT_FALSE(h.IsCrashing);
  EXPECT_EQ(h.EngineStatus, H::Engine_OFF);
  EXPECT_EQ(h.NbCollision, 0);
  EXPECT_FLOAT_EQ(h.LAND_MAXSPEED, 23.4f);
  // It settles on its skids (the crash left it airborne: the landing test puts it on the ground again)...
  seconds(1.0f);
  EXPECT_TRUE(h.IsOnGround);
  // ...and flies again: the climb starts the engine, then lifts off and climbs.
  h.forceAltitude = 1.0f;
  seconds(6.0f);
  EXPECT_FALSE(h.IsOnGround);
  EXPECT_EQ(h.EngineStatus, H::Engine_MAX);
  EXPECT_GT(h.transform().position().y, 5.0f);
  // A second crash is a second lost mission.
  h.setCrash();
  EXPECT_EQ(missions_->count("LostMission"), 2);
}

}  // namespace
}  // namespace flighttest
