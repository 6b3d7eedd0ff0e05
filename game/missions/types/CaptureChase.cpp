/*
 * Carries the parts of a capture chase that its kinds share: the step rules, the clock, the marker
 * and the ending. update filters out the frames in which no chase runs and hands the rest to
 * chaseFrame, which calls the kind's chaseStep. A kind reports a full gauge through captured,
 * which stores the time, rates it through missionFin and raises isFinnished to stop the clock.
 */
#include "game/missions/types/CaptureChase.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/UIImage.h"
#include "engine/render/Camera.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/captureTargeto.h"
#include "game/missions/CheckMain.h"
#include "game/missions/types/CaptureFinish.h"
#include "game/missions/types/CaptureGauge.h"

QM_COMPONENT(CaptureChase, MissionController) {
  type.field("audioOk", &CaptureChase::audioOk);
  type.field("speedAdd", &CaptureChase::speedAdd);
  type.field("targetUI", &CaptureChase::targetUI);
  type.field("capturingText", &CaptureChase::capturingText);
  type.field("gauge", &CaptureChase::gauge);
  type.field("capture", &CaptureChase::capture);
  type.field("bodyFix", &CaptureChase::bodyFix);
  type.field("mytime", &CaptureChase::mytime);
  type.field("distance", &CaptureChase::distance);
  type.field("isFinnished", &CaptureChase::isFinnished);
  type.field("isHide", &CaptureChase::isHide);
  type.op("missionFin", &CaptureChase::missionFin);
}

void CaptureChase::awake() {
  // Both are references to class-wide values that outlive the controller, so without this reset a
  // new chase would begin with the last one's gauge.
  progress_ = 0.0f;
  rising_ = false;
  qm::World& w = world();
  playerCamera = w.find("Main Camera");
  camMove = w.findOptionalComponent<CameraMove>("Main Camera");
  beacon = w.find("Beacon");
  mytime = 0.0f;
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findOptionalPartner<HudText>("Main Camera");
  manageMission = w.findPartner<MissionFlow>("Missions");
}

void CaptureChase::update() {
  if (Config::Step == Config::stepInGameButNotReady) Config::Step = Config::stepInGame;
  if (Config::Step == Config::stepFin || Config::Step == Config::stepFinFailed) {
    cancelInvoke();
    onChaseOver();
    return;
  }
  if (isFinnished) return;
  // A crash also holds the clock and the gauge, since chaseFrame is not reached.
  if (HelicopterController::heliCrash) {
    if (capture) capture->gameObject().setActive(false);
    return;
  }
  chaseFrame();
}

void CaptureChase::chaseFrame() {
  // Set before chaseStep, so the camera follows the gauge's state as the previous frame left it.
  if (camMove) camMove->setTarget2(rising_);
  const float dt = qm::time().deltaTime;
  chaseStep(dt);
  // The capture's own frame keeps the whole seconds it was rated with on the win screen.
  if (isFinnished) return;
  // The clock moves after the step, so a capture is rated with the time up to the frame before it.
  mytime += dt;
  Config::winScore = CheckMain::oneDecimal(mytime);
}

void CaptureChase::markOver(const qm::Ref<qm::GameObject>& target) {
  if (!capture) return;
  capture->WorldObject = target;
  if (playerCamera) capture->Cam = playerCamera->getComponent<qm::Camera>();
}

void CaptureChase::measureDistance() {
  if (playerCamera && beacon)
    distance = qm::Vec3::distance(playerCamera->transform().position(), beacon->transform().position());
}

void CaptureChase::showProgress() {
  // The bar takes a fraction: 45 points of 100 fill it to 0.45.
  if (gauge) gauge->setFillAmount(progress_ / CaptureGauge::kFull);
}

void CaptureChase::captured() {
  // The time must be stored before missionFin, which does the rating. isFinnished then tells
  // chaseFrame to leave Config::winScore as the ending set it.
  Config::currentScore = mytime;
  if (audioOk) audioOk->playDelayed(kOkDelay);
  missionFin();
  isFinnished = true;
}

void CaptureChase::missionFin() {
  // The marker's keeper sits on the marker; never switch off the controller's own object.
  if (capture && &capture->gameObject() != &gameObject()) capture->gameObject().setActive(false);
  finishCapture(myFailure, manageMission);
}
