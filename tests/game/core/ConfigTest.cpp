/*
 * Checks the process-wide state held in Config: its starting values, its return to them on reset,
 * its listing in the type registry and the numbers behind its constants. The registry record pairs
 * each variable's name with a field type and an untyped address, which lets the reset test dump
 * and change variables without naming them. State the record leaves out, such as the skin and the
 * mission catalogue, is set and checked by hand. Since values left by one test are visible to the
 * next, tests that need a known start call resetToDefaults first.
 */
#include "game/core/Config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/FieldJson.h"
#include "engine/core/TypeRegistry.h"

namespace {

const qm::StaticRecordInfo& record() {
  const qm::StaticRecordInfo* r = qm::TypeRegistry::instance().findStaticRecord("config");
  EXPECT_NE(r, nullptr);
  return *r;
}

// Every plain variable of the global state as dump text, by name.
std::map<std::string, std::string> snapshot() {
  // Keyed by name, so two snapshots compare equal whatever order the record lists its fields in. A
  // name listed twice would overwrite its first entry here; the ConfigRecord test rules that out.
  std::map<std::string, std::string> out;
  for (const auto& [name, field] : record().fields) out[name] = qm::fieldToJson(field.second, *field.first).dump();
  return out;
}

// Gives the variable a value different from any default.
void perturb(const qm::FieldType& type, void* address) {
  // The address carries no type, so the cast in each case must match the kind exactly. Numbers and
  // strings change relative to their present value (an int of 0 becomes 77), while colours,
  // vectors and rotations get a fixed value.
  switch (type.kind) {
    case qm::FieldKind::Bool: *static_cast<bool*>(address) = !*static_cast<bool*>(address); break;
    case qm::FieldKind::Int: *static_cast<int*>(address) += 77; break;
    case qm::FieldKind::Float: *static_cast<float*>(address) += 77.5f; break;
    case qm::FieldKind::String: *static_cast<std::string*>(address) += "changed"; break;
    case qm::FieldKind::Color: *static_cast<qm::Color*>(address) = {0.1f, 0.2f, 0.3f, 0.4f}; break;
    case qm::FieldKind::Vec3: *static_cast<qm::Vec3*>(address) = {1, 2, 3}; break;
    case qm::FieldKind::Quat: *static_cast<qm::Quat*>(address) = qm::Quat::euler(10, 20, 30); break;
    // A new field kind must fail here, or its variables would stay unchanged and seem to survive
    // the reset check.
    default: ADD_FAILURE() << "a config variable of a kind the test does not know"; break;
  }
}

// The defaults the game's rules depend on; one line per wrong one.
std::string wrongDefaults() {
  struct Row {
    bool ok;
    const char* what;
  };
  // The conditions are evaluated while the array is built, so each call reads Config afresh.
  // Making the array static would freeze the answers of the first call.
  const Row rows[] = {
      {Config::HeightRealRatio == 480.0f, "HeightRealRatio is 480 until start-up sets it, not 1"},
      {Config::FictifWidth == 800.0f && Config::FictifHeight == 480.0f, "the virtual screen is 800 x 480"},
      {Config::CAR == 0, "no helicopter chosen until start-up reads the store"},
      {Config::COLORCAR == qm::Color(0, 0, 0, 0), "the paint colour is transparent black until restored"},
      {Config::missionTutorial && Config::showIntro, "a new player gets the tutorial and the intro flight"},
      {Config::Step == Config::stepRotation && Config::MissionStep == Config::mstepNone, "no phase yet"},
      {Config::SpeedAdjust == 4.0f, "displayed speed is four times the flight model's"},
      {Config::ForcePositionCopter == qm::Vec3::zero(), "no forced position after a win"},
      {Config::ForceRotationCopter == qm::Quat::identity(), "no forced rotation after a win"},
      {Config::menHangar == 1 && Config::PubHz == 1, "advertising pacing starts at one"},
      {Config::TwoPi == 6.2831855f, "the sine table's period"},
      {Config::currentMISSION.Id == 1 && Config::currentMISSION.starsigne3 == "<=", "a default mission record"},
      {Config::AllMissions.empty() && !Config::guiskin && !Config::myToast, "no catalogue, skin or toast"},
  };
  // The result is text rather than test failures because one caller runs in a child process and
  // has to turn it into an exit code. Empty means that every row held.
  std::string wrong;
  for (const Row& r : rows)
    if (!r.ok) wrong += std::string(r.what) + "\n";
  return wrong;
}

// Checked in a fresh copy of the test program, so that whatever ran before in this process cannot hide or fake a
// wrong initial value; and again after a reset.
TEST(ConfigDefaults, TheProcessStartsWithTheDefaultsTheRulesNeed) {
  // This style starts the test program again for the child, so static variables are initialised
  // anew; a plain fork would inherit whatever earlier tests had written. It must be set before
  // EXPECT_EXIT.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string wrong = wrongDefaults();
        std::fputs(wrong.c_str(), stderr);
        std::exit(wrong.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  // Back in the parent process, where earlier tests may have changed Config, only a reset makes
  // the same rows hold.
  Config::resetToDefaults();
  EXPECT_EQ(wrongDefaults(), "");
}

TEST(ConfigDefaults, ResetPutsEveryVariableBack) {
  Config::resetToDefaults();
  // Taken after a reset and before any change, so this is the reference for both comparisons
  // below.
  const auto defaults = snapshot();
  for (const auto& [name, field] : record().fields) {
    perturb(*field.first, field.second);
    // Proves that the change shows in the dump. Without this, a variable that perturb left as it
    // was would pass the final comparison even if reset ignored it.
    EXPECT_NE(qm::fieldToJson(field.second, *field.first).dump(), defaults.at(name)) << name;
  }
  // The two locals only lend non-null addresses to the pointers below; no real skin or toast is
  // needed to see them cleared.
  int skin = 0, toast = 0;
  Config::guiskin = reinterpret_cast<qm::GuiSkin*>(&skin);
  Config::myToast = reinterpret_cast<Toast*>(&toast);
  Config::AllMissions.resize(3);
  Config::currentMISSION.Id = 12;

  // Besides undoing the changes, this clears the two pointers before the locals they point to go
  // out of scope.
  Config::resetToDefaults();
  EXPECT_EQ(snapshot(), defaults);
  EXPECT_EQ(Config::guiskin, nullptr);
  EXPECT_EQ(Config::myToast, nullptr);
  EXPECT_TRUE(Config::AllMissions.empty());
  EXPECT_EQ(Config::currentMISSION.Id, 1);
}

TEST(ConfigRecord, ListsEachPlainVariableOnceByItsOwnName) {
  std::set<std::string> names;
  std::set<void*> addresses;
  for (const auto& [name, field] : record().fields) {
    EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
    // Distinct variables have distinct addresses, so a repeated one means that a variable was
    // registered under a second name.
    EXPECT_TRUE(addresses.insert(field.second).second) << "two names for one variable: " << name;
  }
  // A sample by name and address: the dump's names are the game's own.
  EXPECT_EQ(names.count("Step") + names.count("MissionStep") + names.count("STARS") + names.count("COLORCAR"), 4u);
  for (const auto& [name, field] : record().fields)
    if (name == "Step") {
      // A correct name could still be bound to the wrong variable. The count above has already
      // shown that "Step" is present, so this loop cannot pass by finding nothing.
      EXPECT_EQ(field.second, &Config::Step);
    }
  EXPECT_EQ(names.count("guiskin") + names.count("AllMissions"), 0u) << "shared objects stay out of the dump";
}

TEST(ConfigConstants, HaveTheirFixedNumbers) {
  struct Constant {
    const char* name;
    int value, expected;
  };
// Builds the label and the value from one token, so a failure message cannot name a different
// constant from the one compared.
#define QM_CONSTANT(name, expected) \
  { #name, Config::name, expected }
  // The numbers are written out instead of derived from order, so a constant inserted or moved in
  // Config shows up here.
  const Constant constants[] = {
      // touch phases
      QM_CONSTANT(touchNone, 0),
      QM_CONSTANT(touchDown, 1),
      QM_CONSTANT(touchMove, 2),
      QM_CONSTANT(touchUpIn, 3),
      QM_CONSTANT(touchUpOut, 4),
      QM_CONSTANT(touchUp, 5),
      // phases of play
      QM_CONSTANT(stepRotation, 0),
      QM_CONSTANT(stepInGame, 1),
      QM_CONSTANT(stepFin, 2),
      QM_CONSTANT(stepPause, 3),
      QM_CONSTANT(stepSlowMotion, 4),
      QM_CONSTANT(stepInGameButNotReady, 5),
      QM_CONSTANT(stepFinFailed, 6),
      QM_CONSTANT(stepIntroCam, 7),
      QM_CONSTANT(stepLoadingMission, 8),
      QM_CONSTANT(stepWinMission, 9),
      QM_CONSTANT(stepRefuel, 10),
      // mission phases
      QM_CONSTANT(mstepNone, 0),
      QM_CONSTANT(mstepLoading, 1),
      QM_CONSTANT(mstepInGame, 2),
      QM_CONSTANT(mstepEnd, 3),
      // mission types
      QM_CONSTANT(typeFreeFlight, 0),
      QM_CONSTANT(typeParking, 2),
      QM_CONSTANT(typeCheckpoint, 5),
      QM_CONSTANT(typeFollowMe, 8),
      QM_CONSTANT(typeBirds, 19),
      QM_CONSTANT(typeParcours, 22),
      QM_CONSTANT(typeRace, 24),
      QM_CONSTANT(typeNoEscape, 25),
      QM_CONSTANT(typeDemolition, 26),
      QM_CONSTANT(typePedestrian, 27),
      QM_CONSTANT(typeSurvive, 28),
      QM_CONSTANT(typeDodge, 29),
      QM_CONSTANT(typeDemolitionCount, 30),
      QM_CONSTANT(typeRescue, 31),
      QM_CONSTANT(typeRadar, 32),
      QM_CONSTANT(typeTutorial, 33),
      QM_CONSTANT(typeRescueHeli, 34),
      QM_CONSTANT(typeCanadair, 35),
      QM_CONSTANT(typeTruck, 36),
      QM_CONSTANT(typeWreck, 37),
      QM_CONSTANT(typeTempest, 38),
      QM_CONSTANT(typeDockerBoat, 39),
      QM_CONSTANT(typeNoEscapeRocket, 40),
      QM_CONSTANT(typeNoEscapeMagnet, 41),
      QM_CONSTANT(typeSpotlightFind, 42),
      QM_CONSTANT(typeEscortShip, 43),
      QM_CONSTANT(typeDestroyTarget, 44),
      QM_CONSTANT(typeFlyingCow, 45),
      // second-button kinds
      QM_CONSTANT(typeSBNone, 0),
      QM_CONSTANT(typeSBCanadair, 1),
  };
#undef QM_CONSTANT
  for (const Constant& c : constants) EXPECT_EQ(c.value, c.expected) << c.name;
}

}  // namespace
