/*
 * Runs the radar search on top of CaptureChase. update hands over to the base's chaseFrame until
 * the mission is lost or finished, and chaseStep measures the distance, then fills or drains the
 * class-wide chasingProgress and shows or hides the radar, marker and label to match.
 */
#include "game/missions/types/RadarMission.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/types/CaptureGauge.h"
#include "game/vehicles/CarAIControlLighto.h"

QM_COMPONENT(RadarMission, CaptureChase) {
  type.field("minDistance", &RadarMission::minDistance);
  type.field("aicar", &RadarMission::aicar);
  type.field("Radar", &RadarMission::Radar);
  type.staticField("chasingProgress", &RadarMission::chasingProgress);
  type.staticField("isCHASING", &RadarMission::isCHASING);
}

void RadarMission::awake() {
  CaptureChase::awake();
  if (camMove && aicar) camMove->target2 = &aicar->gameObject();
  isFinnished = false;
  markOver(beacon);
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
  chaseFrame();
}

void RadarMission::chaseStep(float dt) {
  const bool paused = qm::time().timeScale == 0.0f;
  // Despite its name, isHide is true when the car's body is visible; the marker below depends on
  // that.
  isHide = bodyFix && bodyFix->isVisible();
  setShown(Radar, !paused);
  measureDistance();
  // Uses the distance measured just above, limit included. Without a beacon the gauge can only
  // drain.
  if (beacon && distance <= minDistance) {
    chasingProgress = CaptureGauge::fill(chasingProgress, dt, speedAdd);
    isCHASING = true;
    setShown(targetUI, isHide && !paused);
    setShown(capturingText, true);
    if (CaptureGauge::isFull(chasingProgress)) {
      // Hidden again here because this same step has already shown it above.
      setShown(Radar, false);
      if (aicar) aicar->driving = false;
      captured();
    }
  } else {
    isCHASING = false;
    setShown(targetUI, false);
    setShown(capturingText, false);
    chasingProgress = CaptureGauge::drain(chasingProgress, dt, speedAdd);
  }
  showProgress();
}

void RadarMission::onDestroy() {
  // Gives up the second camera target that awake and start set to the car.
  if (camMove) camMove->setTarget2(false);
}
