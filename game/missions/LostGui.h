#pragma once
// The lost screen, on "LostBox", filling the dialog layer's lost panel; it opens 1 s after showLost(true). After a
// mission it offers "Retry mission" and an abort button; after a crash in free flight only "Respawn". Its buttons
// call the mission manager (scene data); Enter presses the retry button. The home button loads the menu.
//
// The object stays active while the panel is hidden so the mission manager finds it as a LostScreen.

#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class AudioSource;
class UIText;
}  // namespace qm
class ManageDialog;

class LostGui : public qm::Behaviour, public LostScreen {
 public:
  static constexpr float kOpenDelay = 1.0f;  ///< s from showLost(true) to the screen

  qm::Ref<ManageDialog> myDialog;            ///< the dialog layer; the scene's when not given
  qm::Ref<qm::UIText> myRetry;               ///< the retry button's text
  qm::Ref<qm::GameObject> myBTAbortMission;  ///< the abort button, shown after a mission only
  qm::Ref<qm::GameObject> BtRetry;           ///< the retry button (Enter presses it)
  qm::Ref<qm::AudioSource> audioLost;        ///< the screen's sound

  void showLost(bool act) override;
  /// Opens the screen now (called 1 s after showLost(true)).
  void openLost();
  /// The home button: back to the menu.
  void onClick_Home();

 protected:
  void awake() override;
  void update() override;

 private:
  ManageDialog* dialog();
  qm::PartnerRef<MissionWriter> myWrite;  // the HUD writer on "Main Camera", when the scene has one
};
