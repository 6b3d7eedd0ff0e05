// Calls and fields by name (buttons, scripted send, messages, invoke): who answers, type-checked field access, and
// the warning when nothing answers, written once per object and name in a scene.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/NamedAccess.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace qm {
namespace {

// Exercises reaching components by name: sending operations, reading and writing registered
// fields, and the warnings left by a miss. Winch, PowerWinch and Hud append an
// object.type.operation line to gHeard as their operations run, so a test can check who ran and in
// what order. The registrations after the classes tie each name to a member; the fixture then
// builds one object, Heli, with a Winch and a Hud. gHeard and the log outlive a test, so both are
// emptied before each one.
std::vector<std::string> gHeard;

class Winch : public Behaviour {
 public:
  float MaxSpeed = 1.0f;
  int turns = 0;
  void ExtandRope(float metres) {
    gHeard.push_back(gameObject().name() + ".Winch.ExtandRope " + std::to_string(metres));
  }
  void Stop() { gHeard.push_back(gameObject().name() + ".Winch.Stop"); }
  // Throws before recording anything, so a failed Jam leaves no line in gHeard; Hud's Jam records
  // normally.
  void Jam() { throw std::runtime_error("rope jammed"); }
};

class PowerWinch : public Winch {
 public:
  float power = 5.0f;
};

class Hud : public Behaviour {
 public:
  float altitude = 0.0f;
  void Stop() { gHeard.push_back(gameObject().name() + ".Hud.Stop"); }
  void Jam() { gHeard.push_back(gameObject().name() + ".Hud.Jam"); }
};

}  // namespace
QM_COMPONENT(Winch, Behaviour) {
  type.field("MaxSpeed", &Winch::MaxSpeed);
  type.field("turns", &Winch::turns);
  type.op("ExtandRope", &Winch::ExtandRope);
  type.op("Stop", &Winch::Stop);
  type.op("Jam", &Winch::Jam);
}
// Registers just its own field. MaxSpeed, Stop and the rest are reached through Winch, named here
// as the base.
QM_COMPONENT(PowerWinch, Winch) { type.field("power", &PowerWinch::power); }
QM_COMPONENT(Hud, Behaviour) {
  type.field("altitude", &Hud::altitude);
  type.op("Stop", &Hud::Stop);
  type.op("Jam", &Hud::Jam);
}
namespace {

using test::logLinesWith;

class NamedAccessTest : public testing::Test {
 protected:
  void SetUp() override {
    gHeard.clear();
    log::clear();
    heli = &world.createObject("Heli");
    // Winch is added before Hud, and tests rely on that order: it is the order of the gHeard lines
    // and of the component list in the warnings.
    winch = &heli->addComponent<Winch>();
    hud = &heli->addComponent<Hud>();
  }
  World world;
  GameObject* heli = nullptr;
  Winch* winch = nullptr;
  Hud* hud = nullptr;
};

TEST_F(NamedAccessTest, SendReachesEveryComponentWithTheOperationCallFirstOnlyTheFirst) {
  EXPECT_EQ(named::send(*heli, "Stop"), 2);
  EXPECT_EQ(gHeard, (std::vector<std::string>{"Heli.Winch.Stop", "Heli.Hud.Stop"})) << "in component order";
  gHeard.clear();
  EXPECT_TRUE(named::callFirst(*heli, "Stop"));
  EXPECT_EQ(gHeard, (std::vector<std::string>{"Heli.Winch.Stop"}));
  gHeard.clear();
  EXPECT_TRUE(named::call(*winch, "ExtandRope", "2.5"));
  // The text "2.5" becomes the float 2.5, which std::to_string prints with six decimals.
  EXPECT_EQ(gHeard, (std::vector<std::string>{"Heli.Winch.ExtandRope 2.500000"})) << "the argument is parsed";
  EXPECT_TRUE(world.sendMessage(*heli, "Stop")) << "sendMessage is the same facility";
}

TEST_F(NamedAccessTest, NothingAnsweringWarnsWithTheObjectTheTypeAndTheName) {
  struct Row {
    const char* what;
    std::function<bool()> attempt;
    const char* warning;
  };
  // The rows share one world, and a miss is warned once per object and name in a scene, so each
  // row uses a name of its own; a reused one could be silenced by an earlier row.
  const Row rows[] = {
      {"an operation the component's type lacks", [&] { return named::call(*hud, "ExtandRope"); },
       "'Hud' on 'Heli' has no operation named 'ExtandRope'"},
      {"a message nobody on the object takes", [&] { return named::send(*heli, "Fly") > 0; },
       "message: 'Fly' to 'Heli' has no receiver (components: Winch, Hud)"},
      {"a field the type lacks", [&] { return named::write<float>(*winch, "altitude", 3.0f); },
       "field 'altitude': 'Winch' on 'Heli' has no such field"},
      {"a field of another type", [&] { return named::write<int>(*winch, "MaxSpeed", 3); },
       "field 'MaxSpeed' of 'Winch' on 'Heli' is a float, not int"},
      {"a field no component of the object has", [&] { return named::field<float>(*heli, "fuel") != nullptr; },
       "field 'fuel' (float): no component of 'Heli' has it (components: Winch, Hud)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_FALSE(r.attempt());
    EXPECT_EQ(logLinesWith(r.warning), 1);
  }
  EXPECT_TRUE(gHeard.empty());
  EXPECT_FLOAT_EQ(winch->MaxSpeed, 1.0f) << "a refused write changes nothing";
}

TEST_F(NamedAccessTest, FieldsAreReadAndWrittenByNameWithTheirTypeCheckedBasesIncluded) {
  EXPECT_TRUE(named::write<float>(*winch, "MaxSpeed", 4.0f));
  EXPECT_FLOAT_EQ(winch->MaxSpeed, 4.0f);
  // Starts at -1 so that the 0 checked below can only have come from the read.
  int turns = -1;
  EXPECT_TRUE(named::read<int>(*winch, "turns", turns));
  EXPECT_EQ(turns, 0);
  // On an object: the first component that has a field of that name and type.
  EXPECT_TRUE(named::write<float>(*heli, "altitude", 120.0f));
  // Winch comes first on Heli but has no altitude, so the search has to go on to Hud.
  EXPECT_FLOAT_EQ(hud->altitude, 120.0f);
  // A derived type sees its base's fields and operations.
  GameObject& crane = world.createObject("Crane");
  auto& power = crane.addComponent<PowerWinch>();
  EXPECT_TRUE(named::write<float>(power, "MaxSpeed", 2.0f));
  EXPECT_TRUE(named::write<float>(power, "power", 9.0f));
  EXPECT_FLOAT_EQ(power.MaxSpeed, 2.0f);
  EXPECT_FLOAT_EQ(power.power, 9.0f);
  EXPECT_TRUE(named::call(power, "Stop"));
  // SetUp emptied the log, so a single line from any access above would make this fail.
  EXPECT_EQ(log::recent(200).size(), 0u) << "nothing was warned";
}

TEST_F(NamedAccessTest, AMissIsWarnedOncePerObjectAndNameInAScene) {
  test::TempDir dir;
  dir.write("scenes/Next.json", R"({"objects": []})");
  AssetDatabase db(dir.str());
  world.setSceneSource(&db);
  // Heli must survive the scene load, because the same object is sent "Fly" again afterwards to
  // show that the load, not a new object, brings the warning back.
  world.dontDestroyOnLoad(*heli);
  GameObject& other = world.createObject("Other");
  other.addComponent<Hud>();
  for (int i = 0; i < 5; ++i) named::send(*heli, "Fly");  // a button pressed every frame
  EXPECT_EQ(logLinesWith("'Fly' to 'Heli'"), 1);
  named::send(other, "Fly");
  EXPECT_EQ(logLinesWith("'Fly' to 'Other'"), 1) << "another object is another line";
  named::send(*heli, "Land");
  EXPECT_EQ(logLinesWith("'Land' to 'Heli'"), 1) << "another name is another line";
  ASSERT_TRUE(world.loadSceneNow("Next"));
  named::send(*heli, "Fly");
  // The log is not cleared in between: one line from the five sends in the first scene plus one
  // from the next scene makes 2.
  EXPECT_EQ(logLinesWith("'Fly' to 'Heli'"), 2) << "warned again in the next scene";
}

TEST_F(NamedAccessTest, AnOperationThatThrowsIsLoggedAndTheOtherReceiversStillRun) {
  EXPECT_EQ(named::send(*heli, "Jam"), 2) << "the throwing one answered too";
  EXPECT_EQ(logLinesWith("'Jam' of 'Winch' on 'Heli' failed: rope jammed"), 1);
  // Winch is asked first and throws, so Hud's line shows that the exception did not end the send.
  EXPECT_EQ(gHeard, (std::vector<std::string>{"Heli.Hud.Jam"}));
}

TEST_F(NamedAccessTest, InvokeOfAnUnknownOperationWarnsOnceAndSchedulesNothing) {
  for (int i = 0; i < 3; ++i) winch->invoke("Reel", 0.5f);
  EXPECT_FALSE(winch->isInvoking());
  EXPECT_EQ(logLinesWith("invoke: 'Winch' on 'Heli' has no operation named 'Reel'"), 1);
  winch->invoke("Stop", 0.01f);
  // The call is due at 0.01 s and this one frame advances 0.02 s, so a registered name still runs
  // after the refused ones.
  world.frame(0.02f);
  EXPECT_EQ(gHeard, (std::vector<std::string>{"Heli.Winch.Stop"}));
}

}  // namespace
}  // namespace qm
