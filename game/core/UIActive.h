#pragma once
// Keeps the player's distance, top speed and fuel in the store: each time it is enabled it writes them and saves.

#include "engine/core/Behaviour.h"

class UIActive : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> myPlayer;  ///< the "Player" object
  qm::Ref<qm::GameObject> myTool;    ///< object carrying the instrument board (ToolBoard), whose fuel is stored

 protected:
  void onEnable() override;
};
