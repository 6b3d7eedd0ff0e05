#pragma once
// Shows a group of detail objects while the helicopter is near: on the refresh frames of ManageQuality, the
// objects of `allActive` are switched on when the helicopter ("Player") comes within
// Config::ObjectDistance × DistanceMult of this object (horizontal Manhattan distance) and off when it leaves.
// Engine calls: start (marks the group shown), update.

#include <vector>

#include "engine/core/Behaviour.h"

class ManageObjectDetail : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> player;                  ///< "Player", looked up while missing
  qm::Ref<qm::GameObject> thisTransform;           ///< this object, the distance origin
  bool isActive = false;                           ///< the group is shown (true when first active)
  float DistanceMult = 1.0f;                       ///< share of Config::ObjectDistance
  std::vector<qm::Ref<qm::GameObject>> allActive;  ///< the objects switched

 protected:
  void start() override;
  void update() override;
};
