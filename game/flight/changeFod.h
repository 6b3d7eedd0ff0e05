#pragma once
// Switches the fog colour when the weather asks for it: each time it is enabled, if the weather's fog switch
// (fixWeather.changeFog) is on, the scene fog takes `fogcolor`.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

class changeFod : public qm::Behaviour {
 public:
  qm::Color fogcolor{0.5f, 0.5f, 0.5f, 1.0f};
  bool firstCheck = false;  ///< it has been enabled at least once

  /// The weather's fog switch: the class-wide fixWeather.changeFog.
  static bool weatherChangesFog();

 protected:
  void onEnable() override;
};
