/*
 * Runs what the magnet transport missions have in common: it gathers the objects to carry, plays
 * the intro shot and keeps the delivery and star counts in Config's score slots. awake fills
 * allChildren, which gives both the intro's subject and the number of deliveries needed, so it
 * must run before beginIntro and OneMoreTrash. The last delivery hands control to the subclass
 * through missionPREOK.
 */
#include "game/missions/types/CargoMission.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/flight/Aimant.h"
#include "game/flight/CameraMove.h"
#include "game/flight/CanMagnet.h"

QM_COMPONENT(CargoMission, MissionController) {
  type.field("isFinnished", &CargoMission::isFinnished);
  type.field("allChildren", &CargoMission::allChildren);
  type.field("myAimant", &CargoMission::myAimant);
  type.field("audioOk", &CargoMission::audioOk);
  type.field("CameraFirstPos", &CargoMission::CameraFirstPos);
  type.field("StepIntro", &CargoMission::StepIntro);
  type.field("count", &CargoMission::count);
  type.op("OneMoreTrash", &CargoMission::OneMoreTrash);
  type.op("getStar", &CargoMission::getStar);
  type.op("SecondBT", &CargoMission::SecondBT);
}

void CargoMission::awake() {
  qm::World& w = world();
  myGui = w.findPartner<MissionControls>("GuiControl");
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findPartner<HudText>("Main Camera");
  myCameraMove = w.findComponent<CameraMove>("Main Camera");
  myWarn = w.findPartner<EndPadBlinker>("EndMission");
  allChildren.clear();
  // The list is rebuilt from the scene, replacing what the registered field held; its size becomes
  // the delivery total.
  if (const qm::GameObject* all = w.find("AllMagnet"))
    for (CanMagnet* can : all->getComponentsInChildren<CanMagnet>()) allChildren.emplace_back(can);
  isFinnished = false;
}

void CargoMission::objective(const std::string& msg, int color, qm::GameObject* target) {
  if (!myWrite) return;
  myWrite->ecrireTopLeft(msg, color, true);
  myWrite->setRadarTarget(target);
}

bool CargoMission::resultShown() {
  return Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission;
}

void CargoMission::beginIntro() {
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
  StepIntro = true;
  count = 0.0f;
  const CanMagnet* first = allChildren.empty() ? nullptr : allChildren.front().get();
  // With no object, camera or start pose only the camera move is skipped; the intro still runs its
  // time with the controls hidden.
  if (myCameraMove && CameraFirstPos && first) {
    const qm::Transform& cam = CameraFirstPos->transform();
    myCameraMove->DecrocheAndGo(cam.position(), first->transform().position() + qm::Vec3::up() * 2.0f, cam.right());
  }
  showFlightControls(myGui, false);
}

bool CargoMission::updateIntro() {
  // The left test short-circuits, so the timer is advanced only during an intro and true is
  // returned once for each.
  if (!StepIntro || !kIntro.advance(count)) return false;
  StepIntro = false;
  MissionIntro::finish(myWrite, myCameraMove, myGui);
  return true;
}

void CargoMission::OneMoreTrash() {
  if (isFinnished) return;
  if (myAimant) myAimant->DettachObj();
  if (audioOk)
    if (auto* sound = audioOk->getComponent<qm::AudioSource>()) sound->play();
  Config::currentScore2 += 1.0f;
  // With three objects, the third delivery brings the count to 3 and 3 >= 3 passes. isFinnished is
  // not set here, so until it is, a further delivery calls missionPREOK again.
  if (Config::currentScore2 >= static_cast<float>(allChildren.size())) missionPREOK();
}

void CargoMission::getStar() {
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
  Config::currentScore += 1.0f;
}

void CargoMission::SecondBT() {
  if (myAimant) myAimant->DettachObj();
}
