/*
 * Presents a won mission in timed stages. showWin(true) schedules openWin(), which fills the
 * panel, stores the result and schedules drawStars(); that sets StepDraw to 1, and update() then
 * animates the stars until it returns StepDraw to 0. showWin(false) can break this chain at any
 * stage. The stars won, the score and the mission are read from Config, so they must be set before
 * openWin() runs.
 */
#include "game/missions/WinGui.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIText.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/GoalLines.h"
#include "game/missions/ManageDialog.h"
#include "game/missions/MissionText.h"
#include "game/missions/StarRow.h"

QM_COMPONENT(WinGui, qm::Behaviour) {
  type.field("myDialog", &WinGui::myDialog);
  type.field("Star1", &WinGui::Star1);
  type.field("Star2", &WinGui::Star2);
  type.field("Star3", &WinGui::Star3);
  type.field("StarOn", &WinGui::StarOn);
  type.field("StarOff", &WinGui::StarOff);
  type.field("myScore", &WinGui::myScore);
  type.field("goalScore1", &WinGui::goalScore1);
  type.field("goalScore2", &WinGui::goalScore2);
  type.field("goalScore3", &WinGui::goalScore3);
  type.field("audioWin", &WinGui::audioWin);
  type.field("audioStar", &WinGui::audioStar);
  type.field("BtContinue", &WinGui::BtContinue);
  type.field("StepDraw", &WinGui::StepDraw);
  type.field("scaleStar", &WinGui::scaleStar);
  // The names "openWin" and "drawStars" are also the strings given to invoke() below, so a rename
  // has to change both places.
  type.op("showWin", &WinGui::showWin);
  type.op("openWin", &WinGui::openWin);
  type.op("drawStars", &WinGui::drawStars);
}

namespace {
void setText(const qm::Ref<qm::UIText>& t, const std::string& s) {
  if (t) t->setText(s);
}
}  // namespace

void WinGui::awake() {
  if (!myDialog) myDialog = ManageDialog::of(world());
  myWrite = world().findOptionalPartner<MissionWriter>("Main Camera");
}

// Searches again while the reference is empty. The result can still be null, so callers test it.
ManageDialog* WinGui::dialog() {
  if (!myDialog) myDialog = ManageDialog::of(world());
  return myDialog.get();
}

void WinGui::showWin(bool act) {
  if (act) {
    if (audioWin) audioWin->play();
    invoke("openWin", kOpenDelay);
    return;
  }
  // Closed before it opened (the player left at once): it must not open afterwards.
  cancelInvoke();
  // Stops an animation already under way; scaleStar can keep its value because drawStars() starts
  // it from 0.
  StepDraw = 0;
  if (ManageDialog* d = dialog()) d->showWin(false);
  Config::menHangar = 0;
}

void WinGui::openWin() {
  if (ManageDialog* d = dialog()) d->showWin(true);
  if (!myWrite) myWrite = world().findOptionalPartner<MissionWriter>("Main Camera");
  if (myWrite) {
    myWrite->ecrireMission(missionText("mission_complete"), 0);
    myWrite->clearFailedExplication();
  }
  storeResult();
  const std::array<qm::UIImage*, 3> stars{Star1.get(), Star2.get(), Star3.get()};
  showStarRow(stars, Config::winNbStar, StarOn, StarOff);
  const OneMission& m = Config::currentMISSION;
  setText(myScore, m.starmsg + " : " + FPLocalization::NumberToLocalizedString(Config::winScore) + " " + m.starunite);
  const GoalLines goals = goalLinesOf(m);
  setText(goalScore3, goals.three);
  setText(goalScore2, goals.two);
  setText(goalScore1, goals.one);
  // The stars are shrunk to nothing here so that they stay unseen during the delay before
  // drawStars().
  for (qm::UIImage* s : stars)
    if (s) s->gameObject().transform().setLocalScale(qm::Vec3::zero());
  invoke("drawStars", kStarsDelay);
}

// Only the gain over the stored best is added: a best of 1 and a win with 3 stars add 2. An equal
// or lower result returns early, so replaying a mission or opening the screen twice never counts
// the same stars again.
void WinGui::storeResult() {
  const int key = bestStarsId(Config::currentMISSION.Id);
  const int best = stored::mission.read(key);
  if (Config::winNbStar <= best) return;
  stored::mission.write(key, Config::winNbStar);
  Config::STARS += Config::winNbStar - best;
  stored::stars.write(Config::STARS);
  qm::prefs().save();
}

void WinGui::drawStars() {
  if (audioStar) audioStar->play();
  StepDraw = 1;
  scaleStar = 0.0f;
}

void WinGui::update() {
  // This object keeps updating while the panel is hidden, so the button's own visibility decides
  // whether Enter counts.
  if (BtContinue && BtContinue->activeInHierarchy() && qm::Input::getKeyDown(qm::Key::Return))
    if (auto* button = BtContinue->getComponent<qm::UIButton>()) button->click();
  if (StepDraw != 1) return;

  const float dt = qm::time().deltaTime;
  scaleStar += dt;
  const qm::Ref<qm::UIImage>* stars[3] = {&Star1, &Star2, &Star3};
  for (int i = 0; i < 3; ++i) {
    if (!*stars[i]) continue;
    qm::Transform& t = (*stars[i])->gameObject().transform();
    // With frames of 0.25 s the stars show at 0.25, 0.5 and 0.75 of their size, turning 90 degrees
    // each time. The fourth frame reaches 1 and sets exact size and zero rotation, because real
    // frame times seldom add up to a whole turn.
    if (scaleStar < 1.0f) {
      t.setLocalScale({scaleStar, scaleStar, 1.0f});
      // The outer stars turn one way, the middle one the other, a full turn per second.
      const float turn = (i == 1 ? -360.0f : 360.0f) * dt;
      qm::Vec3 e = t.localEulerAngles();
      e.z += turn;
      t.setLocalEulerAngles(e);
    } else {
      t.setLocalScale(qm::Vec3::one());
      t.setLocalEulerAngles(qm::Vec3::zero());
    }
  }
  if (scaleStar >= 1.0f) {
    StepDraw = 0;
    scaleStar = 0.0f;
  }
}
