#include "game/missions/types/RadarMission.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/UIImage.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/captureTargeto.h"
#include "game/missions/CheckMain.h"
#include "game/missions/types/CaptureGauge.h"
#include "game/vehicles/CarAIControlLighto.h"

QM_COMPONENT(RadarMission, MissionController) {
  type.field("audioOk", &RadarMission::audioOk);
  type.field("minDistance", &RadarMission::minDistance);
  type.field("speedAdd", &RadarMission::speedAdd);
  type.field("aicar", &RadarMission::aicar);
  type.field("targetUI", &RadarMission::targetUI);
  type.field("capture", &RadarMission::capture);
  type.field("bodyFix", &RadarMission::bodyFix);
  type.field("Radar", &RadarMission::Radar);
  type.field("capturingText", &RadarMission::capturingText);
  type.field("gauge", &RadarMission::gauge);
  type.field("mytime", &RadarMission::mytime);
  type.field("distance", &RadarMission::distance);
  type.field("isHide", &RadarMission::isHide);
  type.field("isFinnished", &RadarMission::isFinnished);
  type.staticField("chasingProgress", &RadarMission::chasingProgress);
  type.staticField("isCHASING", &RadarMission::isCHASING);
  type.op("missionFin", &RadarMission::missionFin);
}

void RadarMission::setShown(const qm::Ref<qm::GameObject>& o, bool shown) {
  if (o && o->activeSelf() != shown) o->setActive(shown);
}

void RadarMission::awake() {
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
  isFinnished = false;
  if (capture) {
    capture->WorldObject = beacon;
    if (playerCamera) capture->Cam = playerCamera->getComponent<qm::Camera>();
  }
}

void RadarMission::start() {
  if (myWrite) {
    myWrite->ecrireTopLeft("Find the robber !", 0, false);
    myWrite->InstructionMsg("Find the Hummer using a radar!", 10.0f, 0.5f);
  }
  if (camMove && aicar) camMove->target2 = &aicar->gameObject();
  setShown(targetUI, false);
  setShown(capturingText, false);
}

void RadarMission::update() {
  if (Config::Step == Config::stepFinFailed) setShown(Radar, false);
  if (Config::Step == Config::stepFinFailed || isFinnished) return;
  const float dt = qm::time().deltaTime;
  const bool paused = qm::time().timeScale == 0.0f;
  if (camMove) camMove->setTarget2(isCHASING);

  isHide = bodyFix && bodyFix->isVisible();
  setShown(Radar, !paused);
  if (playerCamera && beacon)
    distance = qm::Vec3::distance(playerCamera->transform().position(), beacon->transform().position());
  if (beacon && distance <= minDistance) {
    chasingProgress = CaptureGauge::fill(chasingProgress, dt, speedAdd);
    isCHASING = true;
    setShown(targetUI, isHide && !paused);
    setShown(capturingText, true);
    if (CaptureGauge::isFull(chasingProgress)) {
      setShown(Radar, false);
      Config::currentScore = mytime;
      if (audioOk) audioOk->playDelayed(1.0f);
      if (aicar) aicar->driving = false;
      missionFin();
      isFinnished = true;
    }
  } else {
    isCHASING = false;
    setShown(targetUI, false);
    setShown(capturingText, false);
    chasingProgress = CaptureGauge::drain(chasingProgress, dt, speedAdd);
  }
  if (gauge) gauge->setFillAmount(chasingProgress / CaptureGauge::kFull);
  if (isFinnished) return;
  mytime += dt;
  Config::winScore = CheckMain::oneDecimal(mytime);
}

void RadarMission::onDestroy() {
  if (camMove) camMove->setTarget2(false);
}

void RadarMission::missionFin() {
  // The marker's keeper sits on the marker; never switch off the controller's own object.
  if (capture && &capture->gameObject() != &gameObject()) capture->gameObject().setActive(false);
  if (Config::currentScore == 0.0f) {
    if (myFailure) myFailure->explainFailure("robber are escaped...");
    if (manageMission) manageMission->LostMission();
    return;
  }
  const OneMission& m = Config::currentMISSION;
  Config::winNbStar = CaptureGauge::stars(Config::currentScore, m.star3, m.star2);
  Config::winScore = std::to_string(CaptureGauge::wholeSeconds(Config::currentScore));
  if (manageMission) manageMission->WinMission();
}
