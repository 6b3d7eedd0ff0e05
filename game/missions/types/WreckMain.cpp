/*
 * Drives the magnet transport from the intro to the result on top of the inherited cargo mission.
 * tankDeliver selects the texts, slow zones switch the speed cap on and off, and the first grab
 * moves the single beacon from the pickup to the delivery. missionPREOK then sends the player to
 * the landing pad, and MissionOK rates the score. Both set isFinnished, after which the intro
 * update and the slow mode calls do nothing.
 */
#include "game/missions/types/WreckMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "game/missions/CommonStars.h"
#include "game/missions/MissionText.h"

QM_COMPONENT(WreckMain, CargoMission) {
  type.field("initSpeedHeli", &WreckMain::initSpeedHeli);
  type.field("SlowMode", &WreckMain::SlowMode);
  type.field("tankDeliver", &WreckMain::tankDeliver);
  type.field("myBeacon", &WreckMain::myBeacon);
  type.field("beaconPos2", &WreckMain::beaconPos2);
  type.field("SlowModeGrab", &WreckMain::SlowModeGrab);
  type.field("onceGrab", &WreckMain::onceGrab);
  type.field("ForcePosHeli", &WreckMain::ForcePosHeli);
  type.op("EnterSlowMode", &WreckMain::EnterSlowMode);
  type.op("ExitSlowMode", &WreckMain::ExitSlowMode);
  type.op("AttachCar", &WreckMain::AttachCar);
  type.op("missionPREOK", &WreckMain::missionPREOK);
  type.op("MissionOK", &WreckMain::MissionOK);
}

void WreckMain::awake() {
  CargoMission::awake();
  myHeli = world().findComponent<HelicopterController>("Player");
  if (auto* player = world().findComponent<PlayerMoveCopter2>("Player")) player->myWreckMain = this;
}

const char* WreckMain::helpKey() const {
  return tankDeliver ? "level_help_message_magnet_tank" : "level_help_message_magnet_wreck";
}

void WreckMain::start() {
  // Must be read before a slow zone lowers the top speed, since ExitSlowMode restores this value.
  if (myHeli) initSpeedHeli = myHeli->FORWARD_MAXSPEED;
  beginIntro();
  objective(missionText(tankDeliver ? "msg_go_tank" : "msg_go_wreck"), 0, myBeacon.get());
  if (myWrite) myWrite->InstructionMsg(missionArrayText(helpKey(), 0), 0.0f, 0.5f);
  // The beacon stays hidden during the intro; update shows it when updateIntro returns true.
  setShown(myBeacon, false);
}

void WreckMain::update() {
  if (Config::Step == Config::stepInGameButNotReady) Config::Step = Config::stepInGame;
  if (isFinnished || resultShown()) return;
  if (updateIntro()) setShown(myBeacon, true);
}

void WreckMain::EnterSlowMode(int id) {
  // The SlowMode test makes a repeated entry harmless: the hint is not shown again. Hints are
  // indexed 0 at the intro, 1 at the pickup, 2 after the grab and 3 at the delivery.
  if (isFinnished || SlowMode) return;
  SlowMode = true;
  if (myHeli) myHeli->setTopSpeed(kSlowSpeed);
  if (myWrite) myWrite->InstructionMsg(missionArrayText(helpKey(), id != 0 ? 3 : 1), 6.0f, 0.3f);
}

void WreckMain::ExitSlowMode() {
  if (isFinnished || !SlowMode) return;
  SlowMode = false;
  if (myHeli) myHeli->setTopSpeed(initSpeedHeli);
}

void WreckMain::AttachCar() {
  // The magnet calls this at each grab, but beacon, objective and hint change only at the first.
  if (!onceGrab) return;
  onceGrab = false;
  if (myWrite) myWrite->InstructionMsg(missionArrayText(helpKey(), 2), 6.0f, 0.3f);
  if (myBeacon && beaconPos2) myBeacon->transform().setPosition(beaconPos2->transform().position());
  objective(missionText(tankDeliver ? "msg_go_army_base" : "msg_go_wreck_yard"), 0, myBeacon.get());
  if (SlowModeGrab) SlowModeGrab->setActive(false);
  // The pickup zone has just been switched off, so the cap is lifted here directly instead of
  // relying on the zone to report the helicopter leaving.
  ExitSlowMode();
}

void WreckMain::missionPREOK() {
  isFinnished = true;
  setShown(myBeacon, false);
  objective(missionText("msg_land_pad"), 2, world().find("EndMission"));
  if (myWarn) myWarn->setWarning(true);
}

void WreckMain::MissionOK() {
  isFinnished = true;
  rateCurrentScore();
  if (ForcePosHeli) {
    Config::ForcePositionCopter = ForcePosHeli->transform().position();
    Config::ForceRotationCopter = ForcePosHeli->transform().rotation();
  }
}
