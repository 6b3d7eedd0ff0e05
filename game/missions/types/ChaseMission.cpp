#include "game/missions/types/ChaseMission.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIText.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/captureTargeto.h"
#include "game/missions/CheckMain.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/types/CaptureFinish.h"
#include "game/missions/types/CaptureGauge.h"
#include "game/vehicles/CarAIControlLighto.h"
#include "game/vehicles/TrafficCar.h"

QM_COMPONENT(ChaseMission, MissionController) {
  type.field("aicar", &ChaseMission::aicar);
  type.field("siren", &ChaseMission::siren);
  type.field("sirenDist", &ChaseMission::sirenDist);
  type.field("audioOk", &ChaseMission::audioOk);
  type.field("minDistance", &ChaseMission::minDistance);
  type.field("speedAdd", &ChaseMission::speedAdd);
  type.field("targetUI", &ChaseMission::targetUI);
  type.field("distanceText", &ChaseMission::distanceText);
  type.field("capturingText", &ChaseMission::capturingText);
  type.field("gauge", &ChaseMission::gauge);
  type.field("capture", &ChaseMission::capture);
  type.field("bodyFix", &ChaseMission::bodyFix);
  type.field("mytime", &ChaseMission::mytime);
  type.field("distance", &ChaseMission::distance);
  type.field("isFinnished", &ChaseMission::isFinnished);
  type.field("isHide", &ChaseMission::isHide);
  type.op("missionFin", &ChaseMission::missionFin);
}

float ChaseMission::sirenVolume(float distance, float sirenDist) {
  if (!(distance < sirenDist) || sirenDist <= 0.0f) return 0.0f;
  return 0.5f - 0.5f * distance / sirenDist;
}

std::string ChaseMission::distanceLabel(float distance) {
  return std::to_string(static_cast<long long>(std::lround(distance))) + " M";
}

void ChaseMission::awake() {
  chasingProgress = 0.0f;
  isCHASING = false;
  qm::World& w = world();
  playerCamera = w.find("Main Camera");
  camMove = w.findOptionalComponent<CameraMove>("Main Camera");
  if (camMove && aicar) camMove->target2 = &aicar->gameObject();
  beacon = w.find("Beacon");
  mytime = 0.0f;
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findOptionalPartner<HudText>("Main Camera");
  manageMission = w.findPartner<MissionFlow>("Missions");
  if (capture) {
    capture->WorldObject = beacon.get();
    if (playerCamera) capture->Cam = playerCamera->getComponent<qm::Camera>();
  }
}

void ChaseMission::start() {
  Config::currentScore2 = 0.0f;
  Config::currentScore3 = 0.0f;
  if (myWrite) {
    myWrite->ecrireTopLeft("Chase the robber !", 0, true);
    myWrite->InstructionMsg("Gangster are going to escape. Help the police car catch him !", 10.0f, 0.5f);
  }
  if (siren) {
    siren->volume = 0.0f;
    if (!siren->isPlaying()) siren->play();
  }
  setShown(capturingText, false);
  setShown(targetUI, false);
}

void ChaseMission::update() {
  if (Config::Step == Config::stepInGameButNotReady) Config::Step = Config::stepInGame;
  if (Config::Step == Config::stepFin || Config::Step == Config::stepFinFailed) {
    cancelInvoke();
    if (siren) siren->stop();
    return;
  }
  if (isFinnished) return;
  if (HelicopterController::heliCrash) {
    if (capture) capture->gameObject().setActive(false);
    return;
  }
  if (camMove) camMove->setTarget2(isCHASING);
  const float dt = qm::time().deltaTime;
  chaseStep(dt);
  // The capture's own frame keeps the whole seconds it was rated with on the win screen.
  if (isFinnished) return;
  mytime += dt;
  Config::winScore = CheckMain::oneDecimal(mytime);
}

void ChaseMission::chaseStep(float dt) {
  isHide = bodyFix && bodyFix->isVisible();
  setShown(targetUI, isHide && qm::time().timeScale != 0.0f);
  // The siren follows last frame's distance: this frame's is measured below, after the camera has moved.
  if (siren) siren->volume = sirenVolume(distance, sirenDist);
  if (playerCamera && beacon)
    distance = qm::Vec3::distance(playerCamera->transform().position(), beacon->transform().position());

  if (distance <= minDistance) {
    chasingProgress = CaptureGauge::fill(chasingProgress, dt, speedAdd);
    isCHASING = true;
    if (gauge) gauge->setFillAmount(chasingProgress / CaptureGauge::kFull);
    setShown(capturingText, true);
    if (distanceText) distanceText->gameObject().setActive(false);
    if (CaptureGauge::isFull(chasingProgress) && !isFinnished) {
      Config::currentScore = mytime;
      if (siren) siren->volume = kSirenCaught;
      if (audioOk) audioOk->playDelayed(kOkDelay);
      if (aicar) {
        // Held, so that the lane follower's next waypoint does not set the car going again.
        if (auto* lane = aicar->gameObject().getComponent<TrafficCar>()) lane->goBrake(false);
        aicar->driving = false;
      }
      missionFin();
      isFinnished = true;
    }
    return;
  }
  if (distanceText) {
    distanceText->setText(distanceLabel(distance));
    distanceText->gameObject().setActive(true);
  }
  setShown(capturingText, false);
  if (chasingProgress > 0.0f) {
    chasingProgress = CaptureGauge::drain(chasingProgress, dt, speedAdd);
    isCHASING = false;
  }
  if (gauge) gauge->setFillAmount(chasingProgress / CaptureGauge::kFull);
}

void ChaseMission::missionFin() {
  if (capture) capture->gameObject().setActive(false);
  finishCapture(myFailure, manageMission);
}
