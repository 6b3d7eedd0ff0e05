/*
 * Leads the unloading through its stages, with progress and rating held in the shared Config
 * scores. start opens the intro and gives the first objective; EnterSlowMode shows hints and, for
 * id 0, starts the repeating writeFire that redraws the progress line. missionPREOK ends that
 * repetition and points to the end pad, where MissionOK works out the stars, while missionFAILED
 * is the other way out. The delivery flag changes texts and the beacon mesh, not the flow or the
 * rating.
 */
#include "game/missions/types/DockerBoat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/core/NumberText.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/MissionText.h"
#include "game/missions/OneMission.h"

QM_COMPONENT(DockerBoat, CargoMission) {
  type.field("delivery", &DockerBoat::delivery);
  type.field("beacon", &DockerBoat::beacon);
  type.field("pos2", &DockerBoat::pos2);
  type.field("meshBeacon", &DockerBoat::meshBeacon);
  type.field("slowModeGrab", &DockerBoat::slowModeGrab);
  type.field("slowModeDrop", &DockerBoat::slowModeDrop);
  type.op("EnterSlowMode", &DockerBoat::EnterSlowMode);
  type.op("ExitSlowMode", &DockerBoat::ExitSlowMode);
  type.op("writeFire", &DockerBoat::writeFire);
  type.op("missionPREOK", &DockerBoat::missionPREOK);
  type.op("missionFAILED", &DockerBoat::missionFAILED);
  type.op("MissionOK", &DockerBoat::MissionOK);
}

namespace {
constexpr const char* kUnloadHelp = "level_help_message_unload_boat";
}

void DockerBoat::awake() {
  CargoMission::awake();
  manageMission = world().findPartner<MissionFlow>("Missions");
  if (auto* player = world().findComponent<PlayerMoveCopter2>("Player")) player->myDockerBoat = this;
}

void DockerBoat::start() {
  beginIntro();
  Config::currentScore3 = 0.0f;
  std::string help;
  if (delivery) {
    objective("Go to the tank", 0, beacon.get());
    help = "Deliver the broken tank to the base";
  } else {
    objective(missionText("msg_go_boat"), 0, beacon.get());
    help = missionArrayText(kUnloadHelp, 0);
  }
  if (myWrite) myWrite->InstructionMsg(help, 0.0f, 0.5f);
}

void DockerBoat::update() {
  // The not-ready step is turned into play as soon as it is seen, before the result steps are
  // tested.
  if (Config::Step == Config::stepInGameButNotReady) Config::Step = Config::stepInGame;
  if (Config::Step == Config::stepFin || Config::Step == Config::stepFinFailed) {
    // Otherwise a running writeFire would go on rewriting the objective and moving the beacon
    // after the result.
    cancelInvoke();
    return;
  }
  updateIntro();
}

void DockerBoat::EnterSlowMode(int id) {
  // Once the load is delivered or lost, a late entry with id 0 must not restart the writeFire that
  // was cancelled.
  if (isFinnished) return;
  if (id != 0) {
    if (myWrite)
      myWrite->InstructionMsg(delivery ? "Drop the tank on the platform." : missionArrayText(kUnloadHelp, 2), 6.0f,
                              0.3f);
    if (slowModeDrop) slowModeDrop->setActive(false);
  } else {
    if (myWrite)
      myWrite->InstructionMsg(delivery ? "Grab the tank with your magnet." : missionArrayText(kUnloadHelp, 1), 6.0f,
                              0.3f);
    // The first call comes without delay. Switching the grab volume off just after keeps a second
    // entry from scheduling writeFire twice.
    invokeRepeating("writeFire", 0.0f, 1.0f);
    if (slowModeGrab) slowModeGrab->setActive(false);
  }
}

void DockerBoat::writeFire() {
  if (beacon && pos2) beacon->transform().setPosition(pos2->transform().position());
  if (delivery) {
    objective("Deliver the tank to the base", 0, beacon.get());
    if (meshBeacon) meshBeacon->setActive(true);
    return;
  }
  // The score is a float, cut to a whole number for display: a currentScore2 of 2 with five
  // entries in allChildren reads "2 / 5" before localisation.
  const std::string progress = std::to_string(static_cast<int>(Config::currentScore2)) + " / " +
                               std::to_string(static_cast<int>(allChildren.size()));
  objective(missionText("msg_containers_unloaded") + " : " + FPLocalization::NumberToLocalizedString(progress), 0,
            beacon.get());
}

void DockerBoat::missionPREOK() {
  isFinnished = true;
  // Without this the next writeFire would replace the landing objective with the progress line
  // within a second.
  cancelInvoke();
  objective(missionText("msg_land_pad"), 2, world().find("EndMission"));
  if (myWarn) myWarn->setWarning(true);
}

void DockerBoat::MissionOK() {
  isFinnished = true;
  // While currentScore3 is still the zero set by start, three stars are given whatever
  // currentScore is. Otherwise, with a star2 of 4, a currentScore of 4 gives two stars and 3 gives
  // one.
  if (Config::currentScore3 == 0.0f)
    Config::winNbStar = 3;
  else
    Config::winNbStar = Config::currentScore >= Config::currentMISSION.star2 ? 2 : 1;
  Config::winScore = floatText(Config::currentScore);
}

void DockerBoat::missionFAILED() {
  // A loss already on screen (a crash into the water) gives no second result.
  if (resultShown()) return;
  isFinnished = true;
  cancelInvoke();
  // The reason is passed on before the loss is reported; the delivery variant uses this same text.
  if (myFailure) myFailure->explainFailure(missionArrayText(kUnloadHelp, 3));
  if (manageMission) manageMission->LostMission();
}
