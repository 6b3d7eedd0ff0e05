#pragma once
// Keeps the player's distance, top speed and fuel in the store: each time it is enabled it writes them and saves.

#include "engine/core/Behaviour.h"

class FuelGauge;

class UIActive : public qm::Behaviour {
 public:
  /// Stores the distance, the top speed and the fuel of `tank` (when there is one) and saves.
  static void storeProgress(const FuelGauge* tank);

  qm::Ref<qm::GameObject> myPlayer;  ///< the "Player" object
  qm::Ref<qm::GameObject> myTool;    ///< object carrying the instrument board (ToolBoard), whose fuel is stored

 protected:
  void onEnable() override;
};
