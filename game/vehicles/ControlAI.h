#pragma once
// Wakes the checkpoint cars of a mission as the player comes near and removes them once they are behind: when
// first active every car listed is switched off; each frame a car switched off wakes when the player is closer than
// its waitBeginDist (|dx| + |dz|), and a driving car more than 120 degrees behind the player's heading is removed
// 5 s later. Cars already gone are skipped.
//
// Engine calls: awake (creation: "Player"), start (first active: the cars off), update (each frame).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class AIMain;

class ControlAI : public qm::Behaviour {
 public:
  static constexpr float kBehindAngle = 120.0f;  ///< degrees off the player's heading: behind
  static constexpr float kRemoveDelay = 5.0f;    ///< s from being seen behind to removal

  std::vector<qm::Ref<AIMain>> allAI;  ///< the cars (scene data)
  qm::Ref<qm::GameObject> myPlayer;    ///< "Player"

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  std::vector<qm::Ref<AIMain>> removing_;  // cars whose removal is under way
};
