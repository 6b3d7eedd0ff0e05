/*
 * Drives the flying scene through the phase held in Config::Step. awake chooses the opening phase,
 * start finds the partners, hides the controls and arms a wait, and update ends that wait, polls
 * one input path and passes on the back key. Because the phase is shared, backKey can release the
 * wait simply by leaving the intro phase.
 */
#include "game/core/MyGame.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Platform.h"
#include "engine/input/Input.h"
#include "game/core/Config.h"

QM_COMPONENT(MyGame, qm::Behaviour) {
  type.field("inClavier", &MyGame::inClavier);
  type.field("inTactil", &MyGame::inTactil);
  type.field("wait2sec", &MyGame::wait2sec);
  type.field("mustWait", &MyGame::mustWait);
}

void MyGame::awake() {
  // The intro needs both the flag and an "IntroCam" object. The flag is cleared right after, so
  // the next load opens in stepRotation unless other code sets it again.
  Config::Step = Config::showIntro && world().find("IntroCam") ? Config::stepIntroCam : Config::stepRotation;
  Config::showIntro = false;
  Config::comeFromOpengl = true;
  Config::winNbStar = 0;
  Config::PauseBecauseInterstitial = false;
  if (!Config::muteAll) qm::Platform::setAudioPaused(false);
  if (qm::GameObject* canvas = world().find("Canvas")) canvas->setActive(false);
}

void MyGame::start() {
  // The default must be in place before the touch input is looked up on inTactil below.
  if (!inTactil) inTactil = &gameObject();
  touch = qm::PartnerRef<ControlInput>::on(inTactil.get());
  keyboard = qm::PartnerRef<ControlInput>::on(inClavier.get());
  if (touch) touch->StartMe();
  pauseMenu = world().findOptionalPartner<PauseMenu>("PauseBox");
  if (Config::PadMode == 2)
    if (qm::GameObject* right = world().find("RightPad")) right->setActive(false);
  if (qm::GameObject* second = world().find("SecondButton")) second->transform().setLocalScale(qm::Vec3::zero());
  allControl = world().find("AllControls");
  if (allControl) allControl->setActive(false);
  Config::showGUI = false;
  wait2sec = 0.0f;
  mustWait = true;
}

void MyGame::update() {
  // Time in the intro camera is not counted. With frames of 0.25 s the sum is exactly 1.0 on the
  // fourth, which is not above the limit, so the controls appear on the fifth.
  if (mustWait && Config::Step != Config::stepIntroCam) {
    wait2sec += qm::time().deltaTime;
    if (wait2sec > 1.0f) {
      if (allControl) allControl->setActive(true);
      Config::showGUI = true;
      Config::Step = Config::stepInGameButNotReady;
      Config::LastStep = Config::stepInGameButNotReady;
      mustWait = false;
    }
  }
  // Phones poll the touch pads; on desktop the keyboard drives flight unless the mouse plays the finger (--touch).
  if (qm::Input::touchControls()) {
    if (touch) touch->UpdateMe();
  } else if (keyboard) {
    keyboard->UpdateMe();
  }
  if (qm::Input::backKeyDown()) backKey();
}

void MyGame::backKey() {
  switch (Config::Step) {
    case Config::stepFin:
    // Listed so that the key does nothing in these phases; the default branch would ask for the
    // pause menu.
    case Config::stepFinFailed: break;
    case Config::stepIntroCam:
      // Leaving the intro phase lets the wait in update start counting, so the controls follow
      // about a second later.
      Config::Step = Config::stepRotation;
      if (auto text = world().findOptionalPartner<HudText>("Main Camera")) text->Clear();
      break;
    case Config::stepLoadingMission:
      if (auto missions = world().findOptionalPartner<MissionHost>("Missions")) missions->onClickAbortMission();
      break;
    case Config::stepWinMission:
      if (auto missions = world().findOptionalPartner<MissionHost>("Missions")) missions->onClickWinEndMission();
      break;
    case Config::stepRefuel: world().loadScene("menu"); break;
    default:
      if (pauseMenu) pauseMenu->askForPause();
      break;
  }
}
