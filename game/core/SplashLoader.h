#pragma once
// The title screen: the game's name and a localized "loading" line with running dots; after `delay` seconds of
// game time it loads `nextScene`.

#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"

class SplashLoader : public qm::Behaviour {
 public:
  qm::SceneAddress nextScene = "Menu";
  float delay = 1.5f;  ///< s

 protected:
  void update() override;
  void onGui() override;

 private:
  float waited_ = 0.0f;
  bool loading_ = false;
};
