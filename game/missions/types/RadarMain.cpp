/*
 * Runs the arrest from opening to result. awake finds the partners and picks the speed camera,
 * start zeroes the scores and schedules the three opening steps by name, and update holds the
 * turned view and watches for the car's escape. Contact arrives from outside through
 * currentlyCollide, which adds up timeArrest and wins at 100 %. MissionOK and MissionFailed both
 * test and set isFinnished, so the first result stands.
 */
#include "game/missions/types/RadarMain.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/UIText.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/GyroManage.h"
#include "game/missions/CommonStars.h"
#include "game/missions/ManageMission.h"
#include "game/missions/types/RadarFlash.h"
#include "game/vehicles/AIMain.h"

QM_COMPONENT(RadarMain, MissionController) {
  type.field("myRadar", &RadarMain::myRadar);
  type.field("waitBeforeStart", &RadarMain::waitBeforeStart);
  type.field("waitCoef", &RadarMain::waitCoef);
  type.field("TimeToArrest", &RadarMain::TimeToArrest);
  type.field("myAICar", &RadarMain::myAICar);
  type.field("progressText", &RadarMain::progressText);
  type.field("timeArrest", &RadarMain::timeArrest);
  type.field("isFinnished", &RadarMain::isFinnished);
  type.op("currentlyCollide", &RadarMain::currentlyCollide);
  type.op("FlashRadar", &RadarMain::FlashRadar);
  type.op("RetourCam", &RadarMain::RetourCam);
  type.op("ActiveGyro", &RadarMain::ActiveGyro);
  type.op("MissionOK", &RadarMain::MissionOK);
  type.op("MissionFailed", &RadarMain::MissionFailed);
  type.op("getStar", &RadarMain::getStar);
}

int RadarMain::arrestPercent(float time, float timeToArrest) {
  if (timeToArrest <= 0.0f) return 100;
  return static_cast<int>(std::ceil(time / timeToArrest * 100.0f));
}

void RadarMain::awake() {
  qm::World& w = world();
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findOptionalPartner<HudText>("Main Camera");
  manageMission = w.findPartner<MissionFlow>("Missions");
  myCameraMove = w.findOptionalComponent<CameraMove>("Main Camera");
  myGyro = w.findOptionalComponent<GyroManage>("Player");
  timeArrest = 0.0f;
  waitBeforeStart = kCreationWait;
  isFinnished = false;
  // The map's speed cameras stand by the mission manager; a template that brings its own keeps it when the map
  // has none at the chosen place.
  if (const ManageMission* manager = w.findOptionalComponent<ManageMission>("Missions")) {
    const float opt1 = Config::currentMISSION.opt1;
    const qm::Ref<qm::GameObject>& chosen =
        opt1 == 1.0f ? manager->Radar1 : (opt1 == 2.0f ? manager->Radar2 : manager->Radar3);
    if (chosen)
      if (RadarFlash* flash = chosen->getComponent<RadarFlash>()) myRadar = flash;
  }
}

void RadarMain::start() {
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
  if (myWrite) {
    myWrite->ecrireTopLeft("Chase and collide the car\nto arrest it", 0, true);
    myWrite->setRadarTarget(myAICar ? &myAICar->gameObject() : nullptr);
  }
  if (progressText) progressText->gameObject().setActive(false);
  // The strings must match the names registered with type.op above. With waitCoef 1 the steps run
  // at 2, 2.5 and 3 s; with 2 they run at 4, 4.5 and 5 s, since only the first delay is scaled.
  invoke("FlashRadar", 2.0f * waitCoef);
  invoke("RetourCam", 2.0f * waitCoef + 0.5f);
  invoke("ActiveGyro", 2.0f * waitCoef + 1.0f);
  if (myCameraMove) myCameraMove->setRotate({0.0f, kOpeningTurn, 0.0f});
}

void RadarMain::update() {
  // Once a result is up, opening steps still pending are dropped, so no late flash or siren starts
  // over it.
  if (Config::Step == Config::stepFin || Config::Step == Config::stepFinFailed) {
    cancelInvoke();
    return;
  }
  // While this countdown runs, the flag is cleared every frame. RetourCam has to come after it
  // ends, or the next frame undoes it: 2.4 s of hold against 2.5 s at waitCoef 1.
  if (waitBeforeStart >= 0.0f) {
    waitBeforeStart -= qm::time().deltaTime;
    if (myCameraMove) myCameraMove->isRetourAngleNormal = false;
  }
  // The car's driver stops for good at the end of its route or when the car is wrecked; either way it is lost.
  if (!isFinnished && myAICar && myAICar->isFinnish) MissionFailed();
}

void RadarMain::FlashRadar() {
  if (myRadar) myRadar->activeFlash();
}

void RadarMain::RetourCam() {
  if (myCameraMove) myCameraMove->isRetourAngleNormal = true;
}

void RadarMain::ActiveGyro() {
  if (!myGyro) return;
  myGyro->SetForceGyro(true);
  gyroOn_ = true;
}

// The light bar is the arrest's: free flight after it goes on without lights and siren.
void RadarMain::onDestroy() {
  if (gyroOn_ && myGyro) myGyro->SetForceGyro(false);
}

// Each call adds a whole deltaTime, so the caller must report at most one contact per physics
// step; RadarCollide filters the repeats.
void RadarMain::currentlyCollide() {
  if (isFinnished) return;
  timeArrest += qm::time().deltaTime;
  const int percent = arrestPercent(timeArrest, TimeToArrest);
  Config::currentScore2 = static_cast<float>(percent);
  if (progressText) {
    progressText->setText("ARREST " + std::to_string(percent) + " %");
    if (!progressText->gameObject().activeSelf()) progressText->gameObject().setActive(true);
  }
  if (percent >= 100) MissionOK();
}

void RadarMain::MissionOK() {
  if (isFinnished) return;
  // Set before the car is stopped, so that update cannot take the stopped car for one that got
  // away.
  isFinnished = true;
  if (myAICar) myAICar->ForceFinnish();
  rateCurrentScore();
  if (manageMission) manageMission->WinMission();
}

void RadarMain::MissionFailed() {
  if (isFinnished) return;
  isFinnished = true;
  if (myFailure) myFailure->explainFailure("Criminal got away!");
  if (manageMission) manageMission->LostMission();
}

// Has no guard against repeats: RadarStar switches itself off before calling, which keeps each
// pickup to one point.
void RadarMain::getStar() {
  if (qm::AudioSource* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
  Config::currentScore += 1.0f;
}
