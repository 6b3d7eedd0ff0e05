// Lookups by type (kept per registered type, in creation order), partners found once by name (typed, or through an
// interface), and the frame hooks a behaviour opts into by overriding them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PartnerRef.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "support/LogLines.h"

namespace qm {
namespace {

// Builds small worlds and checks three ways the engine picks components: by type, by object name
// and by the frame hooks they override. Vehicle has Car and Truck below it and Taxi below Car, so
// a lookup for a base must also turn up what derives from it. Hooks write to one global call list,
// which take() hands over and empties, and reports of missing partners are counted in the log; the
// fixture clears both before each test. Creation order of the objects decides the order of lookups
// and hook calls alike.
std::vector<std::string> gCalls;

// Derives from Component directly, so it has no frame hooks to opt into.
class Marker : public Component {};

// Overrides no hook: lookups find it, but a frame does not call it.
class Vehicle : public Behaviour {};

class Car : public Vehicle {
 protected:
  void update() override { gCalls.push_back(gameObject().name() + ":update"); }
};

// Not registered: still found as the Vehicle it is.
class Truck : public Vehicle {};

// Inherits Car's update and adds nothing.
class Taxi : public Car {};

class Driver : public Behaviour {
 public:
  GameObject* spawnInUpdate = nullptr;  // this object gets a Car during our update
  GameObject* destroyInUpdate = nullptr;

 protected:
  void update() override {
    gCalls.push_back(gameObject().name() + ":update");
    if (spawnInUpdate) spawnInUpdate->addComponent<Car>();
    // The target is marked here and removed at the end of the phase, so it still gets its own
    // update if that comes later in the same phase.
    if (destroyInUpdate) world().destroy(destroyInUpdate);
    // Both requests are used once; kept, they would add another car and destroy again on the next
    // frame.
    spawnInUpdate = destroyInUpdate = nullptr;
  }
  void lateUpdate() override { gCalls.push_back(gameObject().name() + ":late"); }
};

class Painter : public Behaviour {
 protected:
  void start() override { gCalls.push_back(gameObject().name() + ":start"); }
  void lateUpdate() override { gCalls.push_back(gameObject().name() + ":late"); }
  // Empty on purpose of the lookup: overriding it is enough to be counted as having the hook,
  // whatever the body does.
  void onGui() override {}
};

// Nothing can derive from a final class, so hookMaskOf cannot find out what it overrides and has
// to assume every hook.
class Everything final : public Behaviour {};

// An interface of a higher layer, implemented by a component.
class MissionEvents {
 public:
  virtual ~MissionEvents() = default;
  virtual void crashed() = 0;
};

// The two bases know nothing of each other, so reaching the interface from a component pointer
// takes a cast across at run time.
class Missions : public Behaviour, public MissionEvents {
 public:
  int crashes = 0;
  void crashed() override { ++crashes; }
};

// Counts the behaviours prepared for onGui.
class GuiCounter : public System {
 public:
  const char* name() const override { return "gui counter"; }
  // Called once for each behaviour about to get onGui, so the list shows both which ones were
  // chosen and in what order.
  void beforeBehaviourGui(World&, Behaviour& b) override { seen.push_back(b.gameObject().name()); }
  std::vector<std::string> seen;
};

}  // namespace
// Each registration names the direct base, which is how a Taxi counts as a Car and as a Vehicle.
// Truck and Everything have no entry here, and the lookups must cope with that.
QM_COMPONENT(Marker, Component) {}
QM_COMPONENT(Vehicle, Behaviour) {}
QM_COMPONENT(Car, Vehicle) {}
QM_COMPONENT(Taxi, Car) {}
QM_COMPONENT(Driver, Behaviour) {}
QM_COMPONENT(Painter, Behaviour) {}
QM_COMPONENT(Missions, Behaviour) {}
namespace {

using test::logLinesWith;

class LookupTest : public testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    // The log is shared by the whole process, so lines from an earlier test would spoil the
    // counts.
    log::clear();
  }
  std::vector<std::string> take() {
    auto c = std::move(gCalls);
    gCalls.clear();
    return c;
  }
  World world;
};

// --- by type ---------------------------------------------------------------------------------------------------

TEST_F(LookupTest, ATypesComponentsComeInObjectCreationOrderDerivedAndUnregisteredOnesIncluded) {
  GameObject& a = world.createObject("A");
  GameObject& b = world.createObject("B");
  GameObject& c = world.createObject("C");
  Car& car = b.addComponent<Car>();
  Vehicle& vehicle = c.addComponent<Vehicle>();
  Truck& truck = a.addComponent<Truck>();  // added last, on the first object
  Taxi& taxi = a.addComponent<Taxi>();
  // Sorted by the object's creation first and by the order of adding within one object: truck and
  // taxi sit on A, the car on B, the plain vehicle on C. The order of the addComponent calls
  // across objects plays no part.
  EXPECT_EQ(world.findObjectsOfType<Vehicle>(), (std::vector<Vehicle*>{&truck, &taxi, &car, &vehicle}));
  EXPECT_EQ(world.findObjectOfType<Vehicle>(), &truck);
  EXPECT_EQ(world.findObjectsOfType<Car>(), (std::vector<Car*>{&taxi, &car}));
  EXPECT_EQ(world.findObjectsOfType<Truck>(), (std::vector<Truck*>{&truck})) << "an unregistered type is walked for";
  EXPECT_EQ(world.findObjectOfType<Marker>(), nullptr);
}

TEST_F(LookupTest, ByTypeSeesWhatIsLiveAndActiveAsAskedAtTheTimeOfAsking) {
  GameObject& a = world.createObject("A");
  Car& carA = a.addComponent<Car>();
  GameObject& b = world.createObject("B");
  Car& carB = b.addComponent<Car>();
  struct Row {
    const char* what;
    std::function<void()> change;
    // Both lists are in creation order, and the comparison checks the order too.
    std::vector<Car*> active, all;  // found without and with includeInactive
  };
  const Row rows[] = {
      {"both there", [] {}, {&carA, &carB}, {&carA, &carB}},
      {"a disabled component is still found", [&] { carA.setEnabled(false); }, {&carA, &carB}, {&carA, &carB}},
      {"an inactive object only when asked", [&] { a.setActive(false); }, {&carB}, {&carA, &carB}},
      {"active again", [&] { a.setActive(true); }, {&carA, &carB}, {&carA, &carB}},
      {"an object being destroyed stays until the end of the phase",
       [&] { world.destroy(&b); },
       {&carA, &carB},
       {&carA, &carB}},
      {"and is gone after it", [&] { world.processDestroys(); }, {&carA}, {&carA}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The rows share one world and build on each other, so their order matters: the last row
    // completes the destruction that the row before it asked for.
    r.change();
    EXPECT_EQ(world.findObjectsOfType<Car>(), r.active);
    EXPECT_EQ(world.findObjectsOfType<Car>(true), r.all);
  }
}

TEST_F(LookupTest, TemplatesAreNeverFoundTheirCopiesAre) {
  GameObject& made = world.createBuilding("Garage");
  made.addComponent<Car>();
  world.markTemplate(made);
  // Even a lookup that includes inactive objects must leave a template out.
  EXPECT_TRUE(world.findObjectsOfType<Car>(true).empty());
  GameObject& copy = world.instantiate(made);
  EXPECT_EQ(world.findObjectsOfType<Car>(), (std::vector<Car*>{copy.getComponent<Car>()}));
}

TEST_F(LookupTest, ByTypeAgreesWithAWalkOverEveryObjectThroughRandomChanges) {
  // Objects created, given components, deactivated, destroyed and copied in a random order: the per-type lists
  // must give what walking every object would.
  Random::seed(11);
  // Weak handles, since later steps destroy objects: the handle of a destroyed one gives null, and
  // the step then does nothing.
  std::vector<Ref<GameObject>> made;
  // The slow but plain answer to compare with. It visits objects in creation order and asks each
  // for its vehicles, without using the per-type lists.
  auto walk = [&](bool inactive) {
    std::vector<Vehicle*> out;
    for (GameObject* o : world.objects())
      if (o && o->isAlive() && (inactive || o->activeInHierarchy()))
        for (Vehicle* v : o->getComponents<Vehicle>()) out.push_back(v);
    return out;
  };
  for (int step = 0; step < 400; ++step) {
    // The upper bound is exclusive: this gives 0 to 5, one for each case, and the same holds for
    // the index below.
    const int action = Random::range(0, 6);
    GameObject* some = made.empty() ? nullptr : made[Random::range(0, static_cast<int>(made.size()))].get();
    switch (action) {
      case 0: made.emplace_back(&world.createObject("O" + std::to_string(step))); break;
      case 1:
        if (some) some->addComponent<Car>();
        break;
      case 2:
        if (some) some->addComponent<Truck>();
        break;
      case 3:
        if (some) some->setActive(!some->activeSelf());
        break;
      case 4:
        // Destroys either the whole object or its first Vehicle. The latter is null on an object
        // that has none, so destroy gets a null now and then. The cast gives both branches the
        // common type Object*.
        if (some) world.destroy(Random::range(0, 2) ? static_cast<Object*>(some) : some->getComponent<Vehicle>());
        break;
      case 5:
        // The copy joins the list, so it can be changed, destroyed and copied again in later
        // steps.
        if (some) made.emplace_back(&world.instantiate(*some));
        break;
    }
    world.processDestroys();  // the walk below cannot tell an object waiting for destruction
    // Stops at the first difference, because later steps build on the same world and would just
    // repeat it.
    ASSERT_EQ(world.findObjectsOfType<Vehicle>(), walk(false)) << "step " << step;
    ASSERT_EQ(world.findObjectsOfType<Vehicle>(true), walk(true)) << "step " << step;
  }
}

// --- partners by name ------------------------------------------------------------------------------------------

TEST_F(LookupTest, APartnerIsTheComponentOnTheFirstActiveObjectOfThatNameThatHasOne) {
  world.createObject("Missions");  // same name, no Missions component
  GameObject& real = world.createObject("Missions");
  Missions& m = real.addComponent<Missions>();
  GameObject& parent = world.createObject("Base");
  GameObject& pad = world.createObject("Pad");
  pad.transform().setParent(&parent.transform());
  Car& car = pad.addComponent<Car>();
  // The first object of that name lacks the component, so the search must go past it rather than
  // give up there.
  EXPECT_EQ(world.findComponent<Missions>("Missions"), &m);
  EXPECT_EQ(world.findComponent<Vehicle>("Base/Pad"), &car) << "by path, and as a base type";
  Ref<Missions> held = world.findComponent<Missions>("Missions");
  world.destroy(&real);
  world.processDestroys();
  EXPECT_FALSE(held) << "a held partner tests empty once destroyed";
  EXPECT_EQ(logLinesWith("partner"), 0) << "nothing was missing";
}

TEST_F(LookupTest, AMissingPartnerIsLoggedOnceSayingWhatIsMissingAnOptionalOneQuietly) {
  world.createObject("Hud");
  GameObject& off = world.createObject("Radar");
  off.addComponent<Missions>();
  // Radar has the component but is off, while Hud is active without it; the two must lead to
  // different messages.
  off.setActive(false);
  struct Row {
    const char* what;
    std::function<bool()> find;  // true when something was found
    // A part of the expected line is enough, as the count looks for lines containing it.
    const char* logged;          // "" for nothing
  };
  const Row rows[] = {
      {"no object of that name", [&] { return world.findComponent<Missions>("Map") != nullptr; },
       "partner 'Map' (Missions): no active object of that name"},
      {"the object lacks the component", [&] { return world.findComponent<Missions>("Hud") != nullptr; },
       "partner 'Hud': no active object of that name has a Missions"},
      {"an inactive object does not count", [&] { return world.findComponent<Missions>("Radar") != nullptr; },
       "partner 'Radar' (Missions): no active object of that name"},
      {"an unregistered type is named too", [&] { return world.findComponent<Truck>("Hud") != nullptr; },
       "has a qm::(anonymous namespace)::Truck"},
      {"an interface", [&] { return static_cast<bool>(world.findPartner<MissionEvents>("Hud")); },
       "has a qm::(anonymous namespace)::MissionEvents"},
      {"optional: quiet", [&] { return world.findOptionalComponent<Missions>("Compass") != nullptr; }, ""},
      {"optional interface: quiet", [&] { return static_cast<bool>(world.findOptionalPartner<MissionEvents>("Hud")); },
       ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // This empties the log but not what the world remembers having reported, so each row that
    // expects a line asks for a name and type that no earlier row used.
    log::clear();
    EXPECT_FALSE(r.find());
    // The second miss must add no line; the count of 1 below covers both calls.
    EXPECT_FALSE(r.find());  // asked again in the same scene
    // An empty string begins with its terminator, which is false here. Such a row then demands
    // that nothing at all was logged.
    if (*r.logged)
      EXPECT_EQ(logLinesWith(r.logged), 1);
    else
      EXPECT_TRUE(log::recent(200).empty());
  }
}

TEST_F(LookupTest, AnInterfacePartnerCallsTheComponentAndEmptiesWithIt) {
  GameObject& o = world.createObject("Missions");
  o.addComponent<Car>();  // the first component does not implement the interface
  Missions& m = o.addComponent<Missions>();
  PartnerRef<MissionEvents> events = world.findPartner<MissionEvents>("Missions");
  ASSERT_TRUE(events);
  // Called through the interface, it must reach the same component, which the counter shows.
  events->crashed();
  EXPECT_EQ(m.crashes, 1);
  EXPECT_EQ(events.component(), &m);
  EXPECT_FALSE(PartnerRef<MissionEvents>(o.getComponent<Car>())) << "a component without the interface";
  // Destroys the component alone. The object lives on, so the reference has to follow the
  // component and not its object.
  world.destroy(&m);
  world.processDestroys();
  EXPECT_FALSE(events);
  EXPECT_EQ(events.get(), nullptr);
}

// --- hooks -------------------------------------------------------------------------------------------------------

TEST_F(LookupTest, ATypeOptsIntoTheHooksItOrABaseOverrides) {
  struct Row {
    const char* what;
    // One bit for each hook, so a type with two hooks has both bits joined by "|".
    std::uint8_t mask, expected;
  };
  const Row rows[] = {
      {"a plain component", hookMaskOf<Marker>(), 0},
      {"a behaviour with no hook", hookMaskOf<Vehicle>(), 0},
      {"update only", hookMaskOf<Car>(), kHookUpdate},
      {"inherited from a base", hookMaskOf<Taxi>(), kHookUpdate},
      {"update and lateUpdate", hookMaskOf<Driver>(), kHookUpdate | kHookLateUpdate},
      {"lateUpdate and onGui", hookMaskOf<Painter>(), kHookLateUpdate | kHookOnGui},
      {"a final type cannot be probed: every hook", hookMaskOf<Everything>(), kAllHooks},
  };
  for (const Row& r : rows) EXPECT_EQ(r.mask, r.expected) << r.what;
  // The mask stored at registration is checked as well, found by the type's name.
  EXPECT_EQ(TypeRegistry::instance().find("Taxi")->hooks, kHookUpdate) << "the registration has the same";
}

TEST_F(LookupTest, EachHookRunsInCreationOrderOverTheBehavioursThatHaveItOnly) {
  auto& gui = world.addSystem(std::make_unique<GuiCounter>());
  world.createObject("X").addComponent<Driver>();
  world.createObject("Y").addComponent<Car>();
  world.createObject("Z").addComponent<Painter>();
  world.createObject("W").addComponent<Vehicle>();
  world.frame(0.01f);
  // Every update comes before the first lateUpdate. Z has no update and Y no lateUpdate, so each
  // is left out of that phase, and W appears in neither.
  EXPECT_EQ(take(), (std::vector<std::string>{"Z:start", "X:update", "Y:update", "X:late", "Z:late"}));
  EXPECT_EQ(gui.seen, (std::vector<std::string>{"Z"})) << "only a behaviour with onGui is prepared for it";
}

TEST_F(LookupTest, BehavioursMadeOrDestroyedDuringAPhaseKeepTheirOrderAndTiming) {
  GameObject& x = world.createObject("X");
  Driver& d = x.addComponent<Driver>();
  GameObject& y = world.createObject("Y");
  y.addComponent<Car>();
  GameObject& z = world.createObject("Z");
  // The first frame gets any start over with, so the next ones show the update phases alone.
  world.frame(0.01f);
  take();
  d.spawnInUpdate = &z;    // Z gets a car during X's update
  d.destroyInUpdate = &y;  // Y goes at the end of the update phase: it still updates in it
  world.frame(0.01f);
  // Z already has its car, but a behaviour added during a phase waits for the next frame, while Y
  // still updates although X has asked for its destruction.
  EXPECT_EQ(take(), (std::vector<std::string>{"X:update", "Y:update", "X:late"}));
  world.frame(0.01f);
  EXPECT_EQ(take(), (std::vector<std::string>{"X:update", "Z:update", "X:late"})) << "the new car from the next frame";
}

TEST_F(LookupTest, ACopyUpdatesLikeItsOriginal) {
  GameObject& made = world.createBuilding("Cab");
  made.addComponent<Taxi>();
  world.markTemplate(made);
  world.frame(0.01f);
  EXPECT_TRUE(take().empty()) << "a template never updates";
  // The copy is live at once and inherits Car's update through Taxi, so it updates in the very
  // next frame.
  world.instantiate(made);
  world.frame(0.01f);
  EXPECT_EQ(take(), (std::vector<std::string>{"Cab(Clone):update"}));
}

// --- the components of an object -----------------------------------------------------------------------------

TEST_F(LookupTest, WalkingAnObjectsComponentsSkipsDestroyedOnesAndThoseAddedOnTheWay) {
  GameObject& o = world.createObject("O");
  Car& car = o.addComponent<Car>();
  Marker& marker = o.addComponent<Marker>();
  Vehicle& v = o.addComponent<Vehicle>();
  // Taken out of the middle of the list, between the car and the vehicle, so the walk has a gap to
  // step over.
  world.destroy(&marker);
  world.processDestroys();
  std::vector<Component*> seen;
  for (Component* c : o.components()) {
    seen.push_back(c);
    // Done on the first step alone, while the walk still has entries to go. The walk must survive
    // the list moving in memory, and must not reach the new marker.
    if (seen.size() == 1) o.addComponent<Marker>();  // may grow the list under the walk
  }
  EXPECT_EQ(seen, (std::vector<Component*>{&car, &v}));
  int n = 0;
  for (Component* c : o.components()) n += c != nullptr;
  // The car, the vehicle and the marker added during the first walk; the destroyed marker is not
  // counted.
  EXPECT_EQ(n, 3);
}

}  // namespace
}  // namespace qm
