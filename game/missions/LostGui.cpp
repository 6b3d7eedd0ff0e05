/*
 * Times the failure screen and fits its text to what was lost. showLost(true) schedules openLost,
 * which shows the panel through ManageDialog, sets the buttons by Config::MissionStep, plays the
 * sound and writes the failure notice. showLost(false) cancels a pending opening and hides the
 * layer. Partners looked up in awake are looked up again on use while they are still empty.
 */
#include "game/missions/LostGui.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIText.h"
#include "engine/input/Input.h"
#include "game/core/Config.h"
#include "game/missions/ManageDialog.h"
#include "game/missions/MissionText.h"
#include "game/vehicles/LigtoFastTraffic.h"

QM_COMPONENT(LostGui, qm::Behaviour) {
  type.field("myDialog", &LostGui::myDialog);
  type.field("myRetry", &LostGui::myRetry);
  type.field("myBTAbortMission", &LostGui::myBTAbortMission);
  type.field("BtRetry", &LostGui::BtRetry);
  type.field("audioLost", &LostGui::audioLost);
  type.op("showLost", &LostGui::showLost);
  type.op("openLost", &LostGui::openLost);
  type.op("onClick_Home", &LostGui::onClick_Home);
}

void LostGui::awake() {
  if (!myDialog) myDialog = ManageDialog::of(world());
  myWrite = world().findOptionalPartner<MissionWriter>("Main Camera");
}

ManageDialog* LostGui::dialog() {
  if (!myDialog) myDialog = ManageDialog::of(world());
  return myDialog.get();
}

void LostGui::showLost(bool act) {
  if (act) {
    invoke("openLost", kOpenDelay);
    return;
  }
  // Drops an openLost that is still waiting, so closing within the delay does not let the screen
  // pop up later.
  cancelInvoke();
  if (ManageDialog* d = dialog()) d->showLost(false);
  // The menu's full-screen advertisement comes back after every second lost screen.
  if (Config::failedLevelInt) {
    // failedLevelInt flips on each close: false becomes true, and the next close finds true,
    // resets menHangar to 0 and starts the pair again.
    Config::menHangar = 0;
    Config::failedLevelInt = false;
  } else {
    Config::failedLevelInt = true;
  }
}

void LostGui::openLost() {
  if (ManageDialog* d = dialog()) d->showLost(true);
  // A crash in free flight (no mission running) can only respawn; after a mission the player may also give up.
  const bool inMission = Config::MissionStep != Config::mstepNone;
  if (myBTAbortMission) myBTAbortMission->setActive(inMission);
  if (myRetry) myRetry->setText(missionText(inMission ? "retry_mission" : "respawn"));
  if (audioLost) audioLost->play();
  if (!myWrite) myWrite = world().findOptionalPartner<MissionWriter>("Main Camera");
  if (myWrite) myWrite->ecrireMission(missionText("mission_fail"), 1);
}

void LostGui::onClick_Home() {
  // Static flags outlive the scene, so they are cleared before the menu loads.
  LigtoFastTraffic::desibleSpawn = false;
  LigtoFastTraffic::inMission = false;
  world().loadScene("menu");
}

void LostGui::update() {
  // Testing activeInHierarchy leaves Enter without effect while the panel is hidden, since update
  // may still run then.
  if (BtRetry && BtRetry->activeInHierarchy() && qm::Input::getKeyDown(qm::Key::Return))
    if (auto* button = BtRetry->getComponent<qm::UIButton>()) button->click();
}
