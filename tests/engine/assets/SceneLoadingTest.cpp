// Scene and template files: building, references, template instances, errors, scene changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldJson.h"
#include "engine/core/DataErrors.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "support/TempDir.h"

namespace qm {
namespace {

// Loads JSON scenes and templates through a World whose scene source is an AssetDatabase over a
// temporary folder. Each test writes its own files, loads them by name, then checks the built
// objects, the error text, or what is left after a refusal. Probe and Seeker are registered as
// component types so that the JSON can create them and fill their fields. Probe appends its
// lifecycle calls to gOrder, a global that the fixture clears before every test, while Seeker
// records what a lookup sees at the moment it wakes.
std::vector<std::string> gOrder;

class Probe : public Behaviour {
 public:
  int count = 1;
  // The override test relies on this default: a template instance without a "set" entry must still
  // read 0.
  float speed = 0.0f;
  std::string label;
  Vec3 offset;
  Quat turn;
  Color tint;
  std::vector<float> table;
  Ref<GameObject> target;
  Ref<Probe> partner;
  std::vector<Ref<GameObject>> targets;
  SoundAddress sound;

 protected:
  // Records the object's name with the call, so the order across several objects can be compared
  // and not just the number of calls.
  void awake() override { gOrder.push_back(gameObject().name() + ":awake"); }
  void start() override { gOrder.push_back(gameObject().name() + ":start"); }
};

}  // namespace
// The strings are the keys a component entry may use in JSON. A key that is not listed here is an
// error, as the "cont" case below shows, so a new Probe field needs a line here before a scene can
// set it.
QM_COMPONENT(Probe, Behaviour) {
  type.field("count", &Probe::count);
  type.field("speed", &Probe::speed);
  type.field("label", &Probe::label);
  type.field("offset", &Probe::offset);
  type.field("turn", &Probe::turn);
  type.field("tint", &Probe::tint);
  type.field("table", &Probe::table);
  type.field("target", &Probe::target);
  type.field("partner", &Probe::partner);
  type.field("targets", &Probe::targets);
  type.field("sound", &Probe::sound);
}
namespace {

// Looks an object up by name or path when it wakes, as game code does "at creation".
class Seeker : public Behaviour {
 public:
  std::string lookFor;
  bool found = false;
  bool foundProbe = false;  ///< the object found carries a Probe (its awake may not have run)

 protected:
  void awake() override {
    // The plain lookup skips inactive objects, which is why the row with a target authored
    // inactive expects false.
    GameObject* o = world().find(lookFor);
    found = o != nullptr;
    // The null check comes first, so a failed lookup gives false instead of calling through a null
    // pointer.
    foundProbe = o && o->getComponent<Probe>();
  }
};

}  // namespace
QM_COMPONENT(Seeker, Behaviour) { type.field("lookFor", &Seeker::lookFor); }
namespace {

// Member order matters: members are destroyed in reverse, so the world goes first, then the
// database it points to, then the folder the files live in.
class SceneLoadingTest : public testing::Test {
 protected:
  void SetUp() override {
    gOrder.clear();
    db = std::make_unique<AssetDatabase>(dir.str());
    // The world gets a plain pointer and the fixture keeps ownership, so db must not be replaced
    // while the world may still load through it.
    world.setSceneSource(db.get());
  }
  test::TempDir dir;
  std::unique_ptr<AssetDatabase> db;
  World world;
};

TEST_F(SceneLoadingTest, BuildsObjectsFieldsAndReferencesAndAwakesAllBeforeAnyStart) {
  // A refers to B and B/Child, which come later in the file, and to itself in "targets". These
  // references can only resolve once the objects of the whole scene exist.
  dir.write("scenes/Main.json", R"({
    "objects": [
      {"name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0], "layer": 8,
       "components": [{"type": "Probe", "count": 4, "speed": 2.5, "label": "hi", "offset": [0, 1, 0],
                       "tint": "#FF000080", "table": [1, 2, 3], "target": "B/Child", "partner": "B",
                       "targets": ["B", "A"], "sound": "rotor_loop"}],
       "children": [{"name": "Inner", "active": false}]},
      {"name": "B", "components": [{"type": "Probe"}],
       "children": [{"name": "Child"}]}
    ]})");
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("main", &error)) << error;  // names ignore case
  // The scene was asked for as "main", yet the name reported is spelled as in the file name.
  EXPECT_EQ(world.sceneName(), "Main");
  GameObject* a = world.find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->layer(), 8);
  EXPECT_NEAR(a->transform().eulerAngles().y, 90.0f, 1e-3f);
  auto* p = a->getComponent<Probe>();
  EXPECT_EQ(p->count, 4);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hi");
  // The last hex pair is alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(p->table, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(p->target.get(), world.find("B/Child"));
  // The JSON names only the object "B"; because the field is a Ref<Probe>, it resolves to the
  // Probe on that object.
  EXPECT_EQ(p->partner.get(), world.find("B")->getComponent<Probe>());
  ASSERT_EQ(p->targets.size(), 2u);
  EXPECT_EQ(p->targets[1].get(), a);
  EXPECT_EQ(p->sound, "rotor_loop");
  EXPECT_EQ(componentToJson(*p)["sound"], "rotor_loop") << "an address is dumped as its text";
  EXPECT_EQ(world.find("A/Inner"), nullptr) << "authored inactive";
  // Both awakes have run by the time loadSceneNow returns, while start waits for the first frame.
  EXPECT_EQ(gOrder, (std::vector<std::string>{"A:awake", "B:awake"}));
  world.frame(0.01f);
  EXPECT_EQ(gOrder, (std::vector<std::string>{"A:awake", "B:awake", "A:start", "B:start"}));
}

TEST_F(SceneLoadingTest, AwakeFindsEveryObjectOfTheSceneWhateverTheOrderOfTheFile) {
  dir.write("templates/Beacon.json", R"({"object": {"name": "Beacon", "components": [{"type": "Probe"}]}})");
  const std::string seeker = R"({"name": "Seeker", "components": [{"type": "Seeker", "lookFor": "LOOK"}]})";
  const std::string target = R"({"name": "Target", "components": [{"type": "Probe"}],
                                  "children": [{"name": "Inner", "components": [{"type": "Probe"}]}]})";
  const std::string hidden = R"({"name": "Target", "active": false, "components": [{"type": "Probe"}]})";
  const std::string beacon = R"({"template": "Beacon"})";
  struct Row {
    const char* what;
    std::string first, second;
    const char* lookFor;
    bool found;
  };
  const Row rows[] = {
      {"a root later in the file", seeker, target, "Target", true},
      {"a root earlier in the file", target, seeker, "Target", true},
      {"a child of a later root", seeker, target, "Target/Inner", true},
      {"a template instance later in the file", seeker, beacon, "Beacon", true},
      {"a later root authored inactive stays unseen", seeker, hidden, "Target", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::string scene = R"({"objects": [)" + r.first + ", " + r.second + "]}";
    // The search is case-sensitive, so it skips the key "lookFor" and hits the placeholder value,
    // which occurs once whichever object comes first.
    scene.replace(scene.find("LOOK"), 4, r.lookFor);
    // Every row rewrites the same file and loads it over the scene of the row before, so the check
    // depends on the new text being read each time.
    dir.write("scenes/Order.json", scene);
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("Order", &error)) << error;
    auto* s = world.findIncludingInactive("Seeker")->getComponent<Seeker>();
    EXPECT_EQ(s->found, r.found);
    // Each object that can be found here carries a Probe, so this equals found only if components
    // are attached before the first awake runs.
    EXPECT_EQ(s->foundProbe, r.found);
  }
}

TEST_F(SceneLoadingTest, BadFilesGiveOneClearErrorAndLeaveTheCurrentSceneAlone) {
  dir.write("scenes/Good.json", R"({"objects": [{"name": "Keep"}]})");
  // Gives the failures below something to preserve: one scene with a single object.
  ASSERT_TRUE(world.loadSceneNow("Good"));
  struct Case {
    const char* what;
    const char* text;
    const char* expected;  // part of the message
  };
  // Most expected texts start with the path to the offending value, with list positions counted
  // from 0, so /objects/0/components/0/type is the type of the first component of the first
  // object.
  const Case cases[] = {
      {"not JSON", "{\"objects\": [", "not valid JSON"},
      {"unknown type", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
       "/objects/0/components/0/type: unknown component type 'Nope'"},
      {"unknown field", R"({"objects": [{"components": [{"type": "Probe", "cont": 1}]}]})",
       "/objects/0/components/0/cont: 'Probe' has no field 'cont'"},
      {"wrong value type", R"({"objects": [{"components": [{"type": "Probe", "count": "four"}]}]})",
       "/objects/0/components/0/count: expected a whole number"},
      {"vector size", R"({"objects": [{"position": [1, 2]}]})", "/objects/0/position: expected [x, y, z]"},
      {"unknown key", R"({"objects": [{"nmae": "X"}]})", "/objects/0/nmae: unknown key"},
      {"dangling reference", R"({"objects": [{"components": [{"type": "Probe", "target": "Ghost"}]}]})",
       "/objects/0/components/0/target: no object 'Ghost'"},
      {"bad layer", R"({"objects": [{"layer": 40}]})", "/objects/0/layer"},
      {"address not a string", R"({"objects": [{"components": [{"type": "Probe", "sound": 3}]}]})",
       "/objects/0/components/0/sound: expected a sound address (a string)"},
      {"unknown tag", R"({"objects": [{"tag": "Nonsense"}]})", "unknown tag 'Nonsense'"},
  };
  for (const Case& c : cases) {
    dir.write("scenes/Bad.json", c.text);
    std::string error;
    EXPECT_FALSE(world.loadSceneNow("Bad", &error)) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("scenes/Bad.json"), std::string::npos) << "names the file: " << error;
    EXPECT_EQ(world.sceneName(), "Good") << c.what;
    EXPECT_NE(world.find("Keep"), nullptr) << c.what;
    // Counting objects also catches leftovers without a name, which a lookup by name would miss.
    // The one object is Keep.
    EXPECT_EQ(world.objects().size(), 1u) << c.what << ": nothing of the bad scene is left";
  }
}

TEST_F(SceneLoadingTest, NumbersOutOfRangeAndDeepNestingAreDataErrorsNamingTheFileAndPlace) {
  std::string deep = R"({"objects": [)";
  // The closing loop matches this one bracket for bracket, so the text is well-formed JSON and its
  // depth is the only reason to refuse it.
  for (int i = 0; i < 20000; ++i) deep += R"({"children": [)";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  deep += "]}";
  struct Case {
    const char* what;
    std::string text;
    const char* expected;  // part of the message
  };
  // The limits are met at different stages. 1e400 exceeds even a double, so the parser reports a
  // line and column. 1e39 fits a double but not a float (about 3.4e38), and 1e10 exceeds a 32-bit
  // int (2147483647), so those are reported by the path of the field.
  const Case cases[] = {
      {"huge number in a note", R"({"//": 1e400, "objects": []})",
       "line 1, column 8: the number 1e400 is out of range"},
      {"float field past a float", R"({"objects": [{"components": [{"type": "Probe", "speed": 1e39}]}]})",
       "/objects/0/components/0/speed: 1e+39 is out of range for a float"},
      {"position past a float", R"({"objects": [{"position": [1e39, 0, 0]}]})",
       "/objects/0/position/0: 1e+39 is out of range for a float"},
      {"list element past a float", R"({"objects": [{"components": [{"type": "Probe", "table": [1, -1e39]}]}]})",
       "/objects/0/components/0/table/1: -1e+39 is out of range"},
      {"int field past an int", R"({"objects": [{"components": [{"type": "Probe", "count": 1e10}]}]})",
       "/objects/0/components/0/count: 10000000000.0 is out of range: expected a whole number"},
      // 2^32 + 1 would truncate to layer 1.
      {"layer past 32 bits", R"({"objects": [{"layer": 4294967297}]})",
       "/objects/0/layer: expected a layer number 0..31"},
      {"children 20000 deep", deep, "line 1, column "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("scenes/Bad.json", c.text);
    // Without this, firstDataError could still return the error of an earlier case and the
    // comparison below would fail.
    clearDataErrors();
    std::string error;
    EXPECT_FALSE(world.loadSceneNow("Bad", &error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(error.rfind("scenes/Bad.json: ", 0), 0u) << "names the file first: " << error;
    EXPECT_EQ(firstDataError(), error) << "reported as a data error";
    EXPECT_TRUE(world.objects().empty());
  }
}

TEST_F(SceneLoadingTest, TemplatesNestedInsideEachOtherPastTheLimitAreRefused) {
  // T0 holds an instance of T1, which holds one of T2, ... each a template of its own.
  constexpr int kChain = 40;
  for (int i = 0; i < kChain; ++i) {
    const std::string name = "T" + std::to_string(i), next = "T" + std::to_string(i + 1);
    // The last template, T39, gets no children; otherwise it would name T40, which is never
    // written, and the chain would fail for a missing file instead of its depth.
    const std::string children = i + 1 < kChain ? R"(, "children": [{"template": ")" + next + R"("}])" : "";
    dir.write("templates/" + name + ".json", R"({"object": {"name": ")" + name + "\"" + children + "}}");
  }
  std::string error;
  clearDataErrors();
  EXPECT_EQ(world.loadTemplate("T0", &error), nullptr);
  EXPECT_NE(error.find("templates are nested inside each other deeper than 32"), std::string::npos) << error;
  EXPECT_TRUE(firstDataError().has_value());
  EXPECT_TRUE(world.objects().empty()) << "nothing half-built is left";
  // T30 to T39 are 10 templates, well under the limit, and they load in the same world after the
  // refusal.
  EXPECT_NE(world.loadTemplate("T30", &error), nullptr) << "a chain of 10 builds: " << error;
}

TEST_F(SceneLoadingTest, AMissingTemplateIsTheCallersToJudgeButABrokenOneIsADataError) {
  dir.write("templates/Broken.json", R"({"object": {"name": "B", "wings": 2}})");
  clearDataErrors();
  EXPECT_EQ(world.loadTemplate("Nowhere"), nullptr);
  // Has to be checked before Broken is loaded, since that call does record an error.
  EXPECT_FALSE(firstDataError().has_value()) << "the game may have another to fall back on";
  EXPECT_EQ(world.loadTemplate("Broken"), nullptr);
  EXPECT_EQ(firstDataError(), "templates/Broken.json: /object/wings: unknown key");
}

TEST_F(SceneLoadingTest, TemplateInstancesInScenesTakeOverrides) {
  // The reference is written with the template's own name, Tower/Top. An instance renamed North
  // must have it point to North/Top.
  dir.write("templates/Props/Tower.json", R"({"object": {"name": "Tower",
      "components": [{"type": "Probe", "count": 2, "target": "Tower/Top"}],
      "children": [{"name": "Top", "position": [0, 10, 0]}]}})");
  // The first instance overrides name, position and one field; the second only its position, so it
  // keeps the name Tower and the default speed.
  dir.write("scenes/Town.json", R"({"objects": [
      {"template": "Props/Tower", "name": "North", "position": [0, 0, 100], "set": {"Probe": {"speed": 3}}},
      {"template": "Props/Tower", "position": [0, 0, -100]}]})");
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("Town", &error)) << error;
  GameObject* north = world.find("North");
  ASSERT_NE(north, nullptr);
  auto* p = north->getComponent<Probe>();
  // The override sets speed alone, so the count from the template must survive beside it.
  EXPECT_EQ(p->count, 2);
  EXPECT_FLOAT_EQ(p->speed, 3.0f);
  EXPECT_EQ(p->target.get(), world.find("North/Top")) << "the template's own reference points into the instance";
  EXPECT_NEAR(world.find("North/Top")->transform().position().y, 10.0f, 1e-5f);
  GameObject* south = world.find("Tower");
  ASSERT_NE(south, nullptr);
  EXPECT_FLOAT_EQ(south->getComponent<Probe>()->speed, 0.0f);
}

TEST_F(SceneLoadingTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
  dir.write("scenes/One.json", R"({"objects": [{"name": "First"}, {"name": "Keeper"}]})");
  dir.write("scenes/Two.json", R"({"objects": [{"name": "Second"}]})");
  ASSERT_TRUE(world.loadSceneNow("One"));
  world.dontDestroyOnLoad(*world.find("Keeper"));
  // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
  // where a raw pointer would dangle.
  Ref<GameObject> first(world.find("First"));
  world.loadScene("TWO");
  EXPECT_TRUE(first) << "nothing changes before the frame ends";
  world.frame(0.01f);
  EXPECT_FALSE(first);
  EXPECT_EQ(world.sceneName(), "Two");
  EXPECT_NE(world.find("Second"), nullptr);
  EXPECT_NE(world.find("Keeper"), nullptr);
  world.loadScene("Nowhere");  // logged, nothing changes
  world.frame(0.01f);
  EXPECT_EQ(world.sceneName(), "Two");
}

TEST_F(SceneLoadingTest, BackgroundLoadWaitsForActivationAndCompletesOnTheGameThread) {
  dir.write("scenes/One.json", R"({"objects": [{"name": "First"}]})");
  dir.write("scenes/Two.json", R"({"objects": [{"name": "Second"}]})");
  ASSERT_TRUE(world.loadSceneNow("One"));
  auto op = world.loadSceneAsync("two");
  // Set before any frame runs, so the load cannot activate the new scene before the checks below.
  op->allowSceneActivation = false;
  bool called = false;
  op->completed = [&] { called = true; };
  for (int i = 0; i < 5; ++i) world.frame(0.01f);
  EXPECT_FALSE(op->isDone);
  // While activation is held back, progress stops at 0.9 and the old scene stays current, however
  // many of the five frames pass.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(world.sceneName(), "One");
  op->allowSceneActivation = true;
  world.frame(0.01f);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(called);
  EXPECT_EQ(world.sceneName(), "Two");
}

TEST_F(SceneLoadingTest, InstantiateAsyncDeliversTheNewObjectNextFrameOrNullForAMissingTemplate) {
  dir.write("templates/Heli/Heli1.json", R"({"object": {"name": "Heli1", "components": [{"type": "Probe"}]}})");
  GameObject* made = nullptr;
  bool missingCalled = false;
  // A non-null marker that is never dereferenced. If it started as null, the last check could not
  // tell a delivered null from a callback that left it alone.
  GameObject* missing = reinterpret_cast<GameObject*>(1);
  world.instantiateAsync("Heli/Heli1", [&](GameObject* o) { made = o; });
  world.instantiateAsync("Heli/Heli9", [&](GameObject* o) {
    missing = o;
    missingCalled = true;
  });
  // Neither request is delivered inside the call; the callbacks wait for the next frame.
  EXPECT_EQ(made, nullptr);
  world.frame(0.01f);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Heli1(Clone)");
  EXPECT_TRUE(made->activeInHierarchy());
  EXPECT_TRUE(missingCalled);
  EXPECT_EQ(missing, nullptr);
}

TEST_F(SceneLoadingTest, ATemplateThatContainsItselfIsRefusedNotRecursedInto) {
  // Loading A needs B, which needs A again. The expected message is the one for a cycle, not the
  // one for the nesting limit.
  dir.write("templates/A.json", R"({"object": {"name": "A", "children": [{"template": "B"}]}})");
  dir.write("templates/B.json", R"({"object": {"name": "B", "children": [{"template": "A"}]}})");
  std::string error;
  EXPECT_EQ(world.loadTemplate("A", &error), nullptr);
  EXPECT_NE(error.find("contains an instance of itself"), std::string::npos) << error;
  EXPECT_TRUE(world.objects().empty()) << "nothing half-built is left";
}

TEST_F(SceneLoadingTest, TemplatesAreNeverActiveOrFound) {
  dir.write("templates/T.json", R"({"object": {"name": "T", "components": [{"type": "Probe"}]}})");
  GameObject* t = world.loadTemplate("T");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isTemplate());
  EXPECT_FALSE(t->activeInHierarchy());
  EXPECT_EQ(world.find("T"), nullptr);
  // Running a frame gives start its chance too, so an empty gOrder rules out both lifecycle calls.
  world.frame(0.01f);
  EXPECT_TRUE(gOrder.empty()) << "a template gets no lifecycle";
  // A name that climbs out of the data folder has no path, which shows as an empty string, and
  // loading such a name gives null.
  EXPECT_EQ(db->pathOf("../etc/passwd"), "");
  EXPECT_EQ(world.loadTemplate("../../etc/passwd"), nullptr);
}

}  // namespace
}  // namespace qm
