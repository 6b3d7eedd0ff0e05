#include "game/missions/types/ChaseMission1.h"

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
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/captureTargeto.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/CheckMain.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/MissionText.h"
#include "game/missions/types/CaptureFinish.h"
#include "game/missions/types/CaptureGauge.h"

QM_COMPONENT(ChaseMission1, MissionController) {
  type.field("goalCapture", &ChaseMission1::goalCapture);
  type.field("targetobj", &ChaseMission1::targetobj);
  type.field("fix2", &ChaseMission1::fix2);
  type.field("placeFind", &ChaseMission1::placeFind);
  type.field("spotlighto", &ChaseMission1::spotlighto);
  type.field("audioOk", &ChaseMission1::audioOk);
  type.field("speedAdd", &ChaseMission1::speedAdd);
  type.field("targetUI", &ChaseMission1::targetUI);
  type.field("distanceText", &ChaseMission1::distanceText);
  type.field("capturingText", &ChaseMission1::capturingText);
  type.field("gauge", &ChaseMission1::gauge);
  type.field("capture", &ChaseMission1::capture);
  type.field("bodyFix", &ChaseMission1::bodyFix);
  type.field("fogColor", &ChaseMission1::fogColor);
  type.field("fogDensity", &ChaseMission1::fogDensity);
  type.field("ambientColor", &ChaseMission1::ambientColor);
  type.field("isNightVision", &ChaseMission1::isNightVision);
  type.field("isCowFind", &ChaseMission1::isCowFind);
  type.field("mytime", &ChaseMission1::mytime);
  type.field("distance", &ChaseMission1::distance);
  type.field("isFinnished", &ChaseMission1::isFinnished);
  type.field("isHide", &ChaseMission1::isHide);
  type.field("waypointPathed", &ChaseMission1::waypointPathed);
  type.op("nextFind", &ChaseMission1::nextFind);
  type.op("missionFin", &ChaseMission1::missionFin);
}

namespace {

const char* findHelpOf(bool cow) { return cow ? "level_help_message_find_cow" : "level_help_message_find_car"; }

}  // namespace

std::string ChaseMission1::distanceLabel(float distance) {
  return FPLocalization::NumberToLocalizedString(static_cast<int>(std::lround(distance))) + " " + missionText("m");
}

void ChaseMission1::awake() {
  chasingProgress = 0.0f;
  isCHASING = false;
  qm::World& w = world();
  direct = w.findOptionalComponent<qm::Light>("Directional light");
  playerCamera = w.find("Main Camera");
  camMove = w.findOptionalComponent<CameraMove>("Main Camera");
  if (camMove) camMove->target2 = goalCapture;
  beacon = w.find("Beacon");
  mytime = 0.0f;
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findOptionalPartner<HudText>("Main Camera");
  manageMission = w.findPartner<MissionFlow>("Missions");
  if (capture) {
    capture->WorldObject = placeFind;
    if (playerCamera) capture->Cam = playerCamera->getComponent<qm::Camera>();
  }
  player_ = w.find("Player");
  followHelicopter();
}

void ChaseMission1::start() {
  Config::currentScore2 = 0.0f;
  Config::currentScore3 = 0.0f;
  if (myWrite) {
    if (isNightVision) {
      myWrite->ecrireTopLeft("Find the Arms smuggling!", 0, false);
      myWrite->InstructionMsg("According to our data, Someone from the local people can hide arms smuggling", 10.0f,
                              0.5f);
    } else {
      myWrite->ecrireTopLeft(missionText(isCowFind ? "msg_find_cow" : "msg_find_car"), 0, false);
      myWrite->InstructionMsg(missionArrayText(findHelpOf(isCowFind), 0), 10.0f, 0.5f);
    }
  }
  night_.apply(direct.get(), {fogColor, fogDensity, ambientColor}, isNightVision);
  setShown(capturingText, false);
  setShown(targetUI, false);
}

void ChaseMission1::onDestroy() { night_.restore(); }

void ChaseMission1::fixedUpdate() { followHelicopter(); }

void ChaseMission1::lateUpdate() { followHelicopter(); }

void ChaseMission1::followHelicopter() {
  // The spotlight is not made a child of the helicopter: its volume has a body of its own, which must not join the
  // helicopter's. It is set on the helicopter's pose each step instead, before the step tests its volume.
  if (!spotlighto || !player_) return;
  const qm::Transform& heli = player_->transform();
  spotlighto->transform().setPositionAndRotation(heli.position(),
                                                 heli.rotation() * qm::Quat::euler(kSpotPitch, 0.0f, 0.0f));
}

void ChaseMission1::update() {
  if (Config::Step == Config::stepInGameButNotReady) Config::Step = Config::stepInGame;
  if (Config::Step == Config::stepFin || Config::Step == Config::stepFinFailed) {
    cancelInvoke();
    return;
  }
  if (isFinnished) return;
  if (HelicopterController::heliCrash) {
    if (capture) capture->gameObject().setActive(false);
    return;
  }
  if (camMove) camMove->setTarget2(isCHASING);
  const float dt = qm::time().deltaTime;
  searchStep(dt);
  if (isFinnished) return;
  mytime += dt;
  Config::winScore = CheckMain::oneDecimal(mytime);
}

void ChaseMission1::searchStep(float dt) {
  isHide = bodyFix && bodyFix->isVisible();
  const bool paused = qm::time().timeScale == 0.0f;
  setShown(targetUI, isHide && !paused && (!waypointPathed || isCHASING));
  if (!waypointPathed) {
    if (playerCamera && beacon)
      distance = qm::Vec3::distance(playerCamera->transform().position(), beacon->transform().position());
    if (distanceText) {
      distanceText->setText(distanceLabel(distance));
      distanceText->gameObject().setActive(true);
    }
    setShown(capturingText, false);
    return;
  }
  // A touch of the spotlight before the reveal counts once the target is revealed; from the first touch on the
  // gauge fills whether or not the light stays on the target.
  if (!isCHASING) return;
  chasingProgress = CaptureGauge::fill(chasingProgress, dt, speedAdd);
  if (gauge) gauge->setFillAmount(chasingProgress / CaptureGauge::kFull);
  setShown(capturingText, true);
  if (distanceText) distanceText->gameObject().setActive(false);
  if (CaptureGauge::isFull(chasingProgress) && !isFinnished) {
    Config::currentScore = mytime;
    if (audioOk) audioOk->playDelayed(kOkDelay);
    missionFin();
    isFinnished = true;
  }
}

void ChaseMission1::nextFind() {
  setShown(targetobj, true);
  setShown(goalCapture, true);
  waypointPathed = true;
  if (capture) capture->WorldObject = goalCapture;
  if (myWrite) {
    const std::string help =
        isNightVision ? std::string("Find contraband in the village") : missionArrayText(findHelpOf(isCowFind), 1);
    myWrite->InstructionMsg(help, 6.0f, 0.25f);
  }
  bodyFix = fix2;
  // The distance to the area means nothing once inside it; the target is to be found by its light.
  if (distanceText) distanceText->gameObject().setActive(false);
}

void ChaseMission1::missionFin() {
  if (capture) capture->gameObject().setActive(false);
  finishCapture(myFailure, manageMission);
}
