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

#include "engine/core/TypeRegistry.h"

namespace {

using Value = std::variant<bool, int, float, std::string, qm::Color, qm::Vec3, qm::Quat>;

struct Field {
  const char* name;
  void* address;
  Value value;  // the default
};

// Every plain field of the global state with its default, as the game defines them.
const std::vector<Field>& fields() {
  static const std::vector<Field> table = {
      // Device and screen metrics
      {"Tablette", &Config::Tablette, false},
      {"MiniTablette", &Config::MiniTablette, false},
      {"Mini", &Config::Mini, false},
      {"screenDPI", &Config::screenDPI, 1.0f},
      {"FictifWidth", &Config::FictifWidth, 800.0f},
      {"FictifHeight", &Config::FictifHeight, 480.0f},
      {"WidthRatio", &Config::WidthRatio, 1.0f},
      {"HeightRatio", &Config::HeightRatio, 1.0f},
      {"WidthRealRatio", &Config::WidthRealRatio, 1.0f},
      {"HeightRealRatio", &Config::HeightRealRatio, 480.0f},  // 480, not 1
      {"TwoPi", &Config::TwoPi, 6.2831855f},
      // Stored settings
      {"STARS", &Config::STARS, 0},
      {"CAR", &Config::CAR, 0},                                // start-up makes it 1 when nothing is stored
      {"COLORCAR", &Config::COLORCAR, qm::Color(0, 0, 0, 0)},  // alpha 0 too
      {"DistanceKM", &Config::DistanceKM, 0.0f},
      {"MaxSpeed", &Config::MaxSpeed, 0.0f},
      {"Quality", &Config::Quality, 0},
      {"PadMode", &Config::PadMode, 0},
      {"leftHand", &Config::leftHand, false},
      {"missionTutorial", &Config::missionTutorial, true},
      {"muteAll", &Config::muteAll, false},
      {"muteMusic", &Config::muteMusic, false},
      {"LOW_FPS", &Config::LOW_FPS, false},
      {"forceLOWFPS", &Config::forceLOWFPS, false},
      {"hasOptedIntoPersonalisedAds", &Config::hasOptedIntoPersonalisedAds, false},
      // Phase of play
      {"Step", &Config::Step, 0},
      {"LastStep", &Config::LastStep, 0},
      {"MissionStep", &Config::MissionStep, 0},
      {"showGUI", &Config::showGUI, false},
      {"showIntro", &Config::showIntro, true},
      {"isInitailzed", &Config::isInitailzed, false},
      {"missionsInit", &Config::missionsInit, false},
      {"toMenu", &Config::toMenu, false},
      {"refreshObjectQuality", &Config::refreshObjectQuality, false},
      {"refreshObjectQualityTime", &Config::refreshObjectQualityTime, 0.0f},
      {"ObjectDistance", &Config::ObjectDistance, 0.0f},
      {"SpeedAdjust", &Config::SpeedAdjust, 4.0f},
      {"ForcePositionCopter", &Config::ForcePositionCopter, qm::Vec3(0, 0, 0)},
      {"ForceRotationCopter", &Config::ForceRotationCopter, qm::Quat(0, 0, 0, 1)},
      // Mission result
      {"nbMission", &Config::nbMission, 0},
      {"winNbStar", &Config::winNbStar, 0},
      {"currentScore", &Config::currentScore, 0.0f},
      {"currentScore2", &Config::currentScore2, 0.0f},
      {"currentScore3", &Config::currentScore3, 0.0f},
      {"winScore", &Config::winScore, std::string()},
      // Advertising pacing
      {"menHangar", &Config::menHangar, 1},
      {"failedLevelInt", &Config::failedLevelInt, false},
      {"nbMissionRefuel", &Config::nbMissionRefuel, 0},
      {"PubProvider", &Config::PubProvider, 0},
      {"PubHz", &Config::PubHz, 1},
      {"StatOnce", &Config::StatOnce, false},
      // Development switches
      {"DEBUG", &Config::DEBUG, false},
      {"debugint", &Config::debugint, 1.0f},
      {"BundleID", &Config::BundleID, std::string("com.tarnwick.Ostrevane")},
      {"ID", &Config::ID, std::string("brindlefarm")},
      {"GameName", &Config::GameName, std::string("Quenmarsh")},
      // Carried along, unread
      {"UNLOCKLASTLEVEL", &Config::UNLOCKLASTLEVEL, false},
      {"constLowFps1", &Config::constLowFps1, 30},
      {"constLowFps2", &Config::constLowFps2, 20},
      {"PauseBecauseInterstitial", &Config::PauseBecauseInterstitial, false},
      {"comeFromOpengl", &Config::comeFromOpengl, false},
      {"nbMissionMenu", &Config::nbMissionMenu, 0},
      {"nbMissionJouer", &Config::nbMissionJouer, 0},
      {"SelectPage", &Config::SelectPage, 0},
      {"StoneDistance", &Config::StoneDistance, 0.0f},
      {"StoneBillboard", &Config::StoneBillboard, 0.0f},
      {"Pad", &Config::Pad, 1},
      {"LOWMENU_FPS", &Config::LOWMENU_FPS, false},
      {"VERY_LOW_FPS", &Config::VERY_LOW_FPS, false},
      {"CloseWhenAwake", &Config::CloseWhenAwake, false},
      {"isCockpit", &Config::isCockpit, 0},
      {"AudioTime", &Config::AudioTime, 0.0f},
      {"slowMotionSpeed", &Config::slowMotionSpeed, 0.2f},
      {"completeMap1", &Config::completeMap1, 0},
      {"completeMap2", &Config::completeMap2, 0},
  };
  return table;
}

std::string describe(const Value& v) {
  std::ostringstream s;
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, qm::Color>)
          s << "(" << x.r << ", " << x.g << ", " << x.b << ", " << x.a << ")";
        else if constexpr (std::is_same_v<T, qm::Vec3>)
          s << "(" << x.x << ", " << x.y << ", " << x.z << ")";
        else if constexpr (std::is_same_v<T, qm::Quat>)
          s << "(" << x.x << ", " << x.y << ", " << x.z << ", " << x.w << ")";
        else if constexpr (std::is_same_v<T, std::string>)
          s << '"' << x << '"';
        else
          s << x;
      },
      v);
  return s.str();
}

// The field's current value, read with the type of its default.
Value current(const Field& f) {
  return std::visit([&](const auto& d) -> Value { return *static_cast<const std::decay_t<decltype(d)>*>(f.address); },
                    f.value);
}

// One line per field that is not at its default; empty when all are.
std::string mismatches() {
  std::ostringstream out;
  for (const Field& f : fields())
    if (!(current(f) == f.value))
      out << f.name << " is " << describe(current(f)) << ", expected " << describe(f.value) << "\n";
  if (!Config::AllMissions.empty()) out << "AllMissions is not empty\n";
  if (Config::guiskin != nullptr) out << "guiskin is set\n";
  if (Config::myToast != nullptr) out << "myToast is set\n";
  const OneMission& m = Config::currentMISSION;
  if (m.Id != 1 || m.Type != 0 || m.HasSB || m.TypeSB != 0 || m.star3 != 0 || m.star2 != 0 || m.opt1 != 0 ||
      m.opt2 != 0 || m.opt3 != 0 || m.starsigne3 != "<=" || m.starsigne2 != "<=" || !m.starmsg.empty() ||
      !m.strType.empty() || !m.line1.empty())
    out << "currentMISSION is not a default mission record\n";
  return out.str();
}

// What the process starts with, checked in a fresh copy of the test program so that whatever ran before in this
// process cannot hide or fake a wrong initial value.
TEST(ConfigDefaults, TheProcessStartsWithTheDefaults) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string wrong = mismatches();
        std::fputs(wrong.c_str(), stderr);
        std::exit(wrong.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(ConfigDefaults, ResetPutsEveryFieldBack) {
  for (const Field& f : fields()) {
    std::visit(
        [&](const auto& d) {
          using T = std::decay_t<decltype(d)>;
          T& v = *static_cast<T*>(f.address);
          if constexpr (std::is_same_v<T, bool>)
            v = !d;
          else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>)
            v = d + 77;
          else if constexpr (std::is_same_v<T, std::string>)
            v = "changed";
          else if constexpr (std::is_same_v<T, qm::Color>)
            v = {0.1f, 0.2f, 0.3f, 0.4f};
          else if constexpr (std::is_same_v<T, qm::Vec3>)
            v = {1, 2, 3};
          else
            v = qm::Quat::euler(10, 20, 30);
        },
        f.value);
    ASSERT_FALSE(current(f) == f.value) << f.name;
  }
  int skin = 0, toast = 0;
  Config::guiskin = reinterpret_cast<qm::GuiSkin*>(&skin);
  Config::myToast = reinterpret_cast<Toast*>(&toast);
  Config::AllMissions.resize(3);
  Config::currentMISSION.Id = 12;
  Config::currentMISSION.starsigne3 = "=";

  Config::resetToDefaults();
  EXPECT_EQ(mismatches(), "");
}

TEST(ConfigRecord, ListsEveryPlainFieldByItsOwnName) {
  const qm::StaticRecordInfo* record = qm::TypeRegistry::instance().findStaticRecord("config");
  ASSERT_NE(record, nullptr);
  std::map<std::string, std::pair<const qm::FieldType*, void*>> byName;
  for (const auto& [name, entry] : record->fields) EXPECT_TRUE(byName.emplace(name, entry).second) << "twice: " << name;
  EXPECT_EQ(record->fields.size(), fields().size());

  const qm::FieldKind kinds[] = {qm::FieldKind::Bool,  qm::FieldKind::Int,  qm::FieldKind::Float, qm::FieldKind::String,
                                 qm::FieldKind::Color, qm::FieldKind::Vec3, qm::FieldKind::Quat};
  for (const Field& f : fields()) {
    SCOPED_TRACE(f.name);
    auto it = byName.find(f.name);
    ASSERT_NE(it, byName.end()) << "missing from the record";
    EXPECT_EQ(it->second.second, f.address) << "registered under this name with another member";
    EXPECT_EQ(it->second.first->kind, kinds[f.value.index()]);
  }
}

TEST(ConfigConstants, HaveTheirFixedNumbers) {
  struct Constant {
    const char* name;
    int value, expected;
  };
#define QM_CONSTANT(name, expected) \
  { #name, Config::name, expected }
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
      // second-button kinds
      QM_CONSTANT(typeSBNone, 0),
      QM_CONSTANT(typeSBCanadair, 1),
  };
#undef QM_CONSTANT
  for (const Constant& c : constants) EXPECT_EQ(c.value, c.expected) << c.name;
}

}  // namespace
