#pragma once
// The game's process-wide state: screen class and GUI scale ratios, the player's progress and settings as restored
// from the settings store, the phase of play (Step) and of the mission (MissionStep), the running mission's score
// slots, the mission catalogue, and the counters that pace advertising. Static members only; every part of the game
// reads and writes them directly, on the game thread. The values below are the defaults before start-up restores
// the stored settings; nothing resets them during a run (resetToDefaults is for tests).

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

class Config {
 public:
  Config() = delete;

  /// Puts every member back to the default listed here (tests start from a known state with it).
  static void resetToDefaults();

  // --- Device and screen metrics (set by start-up) ---
  static inline bool Tablette = false;           ///< large tablet: long side >= 1280 px and > 5.5 inches
  static inline bool MiniTablette = false;       ///< small tablet: long side >= 1280 px and 4 to 5.5 inches
  static inline bool Mini = false;               ///< small screen: long side <= 699 px
  static inline float screenDPI = 1.0f;          ///< dots per inch
  static inline float FictifWidth = 800.0f;      ///< virtual GUI width
  static inline float FictifHeight = 480.0f;     ///< virtual GUI height
  static inline float WidthRatio = 1.0f;         ///< real long side / FictifWidth
  static inline float HeightRatio = 1.0f;        ///< real short side / FictifHeight
  static inline float WidthRealRatio = 1.0f;     ///< real long side / 800
  static inline float HeightRealRatio = 480.0f;  ///< real short side / 480 (480 until start-up sets it)
  static inline qm::GuiSkin* guiskin = nullptr;  ///< the immediate-mode skin "MainGui", loaded by start-up
  static inline float TwoPi = 6.2831855f;        ///< 2 pi, for the sine table and the flight turbulence
  static inline Toast* myToast = nullptr;        ///< the one toast, registered by the toast itself

  // --- Stored settings mirrored in memory (restored by start-up) ---
  static inline int STARS = 0;                   ///< stars owned (missions and balloons), key "stars"
  static inline int CAR = 0;                     ///< chosen helicopter model, 1-based, key "car"
  static inline qm::Color COLORCAR{0, 0, 0, 0};  ///< paint colour, keys "color-r/g/b"
  static inline float DistanceKM = 0.0f;         ///< km flown in total, key "distancekm"
  static inline float MaxSpeed = 0.0f;           ///< top speed in flight-model units (shown times SpeedAdjust)
  static inline int Quality = 0;                 ///< graphics quality: -1 fast, 0 normal, 1 high; key "quality"
  static inline int PadMode = 0;                 ///< controls: 0 joystick, 1 two pads, 2 tilt; key "pad"
  static inline bool leftHand = false;           ///< left-handed option, key "lefthand"
  static inline bool missionTutorial = true;     ///< the tutorial is still to be played, key "tutorial"
  static inline bool muteAll = false;            ///< all sound paused, key "muteall"
  static inline bool muteMusic = false;          ///< key "mutemusic"
  static inline bool LOW_FPS = false;            ///< low-frame-rate mode, key "lowfps"
  static inline bool forceLOWFPS = false;        ///< key "forcelowfps"
  static inline bool hasOptedIntoPersonalisedAds = false;  ///< answer of the advertising-consent screen

  // --- Phase of play ---
  static inline int Step = 0;                           ///< current phase, one of the step* constants
  static inline int LastStep = 0;                       ///< phase to return to after a pause
  static inline int MissionStep = 0;                    ///< mission phase, one of the mstep* constants
  static inline bool showGUI = false;                   ///< the in-flight HUD is drawn
  static inline bool showIntro = true;                  ///< play the intro camera flight on the first entry
  static inline bool isInitailzed = false;              ///< start-up has restored the settings in this process
  static inline bool missionsInit = false;              ///< the mission catalogue has been built
  static inline bool toMenu = false;                    ///< on the way back to the main menu
  static inline bool refreshObjectQuality = false;      ///< true for one frame per quality refresh period
  static inline float refreshObjectQualityTime = 0.0f;  ///< s since the last refresh; 999 forces one
  static inline float ObjectDistance = 0.0f;            ///< distance beyond which decorations are hidden
  static inline float SpeedAdjust = 4.0f;               ///< flight-model speed to displayed speed
  static inline qm::Vec3 ForcePositionCopter{};         ///< where to put the helicopter after a won mission; zero: stay
  static inline qm::Quat ForceRotationCopter{};         ///< rotation applied with it; identity: keep

  // --- Mission ---
  static inline std::vector<OneMission> AllMissions;  ///< the mission catalogue, built once
  static inline OneMission currentMISSION;            ///< the mission being played or last played
  static inline int nbMission = 0;                    ///< index of that mission
  static inline int winNbStar = 0;                    ///< stars (0..3) of the mission just won
  static inline float currentScore = 0.0f;            ///< the mission's main counter
  static inline float currentScore2 = 0.0f;           ///< second counter
  static inline float currentScore3 = 0.0f;           ///< third counter
  static inline std::string winScore;                 ///< score text of the win screen

  // --- Advertising pacing ---
  static inline int menHangar = 1;            ///< interstitial countdown of the menu
  static inline bool failedLevelInt = false;  ///< flips on each lost screen
  static inline int nbMissionRefuel = 0;      ///< refuel-screen counter
  static inline int PubProvider = 0;          ///< advertising provider, key "pubprovider"
  static inline int PubHz = 1;                ///< advertising frequency
  static inline bool StatOnce = false;        ///< the statistics request of this run has been sent

  // --- Development switches ---
  static inline bool DEBUG = false;                               ///< extra diagnostic log lines
  static inline float debugint = 1.0f;                            ///< value of the mission-debug screen
  static inline std::string BundleID = "com.tarnwick.Ostrevane";  ///< application identifier (store page)
  static inline std::string ID = "brindlefarm";                   ///< product identifier
  static inline std::string GameName = "Quenmarsh";               ///< display name

  // --- Carried along; nothing in the game reads these ---
  static inline bool UNLOCKLASTLEVEL = false;
  static inline int constLowFps1 = 30;
  static inline int constLowFps2 = 20;
  static inline bool PauseBecauseInterstitial = false;  ///< cleared when the flying scene starts
  static inline bool comeFromOpengl = false;            ///< set when the flying scene starts
  static inline int nbMissionMenu = 0;
  static inline int nbMissionJouer = 0;
  static inline int SelectPage = 0;
  static inline float StoneDistance = 0.0f;
  static inline float StoneBillboard = 0.0f;
  static inline int Pad = 1;
  static inline bool LOWMENU_FPS = false;
  static inline bool VERY_LOW_FPS = false;
  static inline bool CloseWhenAwake = false;
  static inline int isCockpit = 0;
  static inline float AudioTime = 0.0f;  ///< s; music position kept by the garage when a flight starts
  static inline float slowMotionSpeed = 0.2f;
  static inline int completeMap1 = 0;
  static inline int completeMap2 = 0;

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

  // --- Second-button kinds (OneMission::TypeSB) ---
  static constexpr int typeSBNone = 0;
  static constexpr int typeSBCanadair = 1;
};
