// The flight limits and assists: the border push, the outside-the-map object, the righting of upside-down objects,
// the extra gravity of loose objects and the objects frozen until the player touches them.
#include <gtest/gtest.h>

#include <cmath>

#include "FlightWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Config.h"
#include "game/flight/AddGravity.h"
#include "game/flight/BeginKine.h"
#include "game/flight/FlipHelper.h"
#include "game/flight/ManageLimit.h"
#include "game/flight/RepousseLimite.h"

namespace flighttest {
namespace {

// Every test gets its own world from FlightWorld::SetUp, but the rows of a looping test share one,
// so rows that build their own objects destroy them and run a frame before the next row.
class FlightLimitsTest : public FlightWorld {
 protected:
  // A free body on `layer` (no gravity, no drag unless asked) with a 1 m box.
  qm::Body& looseBody(const std::string& name, const qm::Vec3& at, int layer, bool gravity = false) {
    qm::GameObject& o = world_->createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(at);
    auto& b = o.addComponent<qm::Body>();
    // With gravity off and both drags at zero, a velocity change can only come from the component
    // under test or from a contact, so the tests can compare speeds almost exactly.
    b.setUseGravity(gravity);
    b.setDrag(0.0f);
    b.setAngularDrag(0.0f);
    o.addComponent<qm::BoxCollider>();
    return b;
  }
  RepousseLimite& border(const qm::Vec3& center, int x, int z, float force) {
    // A trigger, so bodies pass through it. The 100 m cube reaches 50 m either side of `center`: a
    // player at the origin is inside, one at x = 300 or 500 is outside.
    qm::GameObject& o = box("Border", center, {100.0f, 100.0f, 100.0f}, 2, true);
    auto& r = o.addComponent<RepousseLimite>();
    r.X = x;
    r.Z = z;
    r.force = force;
    return r;
  }
};

TEST_F(FlightLimitsTest, BorderPushesThePlayerWhileInside) {
  struct Row {
    int x, z;
    float force;
  };
  const Row rows[] = {
      {-1, 0, 30.0f},  // pushes along -x only
      {0, 1, 12.5f},   // along +z
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x << " " << r.z);
    RepousseLimite& push = border({0.0f, 0.0f, 0.0f}, r.x, r.z, r.force);
    qm::Body& player = looseBody("Player", {0.0f, 0.0f, 0.0f}, 8);
    steps(3);  // the volume reports the player inside from the step after it entered; the push follows a step later
    ASSERT_TRUE(push.myPlayer);
    // The baseline is taken once the push is already running, so the steps lost before it starts
    // don't enter the comparison.
    const qm::Vec3 v0 = player.velocity();
    EXPECT_GT(v0.length(), 0.0f);
    const int n = 25;
    steps(n);
    const qm::Vec3 v = player.velocity() - v0;
    // 25 steps of 0.02 s make 0.5 s: the first row gains 30 * -1 * 0.5 = -15 m/s along x, the
    // second 12.5 * 0.5 = 6.25 m/s along z. The player moves less than 5 m meanwhile, so it stays
    // inside the cube.
    EXPECT_NEAR(v.x, r.force * static_cast<float>(r.x) * n * kStep, 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    EXPECT_NEAR(v.z, r.force * static_cast<float>(r.z) * n * kStep, 1e-3f);
    // Outside, the push stops (one step late: the last report inside still counts).
    player.transform().setPosition({500.0f, 0.0f, 0.0f});
    steps(2);
    const qm::Vec3 out = player.velocity();
    steps(10);
    EXPECT_NEAR((player.velocity() - out).length(), 0.0f, 1e-5f);
    // Both go before the next row, whose border stands at the same place; a leftover one would add
    // its push to the new player's.
    world_->destroy(&player.gameObject());
    world_->destroy(&push.gameObject());
    steps(1);
  }
}

TEST_F(FlightLimitsTest, BorderIgnoresOtherLayers) {
  border({0.0f, 0.0f, 0.0f}, -1, 0, 30.0f);
  qm::Body& other = looseBody("Car", {0.0f, 0.0f, 0.0f}, 10);
  looseBody("Player", {300.0f, 0.0f, 0.0f}, 8);
  steps(20);
  // Exact equality works because nothing else acts on the car: a single step of push would leave a
  // speed behind.
  EXPECT_EQ(other.velocity(), qm::Vec3());
}

TEST_F(FlightLimitsTest, LimitObjectShownOnlyOutsideTheInnerSquare) {
  struct Row {
    qm::Vec3 player;
    bool refresh;
    bool shown;
  };
  // The rows run in order on one sign, and the fourth depends on the third: the player is back at
  // the centre, but without a refresh the sign keeps the shown state that the third row left.
  const Row rows[] = {
      {{1250.0f, 0.0f, 0.0f}, true, false},    // exactly on the edge is inside
      {{1250.01f, 0.0f, 0.0f}, true, true},    // just past it is outside
      {{0.0f, 0.0f, -1300.0f}, true, true},    // either axis
      {{0.0f, 0.0f, 0.0f}, false, true},       // no refresh this frame: nothing changes
      {{-20.0f, 0.0f, 1249.0f}, true, false},  // back inside
  };
  world_->createObject("Player");
  qm::GameObject& sign = world_->createObject("Sign");
  qm::GameObject& holder = world_->createObject("Limit");
  auto& limit = holder.addComponent<ManageLimit>();
  limit.limitObject = &sign;
  steps(1);
  EXPECT_TRUE(limit.isActive);  // starts as shown
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.player.x << " " << r.player.z << " " << r.refresh);
    world_->find("Player")->transform().setPosition(r.player);
    // Set before the step so that the frame about to run already sees it.
    Config::refreshObjectQuality = r.refresh;
    steps(1);
    EXPECT_EQ(sign.activeSelf(), r.shown);
    EXPECT_EQ(limit.isActive, r.shown);
  }
}

TEST_F(FlightLimitsTest, FlipHelperRightsAnObjectLeftUpsideDown) {
  struct Row {
    const char* what;
    qm::Vec3 euler;
    int step;
    float wait;
    bool righted;
  };
  // The limit is 1.5 s, or 75 steps: 1.6 s runs 80 and 1.4 s runs 70, one on each side. On its
  // side the object's up axis has a height of about 0 and counts as flipped; tilted by 60 degrees
  // it is still 0.5 and does not.
  const Row rows[] = {
      {"on its side, 1.6 s", {0.0f, 40.0f, 90.0f}, Config::stepInGame, 1.6f, true},
      {"on its side, 1.4 s", {0.0f, 40.0f, 90.0f}, Config::stepInGame, 1.4f, false},
      {"upside down, 1.6 s", {180.0f, 40.0f, 0.0f}, Config::stepInGame, 1.6f, true},
      {"tilted but up, 5 s", {0.0f, 40.0f, 60.0f}, Config::stepInGame, 5.0f, false},
      {"upside down, paused", {180.0f, 40.0f, 0.0f}, Config::stepPause, 5.0f, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row starts in game, whatever the last one left; the paused row switches only after the
    // upright frame has run.
    Config::Step = Config::stepInGame;
    qm::GameObject& o = world_->createObject("Crate");
    o.transform().setPosition({5.0f, 10.0f, 0.0f});
    auto& flip = o.addComponent<FlipHelper>();
    steps(1);  // upright: the clock starts
    o.transform().setRotation(qm::Quat::euler(r.euler));
    const qm::Vec3 heading = o.transform().forward();
    Config::Step = r.step;
    seconds(r.wait);
    // Righting lifts the object by 2 m, from 10 to 12. The expected yaw goes through the same
    // conversion to a rotation and back, because the angles read back may differ from those put
    // in: a pitch of 180 with yaw 40 can also be written as yaw 220 with roll 180.
    if (r.righted) {
      EXPECT_NEAR(o.transform().position().y, 12.0f, 1e-4f);
      EXPECT_NEAR(o.transform().up().y, 1.0f, 1e-4f);
      // The yaw read back from the flipped rotation is kept.
      EXPECT_NEAR(o.transform().eulerAngles().y, qm::Quat::euler(r.euler).eulerAngles().y, 1e-3f);
    } else {
      // Neither height nor heading may change when the object is left alone, in the paused row as
      // well.
      EXPECT_NEAR(o.transform().position().y, 10.0f, 1e-4f);
      EXPECT_NEAR((o.transform().forward() - heading).length(), 0.0f, 1e-4f);
    }
    EXPECT_EQ(flip.MaxFlippedTime, 1.5f);
    world_->destroy(&o);
    steps(1);
  }
}

TEST_F(FlightLimitsTest, AddGravityPullsLooseBodiesOnly) {
  qm::Body& loose = looseBody("Loose", {0.0f, 100.0f, 0.0f}, 0, true);
  loose.gameObject().addComponent<AddGravity>();
  qm::Body& frozen = looseBody("Frozen", {10.0f, 100.0f, 0.0f}, 0, true);
  // Gravity stays enabled on this body and it carries AddGravity too, so being kinematic is all
  // that keeps it in place.
  frozen.setKinematic(true);
  frozen.gameObject().addComponent<AddGravity>();
  steps(1);
  const float before = loose.velocity().y;
  steps(50);
  // 9.81 is the world's gravity and 8 the extra pull: 17.81 * 50 * 0.02 gives 17.81 m/s gained
  // downwards in one second. No ground is built, so nothing stops the fall.
  EXPECT_NEAR(loose.velocity().y - before, -(9.81f + 8.0f) * 50 * kStep, 1e-2f);
  EXPECT_NEAR(frozen.transform().position().y, 100.0f, 1e-5f);
}

TEST_F(FlightLimitsTest, BeginKineFreesTheObjectWhenThePlayerTouchesIt) {
  struct Row {
    int toucherLayer;
    bool freed;
  };
  // Layer 8 is the one the players in the border tests use; layer 10 shows that a touch from
  // another layer leaves the rock frozen.
  const Row rows[] = {{8, true}, {10, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.toucherLayer);
    qm::Body& rock = looseBody("Rock", {0.0f, 0.0f, 0.0f}, 16, true);
    rock.setKinematic(true);
    rock.gameObject().addComponent<BeginKine>();
    qm::Body& toucher = looseBody("Toucher", {0.0f, 3.0f, 0.0f}, r.toucherLayer);
    // The boxes are 1 m high and their centres 3 m apart, so a gap of 2 m closes in 0.2 s at 10
    // m/s, well within the half second that follows.
    toucher.setVelocity({0.0f, -10.0f, 0.0f});
    seconds(0.5f);
    EXPECT_EQ(rock.isKinematic(), !r.freed);
    world_->destroy(&rock.gameObject());
    world_->destroy(&toucher.gameObject());
    steps(1);
  }
}

}  // namespace
}  // namespace flighttest
