/*
 * Switches the dialog panels so that opening one hides the other three. Each show method sets the
 * layer's root first, then the panels. Win and lost close differently from loading and pause:
 * their own panel keeps its active flag, and the hidden root takes it off the screen.
 */
#include "game/missions/ManageDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

QM_COMPONENT(ManageDialog, qm::Behaviour) {
  type.field("Canvas", &ManageDialog::Canvas);
  type.field("PauseUI", &ManageDialog::PauseUI);
  type.field("WinUI", &ManageDialog::WinUI);
  type.field("LostUI", &ManageDialog::LostUI);
  type.field("LoadingMission", &ManageDialog::LoadingMission);
  type.op("showLoadingMission", &ManageDialog::showLoadingMission);
  type.op("showWin", &ManageDialog::showWin);
  type.op("showLost", &ManageDialog::showLost);
  type.op("showPause", &ManageDialog::showPause);
}

namespace {
// Panels the scene leaves unset are skipped, so a layer with fewer panels still works.
void set(const qm::Ref<qm::GameObject>& panel, bool active) {
  if (panel) panel->setActive(active);
}
}  // namespace

ManageDialog* ManageDialog::of(qm::World& world) { return world.findObjectOfType<ManageDialog>(true); }

void ManageDialog::showLoadingMission(bool yes) {
  set(Canvas, yes);
  set(LoadingMission, yes);
  set(WinUI, false);
  set(LostUI, false);
  set(PauseUI, false);
}

void ManageDialog::showWin(bool yes) {
  // Closing hides the root, not the panel: the next panel to open hides it.
  set(Canvas, yes);
  if (yes) set(WinUI, true);
  set(LoadingMission, false);
  set(LostUI, false);
  set(PauseUI, false);
}

void ManageDialog::showLost(bool yes) {
  // Closing hides the root, not the panel: the next panel to open hides it.
  set(Canvas, yes);
  if (yes) set(LostUI, true);
  set(LoadingMission, false);
  set(WinUI, false);
  set(PauseUI, false);
}

void ManageDialog::showPause(bool yes) {
  set(Canvas, yes);
  set(PauseUI, yes);
  set(WinUI, false);
  set(LostUI, false);
  set(LoadingMission, false);
}
