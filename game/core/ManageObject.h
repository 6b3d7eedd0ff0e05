#pragma once
// Distance culling of the marked decorations, on the refresh frames of ManageQuality. Distances are horizontal
// Manhattan distances (VelkorUtils::DistanceFast) from the main camera:
//   - a decoration (DistanceObject) is shown exactly when within Config::ObjectDistance;
//   - a small decoration (DistanceObjectMini) exactly when within a third of it;
//   - a mission decoration (DistanceObjectMission) exactly when within it, while no mission runs (during a mission
//     they are left as they are).
// A scene without at least one decoration and one small decoration is left alone.
// Engine calls: awake (collects the marked objects of the scene, switched on or not), update.

#include <vector>

#include "engine/core/Behaviour.h"

class ManageObject : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> player;                          ///< "Main Camera", the distance origin
  std::vector<qm::Ref<qm::GameObject>> allObjects;         ///< carrying DistanceObject
  std::vector<qm::Ref<qm::GameObject>> allObjectsMini;     ///< carrying DistanceObjectMini
  std::vector<qm::Ref<qm::GameObject>> allObjectsMission;  ///< carrying DistanceObjectMission
  int objectActive = 0;                                    ///< decorations shown after the last refresh
  int objectTotal = 0;
  int objectMiniTotal = 0;
  int objectMiniActive = 0;  ///< small decorations shown after the last refresh

 protected:
  void awake() override;
  void update() override;
};
