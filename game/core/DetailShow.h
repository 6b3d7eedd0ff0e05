#pragma once
// Removes decoration that the game does without: at creation every object of `removeList` is destroyed.
// setLowQuality and setHighQuality choose the main camera's lighting path (nothing calls them in the game).

#include <vector>

#include "engine/core/Behaviour.h"

class DetailShow : public qm::Behaviour {
 public:
  std::vector<qm::Ref<qm::GameObject>> removeList;  ///< destroyed at creation
  bool vertexLit = false;  ///< the lighting path chosen last: per vertex (true) or forward (false)

  void setLowQuality();
  void setHighQuality();

 protected:
  void awake() override;
};
