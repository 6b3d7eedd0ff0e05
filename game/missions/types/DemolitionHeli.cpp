/*
 * Runs the rocket road clearing from the intro shot to the rating. awake finds the partners and
 * registers with the player, start resets the shared scores and sets up the intro, and update
 * counts the intro time until endIntro closes it and shows the beacon. After that the calls come
 * from outside: touchObject adds to Config::currentScore, SecondBT fires the rockets, and
 * MissionOK rates what has gathered.
 */
#include "game/missions/types/DemolitionHeli.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "game/flight/WeaponSystem.h"
#include "game/missions/CommonStars.h"
#include "game/missions/MissionText.h"

QM_COMPONENT(DemolitionHeli, MissionController) {
  type.field("isFinnished", &DemolitionHeli::isFinnished);
  type.field("audioOk", &DemolitionHeli::audioOk);
  type.field("myBeacon", &DemolitionHeli::myBeacon);
  type.field("myRockets", &DemolitionHeli::myRockets);
  type.field("CameraFirstPos", &DemolitionHeli::CameraFirstPos);
  type.field("CameraFirstPosEnd", &DemolitionHeli::CameraFirstPosEnd);
  type.field("StepIntro", &DemolitionHeli::StepIntro);
  type.field("count", &DemolitionHeli::count);
  type.field("JustRoad", &DemolitionHeli::JustRoad);
  type.op("touchObject", &DemolitionHeli::touchObject);
  type.op("SecondBT", &DemolitionHeli::SecondBT);
  type.op("MissionOK", &DemolitionHeli::MissionOK);
}

void DemolitionHeli::awake() {
  qm::World& w = world();
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myGui = w.findPartner<MissionControls>("GuiControl");
  myCameraMove = w.findComponent<CameraMove>("Main Camera");
  isFinnished = false;
  if (auto* player = w.findComponent<PlayerMoveCopter2>("Player")) player->myDemolitionMain = this;
}

void DemolitionHeli::start() {
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
  if (myWrite) {
    myWrite->ecrireTopLeft(missionText("msg_remove_objects"), 0, true);
    myWrite->InstructionMsg(missionArrayText("level_help_message_road_clean", JustRoad ? 1 : 0), 0.0f, 0.5f);
  }
  // With either marker missing the camera is not sent off, but StepIntro and its timer still run
  // as usual.
  if (myCameraMove && CameraFirstPos && CameraFirstPosEnd) {
    const qm::Transform& cam = CameraFirstPos->transform();
    myCameraMove->DecrocheAndGo(cam.position(), CameraFirstPosEnd->transform().position() + qm::Vec3::up() * 2.0f,
                                cam.right());
  }
  showFlightControls(myGui, false);
  setShown(myBeacon, false);
  StepIntro = true;
  count = 0.0f;
}

void DemolitionHeli::update() {
  // The flags are tested first, so the timer stops once the intro is over and endIntro is not
  // called again from here. A rating given during the intro stops it too.
  if (!isFinnished && StepIntro && kIntro.advance(count)) endIntro();
}

void DemolitionHeli::endIntro() {
  StepIntro = false;
  MissionIntro::finish(myWrite, myCameraMove, myGui);
  setShown(myBeacon, true);
}

void DemolitionHeli::touchObject() {
  if (audioOk) audioOk->playDelayed(kHitSoundDelay);
  Config::currentScore += 1.0f;
}

void DemolitionHeli::SecondBT() {
  if (myRockets) myRockets->Launch();
}

void DemolitionHeli::MissionOK() {
  // Unlike DemolitionCount::MissionOK, this reports no win itself; it only sets the flag and the
  // rating.
  isFinnished = true;
  rateCurrentScore();
}
