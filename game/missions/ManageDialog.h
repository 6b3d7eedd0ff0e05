#pragma once
// The flying scene's dialog layer: one root (optional) holding four panels, the mission briefing or refuel screen,
// the win screen, the lost screen and the pause panel. Each call leaves at most one panel visible; the screens that
// fill the panels (LoadingMissionGui, WinGui, LostGui, the pause menu) call it when they open and close.

#include "engine/core/Behaviour.h"

class ManageDialog : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> Canvas;          ///< the layer's root, shown with a panel; optional
  qm::Ref<qm::GameObject> PauseUI;         ///< the pause panel
  qm::Ref<qm::GameObject> WinUI;           ///< the win panel
  qm::Ref<qm::GameObject> LostUI;          ///< the lost panel
  qm::Ref<qm::GameObject> LoadingMission;  ///< the briefing / refuel panel

  /// The root and the loading panel take `yes`; the other panels are hidden.
  void showLoadingMission(bool yes);
  /// `yes`: root and win panel shown; else root and loading panel hidden. Loading, lost and pause panels hidden.
  void showWin(bool yes);
  /// `yes`: root and lost panel shown; else root and loading panel hidden. Loading, win and pause panels hidden.
  void showLost(bool yes);
  /// The root and the pause panel take `yes`; win, lost and loading panels hidden.
  void showPause(bool yes);

  /// The dialog layer of the scene: the first ManageDialog, active or not; null when the scene has none.
  static ManageDialog* of(qm::World& world);
};
