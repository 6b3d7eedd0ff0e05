/*
 * Carries a mission from the choice of a start point to its result and back to free flight. A
 * chosen point leads through a delay to the loading screen; its go button requests the template,
 * and templateArrived applies the set-up once the copy exists. WinMission and LostMission open a
 * result screen, whose buttons lead to RetryMission, ClearMission or SpawnCar. Config::Step and
 * Config::MissionStep hold the phase that these methods test and change, and loadTicket ties each
 * asynchronous load to the launch that asked for it. Launches by template name enter through
 * launchTemplate and have no start point.
 */
#include "game/missions/ManageMission.h"

#include "engine/assets/DumpRecord.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/core/VelkorUtils.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionRecord.h"
#include "game/missions/StartMission.h"

QM_COMPONENT(ManageMission, qm::Behaviour) {
  type.field("allMission", &ManageMission::allMission);
  type.field("StarOn", &ManageMission::StarOn);
  type.field("StarOff", &ManageMission::StarOff);
  type.field("currentMissionStart", &ManageMission::currentMissionStart);
  type.field("allControl", &ManageMission::allControl);
  type.field("lastRot", &ManageMission::lastRot);
  type.field("lastPos", &ManageMission::lastPos);
  type.field("tabStar", &ManageMission::tabStar);
  type.field("secondButton", &ManageMission::secondButton);
  type.field("Radar1", &ManageMission::Radar1);
  type.field("Radar2", &ManageMission::Radar2);
  type.field("Radar3", &ManageMission::Radar3);
  type.field("TutorialMission", &ManageMission::TutorialMission);
  type.field("DirectLaunch", &ManageMission::DirectLaunch);
  type.field("TestMission", &ManageMission::TestMission);
  type.field("DontSpawnMission", &ManageMission::DontSpawnMission);
  type.field("DirectWin", &ManageMission::DirectWin);
  type.field("DirectLost", &ManageMission::DirectLost);
  type.field("forceTutorial", &ManageMission::forceTutorial);
  type.field("canWait", &ManageMission::canWait);
  type.field("gameplayTime", &ManageMission::gameplayTime);
  type.field("garageMessage", &ManageMission::garageMessage);
  type.field("garageButton", &ManageMission::garageButton);
  type.field("mapN", &ManageMission::mapN);
  type.field("old_speed", &ManageMission::old_speed);
  type.field("old_CamAngleY", &ManageMission::old_CamAngleY);
  type.field("old_CamUpY", &ManageMission::old_CamUpY);
  type.field("loadTicket", &ManageMission::loadTicket);
  type.field("setupApplied", &ManageMission::setupApplied);
  type.field("placedTemplate", &ManageMission::placedTemplate);
  type.field("runningTemplate", &ManageMission::runningTemplate);
  type.staticField("garageInvitationAccepted", &ManageMission::garageInvitationAccepted);
  // Screen buttons, the pause menu, the Escape key and scripted input ("send Missions onClickLaunchMission").
  // A start point chosen by its mission id, as landing on it does ("send Missions PreLaunchMission 2").
  type.op("PreLaunchMission", std::function<void(ManageMission&, const std::string&)>(
                                  [](ManageMission& self, const std::string& arg) { self.preLaunchById(arg); }));
  // A mission template by its name, as the developer panel launches it ("send Missions launchTemplate AnimalSheep").
  type.op("launchTemplate", std::function<void(ManageMission&, const std::string&)>(
                                [](ManageMission& self, const std::string& arg) { self.launchTemplate(arg); }));
  // LaunchLoadingMission, WinMission, LostMission, LoadingFuelStart and LaunchLoadingGarage are
  // also passed to invoke as strings in this file, so a rename has to cover those strings too.
  type.op("LaunchLoadingMission", &ManageMission::LaunchLoadingMission);
  type.op("onClickLaunchMission", &ManageMission::onClickLaunchMission);
  type.op("SetupMission", &ManageMission::SetupMission);
  type.op("WinMission", &ManageMission::WinMission);
  type.op("LostMission", &ManageMission::LostMission);
  type.op("onClickWinEndMission", &ManageMission::onClickWinEndMission);
  type.op("onClickRetryMission", &ManageMission::onClickRetryMission);
  type.op("onClickLostEndRetry", &ManageMission::onClickLostEndRetry);
  type.op("onClickLostEndAbort", &ManageMission::onClickLostEndAbort);
  type.op("onClickRetryMissionDuringMission", &ManageMission::onClickRetryMissionDuringMission);
  type.op("onClickAbortMission", &ManageMission::onClickAbortMission);
  type.op("HomeClickClear", &ManageMission::HomeClickClear);
  type.op("RetryMission", &ManageMission::RetryMission);
  type.op("ClearMission", &ManageMission::ClearMission);
  // "" or "nearest": the nearest start point; "last": the saved pose.
  type.op("SpawnCar", std::function<void(ManageMission&, const std::string&)>(
                          [](ManageMission& self, const std::string& arg) { self.SpawnCar(nullptr, arg == "last"); }));
  type.op("ActiveAllMissions", &ManageMission::ActiveAllMissions);
  type.op("SetStarTab", &ManageMission::SetStarTab);
  type.op("LoadingRefuel", &ManageMission::LoadingRefuel);
  type.op("LoadingFuelStart", &ManageMission::LoadingFuelStart);
  type.op("onClickLoadingRefuelEnd", &ManageMission::onClickLoadingRefuelEnd);
  type.op("PreLaunchGarage", &ManageMission::PreLaunchGarage);
  type.op("LaunchLoadingGarage", &ManageMission::LaunchLoadingGarage);
  type.op("SetPositionPrefs", &ManageMission::SetPositionPrefs);
  type.op("setSecondButon", &ManageMission::setSecondButon);
  type.op("showGarageMessage", &ManageMission::showGarageMessage);
  type.op("clickOk", &ManageMission::clickOk);
  type.op("clickCancel", &ManageMission::clickCancel);
}

namespace {

constexpr float kLoadingDelay = 2.0f;     // s from the landing to the loading screen (and to the garage)
constexpr float kRefuelDelay = 1.8f;      // s the "need gas" notice shows before the refuel screen
constexpr float kTestResultDelay = 5.0f;  // s from a test launch to its forced result
constexpr float kCameraAbove = 30.0f;     // m above a respawn pose where the camera starts

// The dump's "mission" section: null in free flight (MissionStep 0), else the running mission, the manager's
// fields and the controller on "Mission" (null until its template is placed).
const bool kMissionDump = [] {
  // The constant is there for its initialiser: building it runs this lambda during static
  // initialisation and registers both dump sections.
  qm::dump::setRecordSection("mission", [](qm::World& w, qm::dump::Record& r) {
    if (Config::MissionStep == Config::mstepNone) return r.setNull();
    r.set("id", Config::currentMISSION.Id);
    r.set("type", Config::currentMISSION.Type);
    r.set("Step", Config::Step);
    r.set("MissionStep", Config::MissionStep);
    if (auto* manager = w.findOptionalComponent<ManageMission>("Missions")) r.addFields(*manager);
    r.setComponent("controller", w.findOptionalComponent<MissionController>("Mission"));
  });
  // The dump's "startPoints" section: each start point of the map by its object name, with every registered field
  // (ID, the stars it shows as litStars, busy, ...); null without a mission manager.
  qm::dump::setRecordSection("startPoints", [](qm::World& w, qm::dump::Record& r) {
    auto* manager = w.findOptionalComponent<ManageMission>("Missions");
    if (!manager) return r.setNull();
    for (const qm::Ref<StartMission>& point : manager->allMission)
      if (point) r.setComponent(point->gameObject().name(), point.get());
  });
  return true;
}();

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Creation and first activation

void ManageMission::awake() {
  Config::toMenu = false;
  if (forceTutorial) Config::missionTutorial = true;
  myMap = world().findOptionalPartner<MapScreen>("MapButton");
  allMission.clear();
  // Inactive points are wanted too, because ActiveAllMissions switches the points of this list on
  // and off.
  for (StartMission* point : gameObject().getComponentsInChildren<StartMission>(true)) allMission.emplace_back(point);
  myPlayer = world().find("Player");
  if (myPlayer) {
    playerMove = myPlayer->getComponent<PlayerMoveCopter2>();
    myCarControl = myPlayer->getComponent<HelicopterController>();
  } else {
    qm::log::warning("mission manager: no helicopter \"Player\" in the scene");
  }
  myCam = world().findOptionalComponent<CameraMove>("Main Camera");
  starsMain = world().findOptionalPartner<MapStars>("MainStars");
  myGui = world().findOptionalPartner<MissionControls>("GuiControl");
  pause = world().findOptionalPartner<PauseMenu>("PauseBox");
  // The control group is hidden by the scene's controller until play begins, so it is looked up inactive too.
  if (!allControl) allControl = world().findIncludingInactive("AllControls");
  tabStar.assign(Config::AllMissions.size(), 0);
  SetStarTab();
  // The garage invitation stays pending while it has not been shown (stored value 1) and the
  // garage has no visit on record; update counts down while canWait is set.
  canWait = !(stored::GarageMessageShowed.read() == 1) && !stored::visitedGarage.present();
}

// Picks the first case that applies: a template named on the command line, a test mission, the
// tutorial, then a free-flight spawn. If none applies, as with DontSpawnMission, the helicopter
// stays where the scene has it.
void ManageMission::start() {
  if (!commandLineTemplate.empty()) {
    // Asked for once: a later map (back from the menu) starts as a player finds it.
    const std::string name = std::move(commandLineTemplate);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    commandLineTemplate.clear();
    // SpawnCar sets MissionStep to mstepNone, without which launchTemplate would refuse, and it
    // also leaves the helicopter placed if the launch fails.
    SpawnCar(nullptr, false);
    launchTemplate(name, true);
  } else if (DirectLaunch && TestMission) {
    makeCurrent(*TestMission);
    currentMissionStart = TestMission;
    // Both timers start at the launch, and if both flags are set the later report is dropped by
    // the Step test in WinMission and LostMission.
    if (DirectWin) invoke("WinMission", kTestResultDelay);
    if (DirectLost) invoke("LostMission", kTestResultDelay);
    onClickLaunchMission();
  } else if (Config::missionTutorial && TutorialMission) {
    makeCurrent(*TutorialMission);
    currentMissionStart = TutorialMission;
    onClickLaunchMission();
  } else if (!DontSpawnMission) {
    SpawnCar(nullptr, false);
  }
}

void ManageMission::update() {
  if (!canWait) return;
  gameplayTime -= qm::time().deltaTime;
  if (gameplayTime <= 0.0f) showGarageMessage();
}

// ---------------------------------------------------------------------------------------------------------------
// Partners

LoadingScreen* ManageMission::loadingScreen() {
  // Looked up on first use and kept; while the lookup finds nothing, the next call tries again and
  // callers get null, which they test. The next three accessors work the same way.
  if (!myLoadingMissionGui) myLoadingMissionGui = world().findPartner<LoadingScreen>("LoadingMissionBox");
  return myLoadingMissionGui.get();
}

WinScreen* ManageMission::winScreen() {
  if (!myWinGui) myWinGui = world().findPartner<WinScreen>("WinBox");
  return myWinGui.get();
}

LostScreen* ManageMission::lostScreen() {
  if (!myLostGui) myLostGui = world().findPartner<LostScreen>("LostBox");
  return myLostGui.get();
}

MissionWriter* ManageMission::writer() {
  if (!myWrite) myWrite = world().findPartner<MissionWriter>("Main Camera");
  return myWrite.get();
}

void ManageMission::clearHud() {
  if (!myHudText) myHudText = world().findPartner<HudText>("Main Camera");
  if (myHudText) myHudText->Clear();
}

void ManageMission::showControls(bool show) {
  if (allControl) allControl->setActive(show);
  Config::showGUI = show;
}

void ManageMission::savePose() {
  if (!myPlayer) return;
  lastRot = myPlayer->transform().rotation();
  lastPos = myPlayer->transform().position();
}

// Moves the transform and nothing else: speeds stay as they are, so SpawnCar and templateArrived
// zero them separately.
void ManageMission::placePlayer(const qm::Vec3& position, const qm::Quat& rotation) {
  if (!myPlayer) return;
  myPlayer->transform().setRotation(rotation);
  myPlayer->transform().setPosition(position);
}

void ManageMission::makeCurrent(StartMission& point) {
  if (Config::AllMissions.empty()) {
    // No catalogue (a test world): the record is a blank one carrying the id.
    Config::currentMISSION = OneMission{};
    Config::currentMISSION.Id = point.ID;
  } else {
    // The record is copied, so later changes to currentMISSION do not reach the catalogue. The
    // position serves as an index without a range test, so the point's ID has to be in the
    // catalogue.
    Config::currentMISSION = Config::AllMissions[static_cast<std::size_t>(VelkorUtils::MissionGetPosFromId(point.ID))];
  }
  Config::nbMission = point.nbMission;
}

// ---------------------------------------------------------------------------------------------------------------
// Choosing and starting

void ManageMission::PreLaunchMission(StartMission* thisMission) {
  if (!thisMission) return;
  // A name left from a template mission would make requestTemplate load that template instead of
  // this point's.
  runningTemplate.clear();
  stored::MissionEnter.write(thisMission->ID, stored::MissionEnter.read(thisMission->ID) + 1);
  qm::prefs().save();
  showControls(false);
  // From here preLaunchById and launchTemplate turn down a second choice, since both require
  // mstepNone.
  Config::MissionStep = Config::mstepLoading;
  Config::Step = Config::stepLoadingMission;
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
  currentMissionStart = thisMission;
  makeCurrent(*thisMission);
  if (playerMove) playerMove->Reset();
  // The pose below is saved before the delay runs out, because an abort in those 2 s returns to
  // lastPos. LaunchLoadingMission saves it again, as the helicopter may have moved by then.
  invoke("LaunchLoadingMission", kLoadingDelay);
  savePose();
  SetPositionPrefs();
}

// Mission 7 gives "M7-prefab". templateArrived names the copy this way and ClearMission searches
// for that name, so both go through here.
std::string ManageMission::placedName(int id) { return "M" + std::to_string(id) + "-prefab"; }

void ManageMission::preLaunchById(const std::string& id) {
  // Ids are compared as text, so "02" does not match mission 2. The first match ends the search,
  // and it is ignored without a warning when it is busy or a mission is under way.
  for (const qm::Ref<StartMission>& point : allMission)
    if (point && std::to_string(point->ID) == id) {
      if (Config::MissionStep == Config::mstepNone && !point->busy) PreLaunchMission(point.get());
      return;
    }
  qm::log::warning("Missions: no start point of mission '" + id + "' on this map");
}

void ManageMission::LaunchLoadingMission() {
  savePose();
  if (myCarControl) myCarControl->StopSounds();
  if (LoadingScreen* screen = loadingScreen()) screen->showLoadingMission(true, 0);
  clearHud();
}

void ManageMission::onClickLaunchMission() {
  StartMission* point = currentMissionStart.get();
  // launchTemplate clears the start point and PreLaunchMission clears the name, so this pair of
  // tests tells the two kinds of launch apart.
  if (!point && !runningTemplate.empty()) {
    // The go of a retried template mission: its record is still the current one.
    beginTemplate();
    return;
  }
  if (!point) {
    qm::log::warning("mission manager: go pressed with no mission chosen");
    return;
  }
  if (playerMove) playerMove->Repair();
  // A point without SpawnStart begins its mission where the helicopter stands.
  if (point->SpawnStart)
    placePlayer(point->SpawnStart->transform().position(), point->SpawnStart->transform().rotation());
  if (LoadingScreen* screen = loadingScreen()) screen->showLoadingMission(false, 0);
  ActiveAllMissions(false);
  // Both steps are set before the request, because templateArrived removes a copy that arrives
  // outside mstepInGame.
  Config::Step = Config::stepInGameButNotReady;
  Config::MissionStep = Config::mstepInGame;
  showControls(true);
  Config::refreshObjectQualityTime = 999.0f;
  // A pose left by an earlier mission that was lost or abandoned before its win screen must not move this one.
  resetForcedPose();
  // While DirectLaunch is set no template is requested, so templateArrived and the set-up it
  // starts are not part of this launch.
  if (DirectLaunch) return;
  requestTemplate();
}

// All checks come before the first change: a refusal returns false with Config and the chosen
// point untouched. True means the load has been requested, and a failure after that is handled in
// templateArrived.
bool ManageMission::launchTemplate(const std::string& name, bool fromCommandLine) {
  auto refuse = [&](const std::string& why) {
    const std::string message = "mission template '" + name + "' cannot be launched: " + why;
    if (fromCommandLine)
      qm::reportDataError(message);
    else
      qm::log::warning(message);
    return false;
  };
  std::string error;
  if (!MissionRecord::validName(name, error)) return refuse(error);
  if (Config::MissionStep != Config::mstepNone) return refuse("a mission is already chosen or running");
  const qm::GameObject* original = nullptr;
  {
    // Read once to see its record; a broken file is this launch's failure, not bad data for the whole game.
    qm::DataErrorCapture capture;
    original = world().loadTemplate(MissionRecord::kFolder + name, &error);
    // The loader's own text has priority; the first captured data error fills in when it gave
    // none.
    if (!original && error.empty() && capture.first()) error = *capture.first();
  }
  if (!original) return refuse("no such template or it does not build (" + error + ")");
  const MissionRecord* record = original->getComponent<MissionRecord>();
  if (!record) return refuse("its root declares no MissionRecord (the kind, the star thresholds, the options)");
  std::vector<std::string> faults = record->problems(*original);
  if (record->map != mapN)
    faults.push_back("it flies on map " + std::to_string(record->map) + " and this is map " + std::to_string(mapN));
  if (!faults.empty()) {
    std::string all;
    for (const std::string& f : faults) all += (all.empty() ? "" : "; ") + f;
    return refuse(all);
  }
  Config::currentMISSION = record->translated();
  Config::nbMission = 0;
  currentMissionStart = nullptr;
  // Set before beginTemplate, since requestTemplate builds the address from it, and kept
  // afterwards so that a retry can load the same template.
  runningTemplate = name;
  qm::log::info("mission template '" + name + "': launched as mission " + std::to_string(Config::currentMISSION.Id) +
                " of type " + std::to_string(Config::currentMISSION.Type));
  savePose();
  beginTemplate();
  return true;
}

// Shared by a first template launch and its retry. It follows onClickLaunchMission but does not
// place the helicopter, because the pose comes from SpawnStart inside the copy, which
// templateArrived reads.
void ManageMission::beginTemplate() {
  if (playerMove) playerMove->Repair();
  if (LoadingScreen* screen = loadingScreen()) screen->showLoadingMission(false, 0);
  ActiveAllMissions(false);
  Config::Step = Config::stepInGameButNotReady;
  Config::MissionStep = Config::mstepInGame;
  showControls(true);
  clearHud();
  Config::refreshObjectQualityTime = 999.0f;
  resetForcedPose();
  requestTemplate();
}

void ManageMission::requestTemplate() {
  const int id = Config::currentMISSION.Id;
  // The ticket goes up with each request and each ClearMission. If this load holds 5 and the
  // mission is cleared, loadTicket is 6 and the arriving copy is removed.
  const int ticket = ++loadTicket;
  // The callback may run after the manager is gone, so it tests a Ref instead of using a bare
  // pointer.
  qm::Ref<ManageMission> self(this);
  const std::string address =
      runningTemplate.empty() ? "Missions/M" + std::to_string(id) : MissionRecord::kFolder + runningTemplate;
  world().instantiateAsyncHandled(address, [self, ticket, id](qm::GameObject* made, const std::string& error) {
    if (self) {
      self->templateArrived(made, error, ticket, id);
    } else if (made) {
      qm::destroy(made);  // the manager went away with its scene
    }
  });
}

void ManageMission::templateArrived(qm::GameObject* made, const std::string& error, int ticket, int id) {
  if (ticket != loadTicket || Config::MissionStep != Config::mstepInGame) {
    // Cleared or replaced while it loaded: it would run in free flight or beside the next mission's objects.
    if (made) {
      qm::log::info("mission " + std::to_string(id) + ": its template arrived after the mission ended; removed");
      world().destroy(made);
    }
    return;
  }
  if (!made) {
    const std::string address =
        runningTemplate.empty() ? "Missions/M" + std::to_string(id) : MissionRecord::kFolder + runningTemplate;
    qm::log::warning("mission " + std::to_string(id) + " is not started: its template " + address +
                     " cannot be used (" + error + ")");
    // Retires this load's ticket and returns to free flight. SetupMission(true) has not run for
    // this launch, so there is no saved speed or camera to restore.
    ++loadTicket;
    SpawnCar(currentMissionStart.get(), false);
    return;
  }
  made->setName(placedName(id));
  placedTemplate = made;
  if (const MissionRecord* record = made->getComponent<MissionRecord>(); record && record->SpawnStart) {
    // A template mission has no start point: it starts where its record says, once the copy stands on the map.
    const qm::Transform& at = record->SpawnStart->transform();
    placePlayer(at.position(), at.rotation());
    // A start at height 12 puts currentHeight at 42, so the camera begins above the new place
    // instead of at its old height.
    if (myCam) myCam->currentHeight = at.position().y + kCameraAbove;
    if (myCarControl && myCarControl->HelicopterRigid) {
      myCarControl->HelicopterRigid->setVelocity(qm::Vec3::zero());
      myCarControl->HelicopterRigid->setAngularVelocity(qm::Vec3::zero());
    }
  }
  // Set-up, map and garage button change once the copy has arrived, so a failed load leaves them
  // as they were. ClearMission reverses all three.
  SetupMission(true);
  if (myMap) myMap->setMapActive(false);
  if (garageButton) garageButton->setActive(false);
}

// True saves the top speed and camera values and applies the start point's; false restores them.
// setupApplied links the two halves: it stops a second save, and while it is unset the false half
// resets drag, crashing and the buttons but does not write unsaved values back.
void ManageMission::SetupMission(bool setup) {
  StartMission* point = currentMissionStart.get();
  HelicopterController* copter = myCarControl.get();
  if (setup) {
    if (setupApplied) return;  // placed once per launch; a second call would save the mission's own speed
    setupApplied = true;
    // Read before setTopSpeed: with a top speed of 60 and Speed_M 25, old_speed keeps 60 and the
    // undo half sets 60 again.
    if (copter) old_speed = copter->FORWARD_MAXSPEED;
    if (myCam) {
      old_CamAngleY = myCam->AngleDefault;
      old_CamUpY = myCam->UpDefault;
    }
    if (point) {
      for (const qm::Ref<qm::GameObject>& o : point->HideObject_M)
        if (o) o->setActive(false);
      // Zero means no change for Speed_M, CamUpY and CamRight; CamAngleY has to be above zero, so
      // a negative angle is ignored as well.
      if (copter && point->Speed_M != 0.0f) copter->setTopSpeed(point->Speed_M);
      if (myCam) {
        if (point->CamAngleY > 0.0f) myCam->SetAngle(point->CamAngleY);
        if (point->CamUpY != 0.0f) myCam->UpDefault = point->CamUpY;
        if (point->CamRight != 0.0f) myCam->RightDefault = point->CamRight;
      }
    }
    setSecondButon(Config::currentMISSION.HasSB);
    if (copter && point) copter->CanCrash = point->CanCrash;
    if (copter && point && point->StartAir) copter->StartAir();
    return;
  }
  if (point)
    for (const qm::Ref<qm::GameObject>& o : point->HideObject_M)
      if (o) o->setActive(true);
  // The top speed goes back whatever the start point said: a slow zone of the mission may have changed it, and the
  // winch climb's drag must not follow the helicopter into free flight. Only a set-up that ran is undone.
  if (copter && setupApplied) copter->setTopSpeed(old_speed);
  // Done even when no set-up ran, so an abort before the template arrives also ends with these
  // defaults.
  if (copter) {
    copter->ForceDrag = 0.0f;
    copter->CanCrash = true;
  }
  if (myCam) {
    myCam->StopDecroche(false);
    if (setupApplied) {
      myCam->SetAngle(old_CamAngleY);
      myCam->UpDefault = old_CamUpY;
    }
    // RightDefault has no saved copy and goes back to zero, whatever it was before the mission.
    myCam->RightDefault = 0.0f;
  }
  setupApplied = false;
  setSecondButon(false);
  // Callers that want the controls hidden have to hide them after this, as RetryMission does in
  // its last steps.
  showControls(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Results

void ManageMission::WinMission() {
  // One result per mission: a second report (a controller that fires again, a crash during the win) is dropped.
  if (Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission) return;
  Config::Step = Config::stepWinMission;
  // mstepEnd makes ClearMission keep the forced pose, which onClickWinEndMission applies
  // afterwards.
  Config::MissionStep = Config::mstepEnd;
  if (WinScreen* screen = winScreen()) screen->showWin(true);
  if (playerMove) playerMove->Reset();
  showControls(false);
}

void ManageMission::LostMission() {
  if (Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission) return;
  // MissionStep keeps its value: LostGui::openLost and onClickLostEndRetry read it to tell a
  // failed mission from a crash in free flight (mstepNone).
  Config::Step = Config::stepFinFailed;
  showControls(false);
  if (playerMove) playerMove->Reset();
  if (LostScreen* screen = lostScreen()) screen->showLost(true);
}

void ManageMission::onClickWinEndMission() {
  if (WinScreen* screen = winScreen()) screen->showWin(false);
  // Has to run while MissionStep is still mstepEnd; after the change to mstepNone below it would
  // erase the forced pose before it is used.
  ClearMission();
  clearHud();
  Config::Step = Config::stepInGameButNotReady;
  Config::MissionStep = Config::mstepNone;
  ActiveAllMissions(true);
  showControls(true);
  if (myPlayer) {
    // The squared length tells a set position from the zero that means none: (3, 0, 4) gives 25
    // and moves the helicopter, (0, 0, 0) gives 0 and does not.
    if (qm::Vec3::dot(Config::ForcePositionCopter, Config::ForcePositionCopter) >= 9.9999994e-11f) {
      myPlayer->transform().setPosition(Config::ForcePositionCopter);
      Config::ForcePositionCopter = qm::Vec3::zero();
    }
    // For unit quaternions the dot with identity is the cosine of half the angle: a quarter turn
    // gives about 0.707 and is applied, identity gives 1 and is skipped. Position and rotation are
    // judged separately.
    if (qm::Quat::dot(Config::ForceRotationCopter, qm::Quat::identity()) <= 0.999999f) {
      myPlayer->transform().setRotation(Config::ForceRotationCopter);
      Config::ForceRotationCopter = qm::Quat::identity();
    }
  }
  Config::refreshObjectQualityTime = 999.0f;
}

void ManageMission::onClickRetryMission() {
  if (myCarControl) myCarControl->setCan();
  if (WinScreen* screen = winScreen()) screen->showWin(false);
  // True keeps the helicopter's present pose as the one to return to, instead of the point's
  // ReSpawn.
  RetryMission(true);
}

void ManageMission::onClickLostEndRetry() {
  if (myCarControl) myCarControl->setCan();
  if (LostScreen* screen = lostScreen()) screen->showLost(false);
  if (Config::MissionStep != Config::mstepNone) {
    RetryMission(false);
  } else {
    SpawnCar(nullptr, false);
  }
}

void ManageMission::onClickLostEndAbort() {
  if (myCarControl) myCarControl->setCan();
  if (LostScreen* screen = lostScreen()) screen->showLost(false);
  onClickAbortMission();
}

void ManageMission::onClickRetryMissionDuringMission() {
  if (myCarControl) myCarControl->setCan();
  if (playerMove) playerMove->Reset();
  RetryMission(false);
}

void ManageMission::RetryMission(bool setLastPos) {
  // Keeps currentMissionStart and runningTemplate, so the go button can launch the same mission
  // again.
  ClearMission();
  Config::MissionStep = Config::mstepLoading;
  Config::Step = Config::stepLoadingMission;
  StartMission* point = currentMissionStart.get();
  // lastPos is where an abort from the loading screen puts the helicopter: the point's ReSpawn
  // when there is one and the caller did not ask for the present pose.
  if (!point || setLastPos || !point->ReSpawn) {
    savePose();
  } else {
    lastRot = point->ReSpawn->transform().rotation();
    lastPos = point->ReSpawn->transform().position();
  }
  if (myCarControl) myCarControl->StopSounds();
  if (LoadingScreen* screen = loadingScreen()) screen->showLoadingMission(true, 0);
  clearHud();
  showControls(false);
  Config::refreshObjectQualityTime = 999.0f;
}

void ManageMission::onClickAbortMission() {
  if (Config::Step == Config::stepLoadingMission) {
    // The pending LaunchLoadingMission would otherwise open the loading screen over free flight.
    // ClearMission is not called here: a retry has already cleared its copy and a first launch has
    // placed none.
    cancelInvoke();
    SpawnCar(nullptr, true);
    if (LoadingScreen* screen = loadingScreen()) screen->showLoadingMission(false, 0);
  } else if (Config::MissionStep == Config::mstepNone) {
    SpawnCar(nullptr, false);
  } else {
    // SpawnCar sets mstepNone first, so ClearMission drops any forced pose. Without a start point
    // the nearest ReSpawn is used.
    SpawnCar(currentMissionStart.get(), false);
    ClearMission();
  }
}

void ManageMission::HomeClickClear() {
  if (!currentMissionStart) return;
  SpawnCar(currentMissionStart.get(), false);
  ClearMission();
}

void ManageMission::resetForcedPose() {
  // Zero and identity are the values onClickWinEndMission takes as no forced pose.
  Config::ForcePositionCopter = qm::Vec3::zero();
  Config::ForceRotationCopter = qm::Quat::identity();
}

void ManageMission::ClearMission() {
  SetupMission(false);
  // A load still on its way belongs to the mission being cleared.
  ++loadTicket;
  // The copy is sought in two ways: by the reference, then by its name for one the reference does
  // not hold. Setting the reference to null leaves a repeated call nothing to destroy through it.
  if (placedTemplate) world().destroy(placedTemplate.get());
  placedTemplate = nullptr;
  if (currentMissionStart)
    if (qm::GameObject* left = world().find(placedName(currentMissionStart->ID))) world().destroy(left);
  if (Config::MissionStep != Config::mstepEnd) resetForcedPose();
  if (myMap) myMap->setMapActive(true);
  if (garageButton) garageButton->setActive(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Free flight

void ManageMission::SpawnCar(StartMission* spawn, bool spawnLastPos) {
  // Sources in order: the saved pose, the given point's ReSpawn, then the nearest ReSpawn. Each
  // path finishes in free flight with the start points shown and the helicopter repaired and at
  // rest.
  if (spawnLastPos) {
    placePlayer(lastPos, lastRot);
    if (myCam) myCam->currentHeight = lastPos.y + kCameraAbove;
  } else if (spawn && spawn->ReSpawn) {
    const qm::Transform& at = spawn->ReSpawn->transform();
    placePlayer(at.position(), at.rotation());
    if (myCam) myCam->currentHeight = at.position().y + kCameraAbove;
  } else if (!allMission.empty() && myPlayer) {
    // Strictly nearer only, from the first start point at 10000: ties and far maps keep the earlier point.
    const qm::Vec3 here = myPlayer->transform().position();
    qm::GameObject* best = nullptr;
    float bestDistance = 10000.0f;
    for (const qm::Ref<StartMission>& point : allMission) {
      if (!point || !point->ReSpawn) continue;
      // Gives a result even when no point is under the limit. With distances 500, 300 and 300 the
      // second point wins; with 12000 and 11000 the first stays.
      if (!best) best = point->ReSpawn.get();
      const float d = VelkorUtils::DistanceFast(here, point->ReSpawn->transform().position());
      if (d < bestDistance) {
        bestDistance = d;
        best = point->ReSpawn.get();
      }
    }
    if (best) {
      placePlayer(best->transform().position(), best->transform().rotation());
      if (myCam) myCam->currentHeight = best->transform().position().y + kCameraAbove;
    }
    if (playerMove) playerMove->Repair();
  }
  Config::refreshObjectQualityTime = 999.0f;
  clearHud();
  Config::Step = Config::stepInGameButNotReady;
  Config::MissionStep = Config::mstepNone;
  ActiveAllMissions(true);
  if (playerMove) {
    playerMove->Reset();
    playerMove->Repair();
  }
  showControls(true);
  // Moving the transform leaves the body's speeds in place, so the helicopter would drift off from
  // its new spot.
  if (myCarControl && myCarControl->HelicopterRigid) {
    myCarControl->HelicopterRigid->setVelocity(qm::Vec3::zero());
    myCarControl->HelicopterRigid->setAngularVelocity(qm::Vec3::zero());
  }
}

void ManageMission::ActiveAllMissions(bool yes) {
  if (yes) SetStarTab();
  for (const qm::Ref<StartMission>& point : allMission)
    if (point) point->gameObject().setActive(yes);
  if (starsMain) starsMain->ActiveAllStars(yes);
}

void ManageMission::SetStarTab() {
  tabStar.resize(Config::AllMissions.size(), 0);
  for (std::size_t i = 0; i < Config::AllMissions.size(); ++i)
    tabStar[i] = stored::mission.read(Config::AllMissions[i].Id);
}

int ManageMission::starsOf(int id) const {
  // The second map's copy of the tutorial stores its result under the first map's tutorial.
  const int shown = id == 41 ? 1 : id;
  // The second bound covers a catalogue that has grown since the last SetStarTab. Id 41 is
  // searched as 1, and an id not found has 0 stars.
  for (std::size_t i = 0; i < Config::AllMissions.size() && i < tabStar.size(); ++i)
    if (Config::AllMissions[i].Id == shown) return tabStar[i];
  return 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Refuel and garage

void ManageMission::LoadingRefuel() {
  showControls(false);
  Config::Step = Config::stepRefuel;
  if (playerMove) playerMove->Reset();
  // Without a localization instance the key itself is written. LoadingFuelStart takes the notice
  // down after the delay.
  if (MissionWriter* w = writer())
    w->ecrireLimit(true, FPLocalization::Instance ? FPLocalization::Instance->GetTS("need_gas") : "need_gas");
  invoke("LoadingFuelStart", kRefuelDelay);
}

void ManageMission::LoadingFuelStart() {
  if (MissionWriter* w = writer()) w->ecrireLimit(false, "");
  if (LoadingScreen* screen = loadingScreen()) screen->showLoadingMission(true, 1);
}

void ManageMission::onClickLoadingRefuelEnd() {
  if (LoadingScreen* screen = loadingScreen()) screen->showLoadingMission(false, 1);
  Config::Step = Config::stepInGameButNotReady;
  Config::MissionStep = Config::mstepNone;
  showControls(true);
}

void ManageMission::PreLaunchGarage() {
  showControls(false);
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
  if (playerMove) playerMove->Reset();
  invoke("LaunchLoadingGarage", kLoadingDelay);
  savePose();
}

void ManageMission::LaunchLoadingGarage() {
  savePose();
  if (myCarControl) myCarControl->StopSounds();
  clearHud();
  // The pause menu has its own way to the garage; the scene is loaded directly just when there is
  // no menu.
  if (pause) {
    pause->onClick_Garage();
  } else {
    world().loadScene("Garage");
  }
}

void ManageMission::showGarageMessage() {
  if (garageMessage) garageMessage->setActive(true);
  // The stored 1 keeps later scenes from arming the countdown in awake; canWait ends it in this
  // one. Both happen even without a message object.
  stored::GarageMessageShowed.write(1);
  qm::prefs().save();
  canWait = false;
}

void ManageMission::clickOk() {
  // A static flag, so the answer outlasts this scene's manager.
  garageInvitationAccepted = true;
  if (garageMessage) garageMessage->setActive(false);
  qm::log::info("garage invitation: accepted");
}

void ManageMission::clickCancel() {
  if (garageMessage) garageMessage->setActive(false);
  qm::log::info("garage invitation: declined");
}

// ---------------------------------------------------------------------------------------------------------------
// Helpers

void ManageMission::SetPositionPrefs() {
  StartMission* point = currentMissionStart.get();
  // The pose stored is the point's ReSpawn, not the helicopter's own, and it is kept per map under
  // mapN. Without a ReSpawn the values stored earlier stay.
  if (!point || !point->ReSpawn) return;
  const qm::Vec3 p = point->ReSpawn->transform().position();
  const qm::Vec3 e = point->ReSpawn->transform().eulerAngles();
  stored::lastposx.write(mapN, p.x);
  stored::lastposy.write(mapN, p.y);
  stored::lastposz.write(mapN, p.z);
  stored::lastrotx.write(mapN, e.x);
  stored::lastroty.write(mapN, e.y);
  stored::lastrotz.write(mapN, e.z);
  qm::prefs().save();
}

// Scale zero hides the button without changing its active state.
void ManageMission::setSecondButon(bool Act) {
  if (qm::GameObject* button = getSecondButton())
    button->transform().setLocalScale(Act ? qm::Vec3::one() : qm::Vec3::zero());
}

qm::GameObject* ManageMission::getSecondButton() {
  if (!secondButton) secondButton = world().findIncludingInactive("SecondButton");
  return secondButton.get();
}
