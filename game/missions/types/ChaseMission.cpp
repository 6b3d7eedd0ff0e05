/*
 * Drives the robber chase frame by frame: chaseStep measures the distance, then either fills the
 * capture gauge or drains it, and switches the labels to match. The gauge and the chasing flag are
 * class-wide, so they outlive a single controller. A full gauge stops the car and calls captured,
 * while onChaseOver silences the siren.
 */
#include "game/missions/types/ChaseMission.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gui/UIText.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/types/CaptureGauge.h"
#include "game/vehicles/CarAIControlLighto.h"
#include "game/vehicles/TrafficCar.h"

QM_COMPONENT(ChaseMission, CaptureChase) {
  type.field("aicar", &ChaseMission::aicar);
  type.field("siren", &ChaseMission::siren);
  type.field("sirenDist", &ChaseMission::sirenDist);
  type.field("minDistance", &ChaseMission::minDistance);
  type.field("distanceText", &ChaseMission::distanceText);
}

float ChaseMission::sirenVolume(float distance, float sirenDist) {
  // Written as a negated test so that a NaN distance also gives silence; the second test keeps the
  // divisor positive. With a sirenDist of 150, 75 m gives 0.5 - 0.25 = 0.25.
  if (!(distance < sirenDist) || sirenDist <= 0.0f) return 0.0f;
  return 0.5f - 0.5f * distance / sirenDist;
}

std::string ChaseMission::distanceLabel(float distance) {
  // Rounds to the nearest metre, halves away from zero: 56.5 becomes "57 M".
  return std::to_string(static_cast<long long>(std::lround(distance))) + " M";
}

void ChaseMission::awake() {
  CaptureChase::awake();
  if (camMove && aicar) camMove->target2 = &aicar->gameObject();
  markOver(beacon);
}

void ChaseMission::start() {
  Config::currentScore2 = 0.0f;
  Config::currentScore3 = 0.0f;
  if (myWrite) {
    myWrite->ecrireTopLeft("Chase the robber !", 0, true);
    myWrite->InstructionMsg("Gangster are going to escape. Help the police car catch him !", 10.0f, 0.5f);
  }
  if (siren) {
    // Muted before it plays, so nothing is heard until chaseStep sets a volume from the distance.
    siren->volume = 0.0f;
    if (!siren->isPlaying()) siren->play();
  }
  setShown(capturingText, false);
  setShown(targetUI, false);
}

void ChaseMission::onChaseOver() {
  if (siren) siren->stop();
}

void ChaseMission::chaseStep(float dt) {
  isHide = bodyFix && bodyFix->isVisible();
  setShown(targetUI, isHide && qm::time().timeScale != 0.0f);
  // The siren follows last frame's distance: this frame's is measured below, after the camera has moved.
  if (siren) siren->volume = sirenVolume(distance, sirenDist);
  measureDistance();

  // The limit itself counts as in range: at the default 45, exactly 45 m still fills the gauge.
  if (distance <= minDistance) {
    chasingProgress = CaptureGauge::fill(chasingProgress, dt, speedAdd);
    isCHASING = true;
    showProgress();
    setShown(capturingText, true);
    if (distanceText) distanceText->gameObject().setActive(false);
    if (CaptureGauge::isFull(chasingProgress) && !isFinnished) {
      // Replaces the volume set from the distance earlier in this frame.
      if (siren) siren->volume = kSirenCaught;
      if (aicar) {
        // Held, so that the lane follower's next waypoint does not set the car going again.
        if (auto* lane = aicar->gameObject().getComponent<TrafficCar>()) lane->goBrake(false);
        aicar->driving = false;
      }
      captured();
    }
    return;
  }
  if (distanceText) {
    distanceText->setText(distanceLabel(distance));
    distanceText->gameObject().setActive(true);
  }
  setShown(capturingText, false);
  if (chasingProgress > 0.0f) {
    // At a speedAdd of 10 and a dt of 0.1, a gauge of 30 falls to 28 here, where a frame in range
    // would raise it to 31.
    chasingProgress = CaptureGauge::drain(chasingProgress, dt, speedAdd);
    isCHASING = false;
  }
  showProgress();
}
