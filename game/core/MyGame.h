#pragma once
// The flying scene's controller: decides whether the intro camera plays, shows the on-screen controls one second
// after the scene starts, polls the active control path each frame, and routes the back key by the phase of play.

#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"

class MyGame : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> inClavier;      ///< object carrying the keyboard input (InputClavier)
  qm::Ref<qm::GameObject> inTactil;       ///< object carrying the touch input (InputTactil); this object by default
  qm::PartnerRef<ControlInput> keyboard;  ///< the keyboard input on inClavier, found when first active
  qm::PartnerRef<ControlInput> touch;     ///< the touch input on inTactil, found when first active
  qm::PartnerRef<PauseMenu> pauseMenu;    ///< the pause menu on "PauseBox"
  qm::Ref<qm::GameObject> allControl;     ///< "AllControls": every on-screen control
  float wait2sec = 0.0f;                  ///< s waited before showing the controls
  bool mustWait = false;                  ///< still waiting to show the controls

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void backKey();
};
