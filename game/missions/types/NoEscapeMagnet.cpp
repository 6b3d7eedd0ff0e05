/*
 * Runs the magnet variant on top of the shared escape logic. At creation it hooks itself into the
 * player so that the second button reaches SecondBT, and the base class calls back into hitSound,
 * escapedReason and rated as vehicles are resolved. Here rated sends the player to the pad instead
 * of declaring the win.
 */
#include "game/missions/types/NoEscapeMagnet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/flight/Aimant.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/MissionText.h"

QM_COMPONENT(NoEscapeMagnet, NoEscapeMission) {
  type.field("audioOk", &NoEscapeMagnet::audioOk);
  type.field("myRockets", &NoEscapeMagnet::myRockets);
  type.field("myBeacon", &NoEscapeMagnet::myBeacon);
  type.op("SecondBT", &NoEscapeMagnet::SecondBT);
}

void NoEscapeMagnet::awake() {
  // The base goes first: it finds myWrite, which start and rated use for their texts.
  NoEscapeMission::awake();
  qm::World& w = world();
  if (auto* player = w.findComponent<PlayerMoveCopter2>("Player")) player->myEscapeMagnet = this;
  myWarn = w.findPartner<EndPadBlinker>("EndMissionCopter");
  setShown(myBeacon, false);
}

void NoEscapeMagnet::start() {
  if (myWrite) myWrite->ecrireTopLeft(missionText("msg_grab_magnet"), 0, false);
  clearCounters();
  if (myWrite)
    myWrite->InstructionMsg(missionArrayText("level_help_message_magnet_gangsters", 0), kInstructionTime,
                            kInstructionDelay);
}

void NoEscapeMagnet::SecondBT() {
  if (myRockets) myRockets->DettachObj();
}

std::string NoEscapeMagnet::escapedReason() const { return missionText("opponents_escape"); }

// Replaces the base version without calling it, so WinMission is not reached from here. missionFin
// has already stored the stars and the score in Config by this point.
void NoEscapeMagnet::rated() {
  setShown(myBeacon, true);
  if (myWrite) {
    const std::string land = missionText("msg_land_pad");
    myWrite->ecrireTopLeft(land, 2, true);
    myWrite->setRadarTarget(world().find("EndMissionCopter"));
    myWrite->InstructionMsg(land, kLandTextTime, kInstructionDelay);
  }
  if (myWarn) myWarn->setWarning(true);
}
