#pragma once
// The mission manager, on the scene object "Missions" of a flying map; the mission start points (StartMission) are
// its descendants. It owns the life of a mission:
//
//   free flight (Step 5 or 1, MissionStep 0)
//     -> landing on a start point: PreLaunchMission, the loading screen 2 s later (Step 8, MissionStep 1)
//     -> go: onClickLaunchMission puts the helicopter at the start pose and loads the template "Missions/M<id>"
//        (Step 5, MissionStep 2); once placed it is renamed "M<id>-prefab" and SetupMission(true) adapts the
//        helicopter and the camera to the mission
//     -> WinMission (Step 9, MissionStep 3) or LostMission (Step 6, MissionStep kept)
//     -> continue, retry or abort from the result screens, or from the pause menu while it runs.
//   A crash in free flight also reaches LostMission (Step 6, MissionStep 0): retry and abort then respawn the
//   helicopter at the nearest start point.
//
// It also places the helicopter for free flight (SpawnCar), keeps the star table the start points show, runs the
// refuel screen, the trip to the garage and the one-time garage invitation.
//
// Guards of this build: a result is taken once (WinMission and LostMission do nothing while a result screen is up);
// every template load carries a ticket, and a template that arrives for a mission that was cleared or replaced
// meanwhile is destroyed; a template that is missing or broken cancels its mission only (one log line; the
// helicopter goes back to free flight at the start point) and is never bad data for the whole game; the helicopter's
// top speed and drag are always restored when a mission's set-up is undone; the pose a controller asks for after a
// win is forgotten when a mission is launched or cleared without a win.
//
// Every partner is optional: a missing screen, writer, control layout or star set makes its step do nothing (the
// log says once which is missing).
//
// Engine calls: awake (creation: lookups, the star table, the garage countdown), start (first activation: the test
// switches, the direct tutorial, or the respawn at the nearest start point), update (each frame: the garage
// countdown). Buttons and scripted input reach the operations registered by name (see ManageMission.cpp).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/core/Partners.h"
#include "game/missions/MissionPartners.h"

class CameraMove;
class HelicopterController;
class PlayerMoveCopter2;
class StartMission;

class ManageMission : public qm::Behaviour, public MissionFlow, public MissionHost {
 public:
  std::vector<qm::Ref<StartMission>> allMission;      ///< every start point among the descendants, found at creation
  qm::Color StarOn{1.0f, 0.82f, 0.12f, 1.0f};         ///< look of a lit star on the start points
  qm::Color StarOff{0.32f, 0.32f, 0.36f, 1.0f};       ///< look of an unlit star
  qm::Ref<PlayerMoveCopter2> playerMove;              ///< the helicopter's controls, on "Player"
  qm::PartnerRef<LoadingScreen> myLoadingMissionGui;  ///< "LoadingMissionBox"
  qm::PartnerRef<WinScreen> myWinGui;                 ///< "WinBox"
  qm::PartnerRef<LostScreen> myLostGui;               ///< "LostBox"
  qm::Ref<StartMission> currentMissionStart;          ///< start point of the current or last mission; null until one
  qm::Ref<qm::GameObject> allControl;                 ///< the on-screen flight controls ("AllControls")
  qm::Quat lastRot;                                   ///< saved pose of the helicopter, to put it back
  qm::Vec3 lastPos;
  qm::Ref<qm::GameObject> myPlayer;            ///< "Player"
  qm::PartnerRef<MissionWriter> myWrite;       ///< the HUD writer on "Main Camera"
  qm::PartnerRef<HudText> myHudText;           ///< the same writer's clearing side
  qm::PartnerRef<MapScreen> myMap;             ///< the map screen on "MapButton"; off during a mission
  qm::Ref<HelicopterController> myCarControl;  ///< the flight model on "Player"
  qm::PartnerRef<MapStars> starsMain;          ///< the balloon stars on "MainStars"
  std::vector<int> tabStar;                    ///< best stars stored per catalogue position
  qm::Ref<CameraMove> myCam;                   ///< the chase camera on "Main Camera"
  qm::Ref<qm::GameObject> secondButton;        ///< "SecondButton", looked up on first use
  qm::Ref<qm::GameObject> Radar1;              ///< handed to the radar-chase controller
  qm::Ref<qm::GameObject> Radar2;
  qm::Ref<qm::GameObject> Radar3;
  qm::Ref<StartMission> TutorialMission;  ///< start point of the tutorial (launched at once while it is due)
  // Test switches (all off in play): launch TestMission at first activation, and win or lose it 5 s later.
  bool DirectLaunch = false;
  qm::Ref<StartMission> TestMission;
  bool DontSpawnMission = false;  ///< leave the helicopter where start-up put it
  bool DirectWin = false;
  bool DirectLost = false;
  bool forceTutorial = false;              ///< play the tutorial whatever is stored
  qm::PartnerRef<MissionControls> myGui;   ///< the control layout on "GuiControl"
  qm::PartnerRef<PauseMenu> pause;         ///< the pause menu on "PauseBox"
  bool canWait = false;                    ///< the garage invitation's countdown runs
  float gameplayTime = 600.0f;             ///< s of play left before the garage invitation
  qm::Ref<qm::GameObject> garageMessage;   ///< the invitation panel
  qm::Ref<qm::GameObject> garageButton;    ///< the HUD's garage button, hidden during a mission
  int mapN = 1;                            ///< this map's number, 1 or 2
  float old_speed = 0.0f;                  ///< m/s, top forward speed saved by SetupMission(true)
  float old_CamAngleY = 0.0f;              ///< degrees, camera default angle saved with it
  float old_CamUpY = 0.0f;                 ///< m, camera default height saved with it
  int loadTicket = 0;                      ///< number of the latest template load; older arrivals are destroyed
  bool setupApplied = false;               ///< SetupMission(true) is in effect (what SetupMission(false) undoes)
  qm::Ref<qm::GameObject> placedTemplate;  ///< the running mission's template, once placed
  /// The mission template played by its name (launchTemplate), while it runs or waits to be retried; empty for a
  /// catalogue mission.
  std::string runningTemplate;
  /// The player accepted the garage invitation in this run (the garage reads it).
  static inline bool garageInvitationAccepted = false;
  /// The mission template the command line asked for (--mission-template): launched once, at the first activation
  /// of the first flying map's manager, instead of the direct tutorial.
  static inline std::string commandLineTemplate;

  // --- choosing and starting ---
  /// The helicopter stands on `thisMission`: the mission is chosen and its loading screen shows 2 s later.
  void PreLaunchMission(StartMission* thisMission);
  /// PreLaunchMission for the start point of mission `id` (its decimal text), when no mission is chosen yet and the
  /// start point is free; logged when this map has no such start point.
  void preLaunchById(const std::string& id);
  /// The name a placed mission template takes ("M" + id + "-prefab").
  static std::string placedName(int id);
  /// Starts the template Missions/`name` as the running mission from free flight, with the record it declares
  /// (MissionRecord on its root): the helicopter is put at the record's SpawnStart once the template is placed.
  /// False, and nothing started, when a mission is chosen or running or when the template is missing, broken or
  /// declares no valid record: the reason is logged, and `fromCommandLine` reports it as bad data instead (a
  /// headless run then ends with it).
  bool launchTemplate(const std::string& name, bool fromCommandLine = false);
  void LaunchLoadingMission();
  /// The go button: starts the chosen mission (helicopter at the start pose, template requested).
  void onClickLaunchMission();
  /// true: adapts the helicopter, camera and second button to the start point; false: restores them.
  void SetupMission(bool setup);

  // --- results (MissionFlow, MissionHost) ---
  void WinMission() override;
  void LostMission() override;
  void onClickWinEndMission() override;
  void onClickRetryMission();
  void onClickLostEndRetry();
  void onClickLostEndAbort();
  void onClickRetryMissionDuringMission();
  void onClickAbortMission() override;
  /// Clears a running mission before the menu scene is loaded.
  void HomeClickClear();
  /// Reloads the current mission: back to its loading screen.
  void RetryMission(bool setLastPos);
  /// Removes the mission template and restores the world.
  void ClearMission();

  // --- free flight ---
  /// Places the helicopter for free flight: at the saved pose (spawnLastPos), at `spawn`'s ReSpawn, or else at
  /// the nearest start point's ReSpawn.
  void SpawnCar(StartMission* spawn, bool spawnLastPos);
  /// Shows or hides every start point and the balloon stars.
  void ActiveAllMissions(bool yes);
  /// Reloads tabStar from the stored best stars.
  void SetStarTab();
  /// Best stars to show for mission `id` (id 41, the second map's tutorial, shows those stored under id 1).
  int starsOf(int id) const;

  // --- refuel and garage ---
  void LoadingRefuel();
  void LoadingFuelStart();
  void onClickLoadingRefuelEnd();
  void PreLaunchGarage();
  void LaunchLoadingGarage();
  void showGarageMessage();
  void clickOk();
  void clickCancel();

  // --- helpers other parts call ---
  /// Stores the chosen mission's ReSpawn pose as this map's last pose.
  void SetPositionPrefs();
  void setSecondButon(bool Act);
  qm::GameObject* getSecondButton();
  qm::GameObject* getAllControll() { return allControl.get(); }

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void savePose();
  void placePlayer(const qm::Vec3& position, const qm::Quat& rotation);
  void showControls(bool show);
  void requestTemplate();
  void beginTemplate();
  void templateArrived(qm::GameObject* made, const std::string& error, int ticket, int id);
  void resetForcedPose();
  /// Makes `point`'s record the current mission (Config::currentMISSION, Config::nbMission).
  void makeCurrent(StartMission& point);
  // Partners looked up again when missing (a screen may arrive later); each missing one is logged once.
  LoadingScreen* loadingScreen();
  WinScreen* winScreen();
  LostScreen* lostScreen();
  MissionWriter* writer();
  void clearHud();
};
