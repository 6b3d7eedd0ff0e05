#pragma once
// The game's process-wide state: screen class and GUI scale ratios, the player's progress and settings as restored
// from the settings store, the phase of play (Step) and of the mission (MissionStep), the running mission's score
// slots, the mission catalogue, and the counters that pace advertising. Static members only; every part of the game
// reads and writes them directly, on the game thread. The values below are the defaults before start-up restores
// the stored settings; nothing resets them during a run (resetToDefaults is for tests). Each variable is declared
// once, in QM_CONFIG_FIELDS below; the reset and the state dump's "config" record are generated from that list.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/missions/OneMission.h"

namespace qm {
class GuiSkin;
}
class Toast;

// Every variable of the global state, written once: VALUE(type, name, default, what it is) for the plain values the
// state dump lists under "config", OBJECT(...) for the shared objects (the skin, the toast, the catalogue records)
// that it leaves out. Declaration, reset and dump are generated from this one list.
// clang-format off
#define QM_CONFIG_FIELDS(VALUE, OBJECT) \
  /* Device and screen metrics (set by start-up) */ \
  VALUE(bool, Tablette, false, "large tablet: long side >= 1280 px and > 5.5 inches") \
  VALUE(bool, MiniTablette, false, "small tablet: long side >= 1280 px and 4 to 5.5 inches") \
  VALUE(bool, Mini, false, "small screen: long side <= 699 px") \
  VALUE(float, screenDPI, 1.0f, "dots per inch") \
  VALUE(float, FictifWidth, 800.0f, "virtual GUI width") \
  VALUE(float, FictifHeight, 480.0f, "virtual GUI height") \
  VALUE(float, WidthRatio, 1.0f, "real long side / FictifWidth") \
  VALUE(float, HeightRatio, 1.0f, "real short side / FictifHeight") \
  VALUE(float, WidthRealRatio, 1.0f, "real long side / 800") \
  VALUE(float, HeightRealRatio, 480.0f, "real short side / 480 (480 until start-up sets it)") \
  OBJECT(qm::GuiSkin*, guiskin, nullptr, "the immediate-mode skin \"MainGui\", loaded by start-up") \
  VALUE(float, TwoPi, 6.2831855f, "2 pi, for the sine table and the flight turbulence") \
  OBJECT(Toast*, myToast, nullptr, "the one toast, registered by the toast itself") \
  /* Stored settings mirrored in memory (restored by start-up) */ \
  VALUE(int, STARS, 0, "stars owned (missions and balloons), key \"stars\"") \
  VALUE(int, CAR, 0, "chosen helicopter model, 1-based, key \"car\"") \
  VALUE(qm::Color, COLORCAR, (qm::Color{0, 0, 0, 0}), "paint colour, keys \"color-r/g/b\"") \
  VALUE(float, DistanceKM, 0.0f, "km flown in total, key \"distancekm\"") \
  VALUE(float, MaxSpeed, 0.0f, "top speed in flight-model units (shown times SpeedAdjust)") \
  VALUE(int, Quality, 0, "graphics quality: -1 fast, 0 normal, 1 high; key \"quality\"") \
  VALUE(int, PadMode, 0, "controls: 0 joystick, 1 two pads, 2 tilt; key \"pad\"") \
  VALUE(bool, leftHand, false, "left-handed option, key \"lefthand\"") \
  VALUE(bool, missionTutorial, true, "the tutorial is still to be played, key \"tutorial\"") \
  VALUE(bool, muteAll, false, "all sound paused, key \"muteall\"") \
  VALUE(bool, muteMusic, false, "key \"mutemusic\"") \
  VALUE(bool, LOW_FPS, false, "low-frame-rate mode, key \"lowfps\"") \
  VALUE(bool, forceLOWFPS, false, "key \"forcelowfps\"") \
  VALUE(bool, hasOptedIntoPersonalisedAds, false, "answer of the advertising-consent screen") \
  /* Phase of play */ \
  VALUE(int, Step, 0, "current phase, one of the step* constants") \
  VALUE(int, LastStep, 0, "phase to return to after a pause") \
  VALUE(int, MissionStep, 0, "mission phase, one of the mstep* constants") \
  VALUE(bool, showGUI, false, "the in-flight HUD is drawn") \
  VALUE(bool, showIntro, true, "play the intro camera flight on the first entry") \
  VALUE(bool, isInitailzed, false, "start-up has restored the settings in this process") \
  VALUE(bool, missionsInit, false, "the mission catalogue has been built") \
  VALUE(bool, toMenu, false, "on the way back to the main menu") \
  VALUE(bool, refreshObjectQuality, false, "true for one frame per quality refresh period") \
  VALUE(float, refreshObjectQualityTime, 0.0f, "s since the last refresh; 999 forces one") \
  VALUE(float, ObjectDistance, 0.0f, "distance beyond which decorations are hidden") \
  VALUE(float, SpeedAdjust, 4.0f, "flight-model speed to displayed speed") \
  VALUE(qm::Vec3, ForcePositionCopter, qm::Vec3{}, "where to put the helicopter after a won mission; zero: stay") \
  VALUE(qm::Quat, ForceRotationCopter, qm::Quat{}, "rotation applied with it; identity: keep") \
  /* Mission */ \
  OBJECT(std::vector<OneMission>, AllMissions, std::vector<OneMission>{}, "the mission catalogue, built once") \
  OBJECT(OneMission, currentMISSION, OneMission{}, "the mission being played or last played") \
  VALUE(int, nbMission, 0, "index of that mission") \
  VALUE(int, winNbStar, 0, "stars (0..3) of the mission just won") \
  VALUE(float, currentScore, 0.0f, "the mission's main counter") \
  VALUE(float, currentScore2, 0.0f, "second counter") \
  VALUE(float, currentScore3, 0.0f, "third counter") \
  VALUE(std::string, winScore, std::string{}, "score text of the win screen") \
  /* Advertising pacing */ \
  VALUE(int, menHangar, 1, "interstitial countdown of the menu") \
  VALUE(bool, failedLevelInt, false, "flips on each lost screen") \
  VALUE(int, nbMissionRefuel, 0, "refuel-screen counter") \
  VALUE(int, PubProvider, 0, "advertising provider, key \"pubprovider\"") \
  VALUE(int, PubHz, 1, "advertising frequency") \
  VALUE(bool, StatOnce, false, "the statistics request of this run has been sent") \
  /* Development switches */ \
  VALUE(bool, DEBUG, false, "extra diagnostic log lines") \
  VALUE(float, debugint, 1.0f, "value of the mission-debug screen") \
  VALUE(std::string, BundleID, "com.tarnwick.Ostrevane", "application identifier (store page)") \
  VALUE(std::string, ID, "brindlefarm", "product identifier") \
  VALUE(std::string, GameName, "Quenmarsh", "display name") \
  /* Kept in the record; nothing in the game reads these yet */ \
  VALUE(bool, UNLOCKLASTLEVEL, false, "") \
  VALUE(int, constLowFps1, 30, "") \
  VALUE(int, constLowFps2, 20, "") \
  VALUE(bool, PauseBecauseInterstitial, false, "cleared when the flying scene starts") \
  VALUE(bool, comeFromOpengl, false, "set when the flying scene starts") \
  VALUE(int, nbMissionMenu, 0, "") \
  VALUE(int, nbMissionJouer, 0, "") \
  VALUE(int, SelectPage, 0, "") \
  VALUE(float, StoneDistance, 0.0f, "") \
  VALUE(float, StoneBillboard, 0.0f, "") \
  VALUE(int, Pad, 1, "") \
  VALUE(bool, LOWMENU_FPS, false, "") \
  VALUE(bool, VERY_LOW_FPS, false, "") \
  VALUE(bool, CloseWhenAwake, false, "") \
  VALUE(int, isCockpit, 0, "") \
  VALUE(float, AudioTime, 0.0f, "s; music position kept by the garage when a flight starts") \
  VALUE(float, slowMotionSpeed, 0.2f, "") \
  VALUE(int, completeMap1, 0, "") \
  VALUE(int, completeMap2, 0, "")
// clang-format on

class Config {
 public:
  Config() = delete;

  /// Puts every variable back to its default from the list above (tests start from a known state with it).
  static void resetToDefaults();

#define QM_CONFIG_DECLARE(type, name, value, what) static inline type name = value;
  QM_CONFIG_FIELDS(QM_CONFIG_DECLARE, QM_CONFIG_DECLARE)
#undef QM_CONFIG_DECLARE

  // --- Touch phases ---
  static constexpr int touchNone = 0;
  static constexpr int touchDown = 1;
  static constexpr int touchMove = 2;
  static constexpr int touchUpIn = 3;
  static constexpr int touchUpOut = 4;
  static constexpr int touchUp = 5;

  // --- Phases of play (values of Step) ---
  static constexpr int stepRotation = 0;           ///< flying scene started, controls appear a second later
  static constexpr int stepInGame = 1;             ///< flying: inputs reach the flight model
  static constexpr int stepFin = 2;                ///< end of a mission (treated like stepFinFailed)
  static constexpr int stepPause = 3;              ///< paused
  static constexpr int stepSlowMotion = 4;         ///< slow motion
  static constexpr int stepInGameButNotReady = 5;  ///< controls shown, first input switches to stepInGame
  static constexpr int stepFinFailed = 6;          ///< lost screen
  static constexpr int stepIntroCam = 7;           ///< intro camera flight
  static constexpr int stepLoadingMission = 8;     ///< mission loading screen
  static constexpr int stepWinMission = 9;         ///< win screen
  static constexpr int stepRefuel = 10;            ///< refuel loading screen

  // --- Mission phases (values of MissionStep) ---
  static constexpr int mstepNone = 0;
  static constexpr int mstepLoading = 1;
  static constexpr int mstepInGame = 2;
  static constexpr int mstepEnd = 3;
  /// Flying or ready on the ground: the flight controls reach the helicopter (stepInGame or stepInGameButNotReady).
  static bool controlsLive() { return Step == stepInGame || Step == stepInGameButNotReady; }

  // --- Mission types (OneMission::Type) ---
  static constexpr int typeFreeFlight = 0;
  static constexpr int typeParking = 2;
  static constexpr int typeCheckpoint = 5;
  static constexpr int typeFollowMe = 8;
  static constexpr int typeBirds = 19;
  static constexpr int typeParcours = 22;
  static constexpr int typeRace = 24;
  static constexpr int typeNoEscape = 25;
  static constexpr int typeDemolition = 26;
  static constexpr int typePedestrian = 27;
  static constexpr int typeSurvive = 28;
  static constexpr int typeDodge = 29;
  static constexpr int typeDemolitionCount = 30;
  static constexpr int typeRescue = 31;
  static constexpr int typeRadar = 32;
  static constexpr int typeTutorial = 33;
  static constexpr int typeRescueHeli = 34;
  static constexpr int typeCanadair = 35;
  static constexpr int typeTruck = 36;
  static constexpr int typeWreck = 37;
  static constexpr int typeTempest = 38;
  static constexpr int typeDockerBoat = 39;
  static constexpr int typeNoEscapeRocket = 40;
  static constexpr int typeNoEscapeMagnet = 41;
  static constexpr int typeSpotlightFind = 42;
  static constexpr int typeEscortShip = 43;
  static constexpr int typeDestroyTarget = 44;
  static constexpr int typeFlyingCow = 45;    ///< the flying cow, a mission played by its name (no catalogue record)
  static constexpr int typeRobberChase = 46;  ///< the robber chase (ChaseMission), played by its name

  // --- Second-button kinds (OneMission::TypeSB) ---
  static constexpr int typeSBNone = 0;
  static constexpr int typeSBCanadair = 1;
};
