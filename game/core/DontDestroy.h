#pragma once
// Keeps its object (and the object's root) across scene loads.

#include "engine/core/Behaviour.h"

class DontDestroy : public qm::Behaviour {
 protected:
  void awake() override;
};

/// Marks that the player is on the way back to the main menu (the menu decides on an interstitial with it).
class menuawake : public qm::Behaviour {
 protected:
  void awake() override;
};
