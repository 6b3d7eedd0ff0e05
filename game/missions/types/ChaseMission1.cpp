#include "game/missions/types/ChaseMission1.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/UIText.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/captureTargeto.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/MissionText.h"
#include "game/missions/types/CaptureGauge.h"

QM_COMPONENT(ChaseMission1, CaptureChase) {
  type.field("goalCapture", &ChaseMission1::goalCapture);
  type.field("targetobj", &ChaseMission1::targetobj);
  type.field("fix2", &ChaseMission1::fix2);
  type.field("placeFind", &ChaseMission1::placeFind);
  type.field("spotlighto", &ChaseMission1::spotlighto);
  type.field("distanceText", &ChaseMission1::distanceText);
  type.field("fogColor", &ChaseMission1::fogColor);
  type.field("fogDensity", &ChaseMission1::fogDensity);
  type.field("ambientColor", &ChaseMission1::ambientColor);
  type.field("isNightVision", &ChaseMission1::isNightVision);
  type.field("isCowFind", &ChaseMission1::isCowFind);
  type.field("waypointPathed", &ChaseMission1::waypointPathed);
  type.op("nextFind", &ChaseMission1::nextFind);
}

namespace {

const char* findHelpOf(bool cow) { return cow ? "level_help_message_find_cow" : "level_help_message_find_car"; }

}  // namespace

std::string ChaseMission1::distanceLabel(float distance) {
  return FPLocalization::NumberToLocalizedString(static_cast<int>(std::lround(distance))) + " " + missionText("m");
}

void ChaseMission1::awake() {
  CaptureChase::awake();
  direct = world().findOptionalComponent<qm::Light>("Directional light");
  if (camMove) camMove->target2 = goalCapture;
  markOver(placeFind);
  player_ = world().find("Player");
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

void ChaseMission1::chaseStep(float dt) {
  isHide = bodyFix && bodyFix->isVisible();
  const bool paused = qm::time().timeScale == 0.0f;
  setShown(targetUI, isHide && !paused && (!waypointPathed || isCHASING));
  if (!waypointPathed) {
    measureDistance();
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
  showProgress();
  setShown(capturingText, true);
  if (distanceText) distanceText->gameObject().setActive(false);
  if (CaptureGauge::isFull(chasingProgress) && !isFinnished) captured();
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
