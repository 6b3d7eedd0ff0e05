// Trigger and collision callbacks: enter / stay / exit, who hears them, the pair rules, the layer matrix, removal
// while touching and handlers that change the world while callbacks are delivered.
#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace qm::test {
namespace {

using PhysicsEventsTest = PhysicsTest;

// Every "enter" (or "tenter") a recorder heard has exactly one matching exit.
void expectBalanced(const ContactRecorder& r, const std::string& who) {
  // The count matches from the start of an event's text. Otherwise "enter:" would also be found
  // inside "tenter:" and the two kinds would mix.
  EXPECT_EQ(r.count("enter:"), r.count("exit:")) << who;
  EXPECT_EQ(r.count("tenter:"), r.count("texit:")) << who;
}

TEST_F(PhysicsEventsTest, TriggerReportsEnterStayAndExitOnceToBothSides) {
  GameObject& zone = box("Zone", {0, 0, 5}, {2, 2, 2});
  zone.getComponent<Collider>()->setTrigger(true);
  auto& heard = zone.addComponent<ContactRecorder>();
  GameObject& ball = sphere("Ball", {0, 0, 0}, 0.25f);
  Body& b = body(ball);
  b.setUseGravity(false);
  auto& ballHeard = ball.addComponent<ContactRecorder>();
  // The ball overlaps the zone from z = 3.75 to 6.25, its radius included. That is 2.5 m at 0.1 m
  // per step, so around 25 steps, and the ten stays asked for below leave ample room.
  b.setVelocity({0, 0, 5});  // crosses the zone in about half a second
  stepSeconds(2.0f);

  ASSERT_FALSE(heard.events.empty());
  EXPECT_EQ(heard.events.front(), "tenter:Ball");
  EXPECT_EQ(heard.events.back(), "texit:Ball");
  EXPECT_EQ(heard.count("tenter:"), 1);
  EXPECT_EQ(heard.count("texit:"), 1);
  EXPECT_GE(heard.count("tstay:"), 10);
  EXPECT_EQ(heard.count("enter:"), 0);  // a trigger never collides
  EXPECT_EQ(ballHeard.events.front(), "tenter:Zone");
  // Both sides must hear the same number of stays, since each continuing pair is delivered to both
  // objects in the same step.
  EXPECT_EQ(ballHeard.count("tstay:"), heard.count("tstay:"));
  EXPECT_NEAR(b.velocity().z, 5.0f, 1e-3f);  // it passed through untouched
}

// The table spells out the rules. A pair with a trigger reports when at least one side belongs to
// a body, even a kinematic one; a pair of solid colliders needs a dynamic body; two colliders of
// the same body do not report at all.
TEST_F(PhysicsEventsTest, PairRulesDecideWhichOverlapsReport) {
  enum class Kind { Static, StaticTrigger, KinematicSolid, KinematicTrigger, DynamicSolid };
  struct Row {
    const char* what;
    Kind a;
    Kind b;
    bool sameBody;
    bool reports;
  };
  const Row rows[] = {
      {"static trigger, static collider", Kind::StaticTrigger, Kind::Static, false, false},
      {"static trigger, static trigger", Kind::StaticTrigger, Kind::StaticTrigger, false, false},
      {"static trigger, kinematic body", Kind::StaticTrigger, Kind::KinematicSolid, false, true},
      {"static trigger, kinematic trigger", Kind::StaticTrigger, Kind::KinematicTrigger, false, true},
      {"kinematic trigger, static collider", Kind::KinematicTrigger, Kind::Static, false, true},
      {"static trigger, dynamic body", Kind::StaticTrigger, Kind::DynamicSolid, false, true},
      {"kinematic collider, static collider", Kind::KinematicSolid, Kind::Static, false, false},
      {"kinematic collider, kinematic collider", Kind::KinematicSolid, Kind::KinematicSolid, false, false},
      {"dynamic body, static collider", Kind::DynamicSolid, Kind::Static, false, true},
      {"trigger and collider of one body", Kind::KinematicTrigger, Kind::KinematicSolid, true, false},
  };
  for (const Row& row : rows) {
    world_.clear();
    GameObject& holder = world_.createObject("Holder");
    // The lambda captures by reference and so reads the current row and its holder. It builds one
    // side of the pair and returns the object so that a recorder can be added to it.
    auto make = [&](const char* name, Kind k, const Vec3& at) -> GameObject& {
      GameObject& o = box(name, at, {1, 1, 1});
      if (k == Kind::StaticTrigger || k == Kind::KinematicTrigger) o.getComponent<Collider>()->setTrigger(true);
      // For the one-body row both boxes become children of the holder. The first call gives the
      // holder its kinematic body and the second finds it there, so the two colliders share it.
      if (row.sameBody && k != Kind::Static && k != Kind::StaticTrigger) {
        o.transform().setParent(&holder.transform());
        if (!holder.getComponent<Body>()) body(holder).setKinematic(true);
      } else if (k == Kind::KinematicSolid || k == Kind::KinematicTrigger) {
        body(o).setKinematic(true);
      } else if (k == Kind::DynamicSolid) {
        // Without gravity the body does not fall out of the overlap before the events are counted.
        body(o).setUseGravity(false);
      }
      return o;
    };
    auto& heardA = make("A", row.a, {0, 0, 0}).addComponent<ContactRecorder>();
    // The offset is smaller than the unit boxes, so they overlap from the start. A silent row is
    // therefore silent because of the rule and not because nothing touched.
    auto& heardB = make("B", row.b, {0.5f, 0.2f, 0}).addComponent<ContactRecorder>();
    steps(3);
    // Both recorders are checked, so a pair that reported to one side only would fail too.
    EXPECT_EQ(!heardA.events.empty(), row.reports) << row.what;
    EXPECT_EQ(!heardB.events.empty(), row.reports) << row.what;
  }
}

// One landing is examined from both objects: each must find itself as the collider, the other as
// the other collider, and normals and relative velocity pointing its own way.
TEST_F(PhysicsEventsTest, CollisionReportsContactsSeenFromEachSide) {
  GameObject& g = ground();
  g.setLayer(9);
  auto& groundHeard = g.addComponent<ContactRecorder>();
  GameObject& crate = box("Crate", {0, 3, 0});
  Body& b = body(crate, 2.0f);
  auto& crateHeard = crate.addComponent<ContactRecorder>();
  stepSeconds(1.5f);

  ASSERT_EQ(crateHeard.count("enter:Ground"), 1);
  EXPECT_EQ(crateHeard.events.front(), "enter:Ground");
  // The fall of 2.5 m takes about 0.7 s, which leaves around 39 of the 75 steps at rest; 20 is a
  // safe lower bound.
  EXPECT_GE(crateHeard.count("stay:Ground"), 20);  // it rests: the pair continues every step
  EXPECT_EQ(crateHeard.count("exit:"), 0);
  const Collision& first = crateHeard.collisions.front();
  EXPECT_EQ(first.collider, crate.getComponent<Collider>());
  EXPECT_EQ(first.otherCollider, g.getComponent<Collider>());
  EXPECT_EQ(first.body, &b);
  // The ground is a bare collider without a body, so there is no other body to report; handlers
  // have to expect null here.
  EXPECT_EQ(first.otherBody, nullptr);
  EXPECT_EQ(first.gameObject, &g);
  EXPECT_EQ(first.gameObject->layer(), 9);
  // The relative velocity is the other side's minus one's own: 0 − (−7) ≈ 7 m/s after falling 2.5
  // m. The ground's recorder sees the same number with the opposite sign.
  EXPECT_GT(first.relativeVelocity.y, 5.0f);  // the ground came at it from below at the speed it fell
  ASSERT_FALSE(first.contacts.empty());
  for (const ContactPoint& p : first.contacts) {
    expectNear(p.normal, {0, 1, 0}, 1e-3f, "pushes the crate up");
    EXPECT_EQ(p.thisCollider, crate.getComponent<Collider>());
    EXPECT_EQ(p.otherCollider, g.getComponent<Collider>());
    // Only the upper side is bounded, because a negative separation means the shapes overlap,
    // which is normal at impact.
    EXPECT_LT(p.separation, 0.01f);
    EXPECT_NEAR(p.point.y, 0.0f, 0.1f);  // at impact it may sink one step's fall into the ground
  }
  ASSERT_FALSE(groundHeard.collisions.empty());
  EXPECT_EQ(groundHeard.collisions.front().collider, g.getComponent<Collider>());
  expectNear(groundHeard.collisions.front().contacts.front().normal, {0, -1, 0}, 1e-3f, "pushes the ground down");
  EXPECT_LT(groundHeard.collisions.front().relativeVelocity.y, -5.0f);

  // Lifting the crate away by its transform ends the contact without any removal, so here the exit
  // comes from the steps that follow.
  b.transform().setPosition({0, 10, 0});
  steps(2);
  EXPECT_EQ(crateHeard.events.back(), "exit:Ground");
  EXPECT_EQ(groundHeard.events.back(), "exit:Crate");
  expectBalanced(crateHeard, "crate");
}

TEST_F(PhysicsEventsTest, ChildCollidersKeepTheirTagsAndBothObjectsHear) {
  GameObject& g = ground();
  g.setTag("Terrain");
  GameObject& heli = world_.createObject("Heli");
  heli.transform().setPosition({0, 2, 0});
  Body& b = body(heli, 5.0f);
  auto& heliHeard = heli.addComponent<ContactRecorder>();
  // The box is placed in world space before it is parented. The skids' underside is at 1.0 and the
  // cabin's at 1.25, so the skids land first and hold the cabin 0.25 m clear.
  GameObject& skids = box("Skids", {0, 1.1f, 0}, {2, 0.2f, 3});
  skids.setTag("Landing");
  skids.transform().setParent(&heli.transform());
  auto& skidsHeard = skids.addComponent<ContactRecorder>();
  GameObject& cabin = box("Cabin", {0, 2, 0}, {1.5f, 1.5f, 3});
  cabin.setTag("Body");
  cabin.transform().setParent(&heli.transform());
  auto& cabinHeard = cabin.addComponent<ContactRecorder>();
  skidsHeard.setEnabled(false);  // disabled behaviours still hear contacts while their object is active
  stepSeconds(1.0f);

  EXPECT_EQ(skids.getComponent<Collider>()->attachedBody(), &b);
  ASSERT_EQ(heliHeard.count("enter:Ground"), 1);
  // A contact on a child collider is delivered to the child's own object as well as to the object
  // holding the body, so both recorders hear the one landing.
  ASSERT_EQ(skidsHeard.count("enter:Ground"), 1);
  EXPECT_TRUE(cabinHeard.events.empty());  // the cabin never touched
  const ContactPoint& p = heliHeard.collisions.front().contacts.front();
  EXPECT_EQ(p.thisCollider->gameObject().tag(), "Landing");
  EXPECT_EQ(p.otherCollider->gameObject().tag(), "Terrain");
  EXPECT_EQ(heliHeard.collisions.front().body, &b);

  // Lower the cabin below the skids (moving a child collider moves its shape): it touches as a pair of its own.
  cabin.transform().setLocalPosition({0, -0.3f, 0});
  stepSeconds(0.5f);
  EXPECT_EQ(cabinHeard.count("enter:Ground"), 1);
  // The body's recorder also holds the skids' collisions, so the cabin's has to be searched for by
  // the tag of the collider that touched.
  const bool cabinSeen = std::any_of(heliHeard.collisions.begin(), heliHeard.collisions.end(), [](const Collision& c) {
    return c.contacts.front().thisCollider->gameObject().tag() == "Body";
  });
  EXPECT_TRUE(cabinSeen);
}

// Whatever way one side leaves, the other side gets its single exit during the call itself and not
// at the next step, and nothing trails after it.
TEST_F(PhysicsEventsTest, RemovingOneSideWhileTouchingSendsExitAtOnce) {
  enum class How { DisableCollider, DeactivateObject, DestroyObject, DisableBody };
  struct Row {
    const char* what;
    How how;
    bool trigger;
  };
  const Row rows[] = {
      {"collider disabled, trigger pair", How::DisableCollider, true},
      {"object deactivated, trigger pair", How::DeactivateObject, true},
      {"object destroyed, trigger pair", How::DestroyObject, true},
      {"collider disabled, collision pair", How::DisableCollider, false},
      {"object deactivated, collision pair", How::DeactivateObject, false},
      {"object destroyed, collision pair", How::DestroyObject, false},
      {"body disabled, collision pair", How::DisableBody, false},
  };
  for (const Row& row : rows) {
    world_.clear();
    GameObject& zone = box("Zone", {0, 0, 0}, {4, 1, 4});
    zone.getComponent<Collider>()->setTrigger(row.trigger);
    auto& zoneHeard = zone.addComponent<ContactRecorder>();
    // The zone's top is at 0.5 and the crate's underside at 0.49, so the pair touches at once,
    // whether as a trigger or as solids.
    GameObject& crate = box("Crate", {0, 0.99f, 0});
    // As solids the crate needs gravity to stay pressed on the zone; as a trigger pair it would
    // fall through, so gravity is off.
    body(crate).setUseGravity(!row.trigger);
    steps(3);
    const char* enter = row.trigger ? "tenter:" : "enter:";
    const char* exit = row.trigger ? "texit:" : "exit:";
    ASSERT_EQ(zoneHeard.count(enter), 1) << row.what;
    switch (row.how) {
      case How::DisableCollider: crate.getComponent<Collider>()->setEnabled(false); break;
      case How::DeactivateObject: crate.setActive(false); break;
      case How::DestroyObject:
        world_.destroy(&crate);
        // Destroying only marks the object. Processing the queue here carries it out without a
        // step, which lets the exit be checked before the next one, as in the other cases.
        world_.processDestroys();
        break;
      case How::DisableBody: crate.getComponent<Body>()->setEnabled(false); break;
    }
    EXPECT_EQ(zoneHeard.count(exit), 1) << row.what << ": before the next step";
    // The number of events is kept so that three further steps can show that no second exit, late
    // stay or new enter arrives.
    const std::size_t heard = zoneHeard.events.size();
    steps(3);
    EXPECT_EQ(zoneHeard.events.size(), heard) << row.what << ": nothing more";
  }
}

TEST_F(PhysicsEventsTest, ReenablingATriggerReportsEnterAgainForWhatIsInside) {
  GameObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4});
  Collider& trigger = *zone.getComponent<Collider>();
  trigger.setTrigger(true);
  auto& zoneHeard = zone.addComponent<ContactRecorder>();
  std::vector<ContactRecorder*> ballHeard;
  for (int i = 0; i < 2; ++i) {
    // The two balls overlap each other as well, but both are solid and kinematic, so that pair
    // stays silent and the recorders hear only the zone.
    GameObject& ball = sphere("Ball" + std::to_string(i), {0.5f * i, 0, 0}, 0.3f);
    body(ball).setKinematic(true);
    ballHeard.push_back(&ball.addComponent<ContactRecorder>());
  }
  steps(2);
  EXPECT_EQ(zoneHeard.count("tenter:"), 2);
  trigger.setEnabled(false);
  // The exit is heard straight after the collider is disabled, with no step in between.
  EXPECT_EQ(ballHeard[0]->count("texit:Zone"), 1);
  EXPECT_EQ(zoneHeard.count("texit:"), 2);  // its object is still active, so the zone hears the ends too
  trigger.setEnabled(true);
  steps(1);
  // Two is the total over the whole test: the first enter and the one after enabling. The balls
  // have not moved, so the pair must have been forgotten when the trigger went off.
  EXPECT_EQ(zoneHeard.count("tenter:Ball0"), 2);
  EXPECT_EQ(zoneHeard.count("tenter:Ball1"), 2);
  EXPECT_EQ(ballHeard[1]->count("tenter:Zone"), 2);
}

TEST_F(PhysicsEventsTest, PairsArriveInInstanceIdOrderLowerSideFirst) {
  std::vector<std::string> order;
  GameObject& zone = box("Zone", {0, 0, 0}, {6, 2, 2});
  zone.getComponent<Collider>()->setTrigger(true);
  auto& zoneHeard = zone.addComponent<ContactRecorder>();
  // Both kinds of handler append to one shared list, which records the order across objects that
  // the separate recorders cannot show.
  zoneHeard.onEvent = [&](const std::string& e, Collider& other) {
    order.push_back("Zone:" + e + ":" + other.gameObject().name());
  };
  for (const char* name : {"C", "A", "B"}) {  // creation order is C, A, B
    // From left to right the balls stand A, B, C, while they were created C, A, B. Sorting by
    // place or by name would thus give a different list from the expected one. They are 2 m apart
    // with a radius of 0.4, so they do not touch each other.
    GameObject& o = sphere(name, {name[0] == 'A' ? -2.0f : (name[0] == 'B' ? 0.0f : 2.0f), 0, 0}, 0.4f);
    body(o).setKinematic(true);
    // The name is captured by value because the loop variable is gone by the time the step calls
    // the handler; the list is captured by reference and has to outlive it.
    o.addComponent<ContactRecorder>().onEvent = [&, name](const std::string& e, Collider& other) {
      order.push_back(std::string(name) + ":" + e + ":" + other.gameObject().name());
    };
  }
  steps(1);
  // The zone was created first and has the lowest id, so it hears each pair before the ball does,
  // and the pairs follow the balls' creation order.
  const std::vector<std::string> expected = {"Zone:tenter:C", "C:tenter:Zone", "Zone:tenter:A",
                                             "A:tenter:Zone", "Zone:tenter:B", "B:tenter:Zone"};
  EXPECT_EQ(order, expected);
  world_.clear();  // the exits of the teardown still reach the handlers, which write to `order`
}

TEST_F(PhysicsEventsTest, HandlersMayDeactivateOrDestroyWhileCallbacksAreDelivered) {
  GameObject& zone = box("Zone", {0, 0, 0}, {6, 2, 2});
  zone.getComponent<Collider>()->setTrigger(true);
  auto& zoneHeard = zone.addComponent<ContactRecorder>();
  std::vector<GameObject*> balls;
  std::vector<ContactRecorder*> ballHeard;
  for (int i = 0; i < 3; ++i) {
    GameObject& o = sphere("Ball" + std::to_string(i), {-2.0f + 2.0f * i, 0, 0}, 0.4f);
    body(o).setKinematic(true);
    ballHeard.push_back(&o.addComponent<ContactRecorder>());
    balls.push_back(&o);
  }
  // On its first enter the zone switches the last ball off and destroys the middle one.
  zoneHeard.onEvent = [&](const std::string& e, Collider& other) {
    // The zone's pair with Ball0 comes first, as that ball has the lowest id of the three. The
    // handler thus acts while the enters of the other two are still waiting to be delivered.
    if (e != "tenter" || other.gameObject().name() != "Ball0") return;
    // Switching an object off takes effect at once: its waiting enter is dropped for both sides,
    // which is why the ball's own recorder stays empty too.
    balls[2]->setActive(false);
    world_.destroy(balls[1]);
  };
  // After these steps the middle ball is destroyed and its entries in both vectors point to
  // nothing; only entries 0 and 2 may be used from here on.
  steps(3);
  EXPECT_EQ(zoneHeard.count("tenter:Ball0"), 1);
  EXPECT_EQ(zoneHeard.count("tenter:Ball2"), 0);  // gone before its enter was due
  EXPECT_EQ(zoneHeard.count("tenter:Ball1"), 1);  // destruction waits for the end of the step
  EXPECT_EQ(zoneHeard.count("texit:Ball1"), 1);
  // The ball enters and is destroyed within the first step, so there is no later step in which the
  // pair could continue.
  EXPECT_EQ(zoneHeard.count("tstay:Ball1"), 0);
  // Of the three steps the first brings the enter and the other two a stay each.
  EXPECT_GE(zoneHeard.count("tstay:Ball0"), 2);
  EXPECT_EQ(ballHeard[0]->count("tenter:Zone"), 1);
  EXPECT_EQ(ballHeard[0]->count("texit:"), 0);
  EXPECT_TRUE(ballHeard[2]->events.empty());
  // Because the pair was dropped and not merely muted, switching the ball on again gives a fresh
  // enter in the next step.
  balls[2]->setActive(true);
  steps(1);
  EXPECT_EQ(zoneHeard.count("tenter:Ball2"), 1);
  zoneHeard.onEvent = nullptr;  // it refers to this test's locals
}

TEST_F(PhysicsEventsTest, LayersThatDoNotCollideNeitherTouchNorReport) {
  struct Row {
    bool collide;
  };
  for (const Row row : {Row{true}, Row{false}}) {
    world_.clear();
    // The crate and the ball are on layer 8, the ground and the zone on layer 9, so this one entry
    // governs both a solid pair and a trigger pair.
    settings().setLayersCollide(8, 9, row.collide);
    GameObject& g = ground();
    g.setLayer(9);
    auto& groundHeard = g.addComponent<ContactRecorder>();
    GameObject& zone = box("Zone", {5, 1, 0}, {2, 2, 2});
    zone.setLayer(9);
    zone.getComponent<Collider>()->setTrigger(true);
    auto& zoneHeard = zone.addComponent<ContactRecorder>();
    GameObject& crate = box("Crate", {0, 1, 0});
    crate.setLayer(8);
    body(crate);
    GameObject& ball = sphere("Ball", {5, 1, 0}, 0.3f);
    ball.setLayer(8);
    // The ball sits inside the zone from the first step and is kinematic, so it stays there;
    // silence in the second row can come only from the layers.
    body(ball).setKinematic(true);
    stepSeconds(1.0f);
    EXPECT_EQ(groundHeard.events.empty(), !row.collide);
    EXPECT_EQ(zoneHeard.events.empty(), !row.collide);
    if (row.collide) {
      EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    } else {
      // One second of free fall from y = 1 ends near −3.9, well below the −2 asked for, while a
      // crate that landed would stay at 0.5.
      EXPECT_LT(crate.transform().position().y, -2.0f);  // fell through the ground
    }
  }
}

TEST_F(PhysicsEventsTest, TheLayerMatrixAppliesToEachChildColliderOfABody) {
  // A body with two children: Feet on layer 8 touch the ground; Probe on layer 11, hanging lower, does not.
  settings().setLayersCollide(11, 9, false);
  GameObject& g = ground();
  g.setLayer(9);
  auto& groundHeard = g.addComponent<ContactRecorder>();
  GameObject& cart = world_.createObject("Cart");
  cart.transform().setPosition({0, 3, 0});
  // The cart has a body but no collider of its own; its shape is made up of the children, and each
  // of them is filtered by its own layer.
  Body& b = body(cart);
  GameObject& feet = box("Feet", {0, 3, 0}, {2, 0.5f, 2});
  feet.setLayer(8);
  feet.transform().setParent(&cart.transform());
  GameObject& probe = box("Probe", {0, 2, 0}, {0.3f, 1.0f, 0.3f});
  probe.setLayer(11);
  probe.transform().setParent(&cart.transform());
  stepSeconds(2.0f);
  // The feet are centred on the cart and 0.5 m high, so it rests at 0.25. The probe reaches 1.5 m
  // below the origin; if it collided, the cart would come to rest at about 1.5 instead.
  EXPECT_NEAR(b.position().y, 0.25f, 0.03f);  // resting on its feet, the probe sunk into the ground
  // At least one enter is asked for and not exactly one, since a small bounce on landing may break
  // the contact and start it again.
  EXPECT_GE(groundHeard.count("enter:Feet"), 1);
  EXPECT_EQ(groundHeard.count("enter:Probe"), 0);
}

}  // namespace
}  // namespace qm::test
