#pragma once
// The star course (type 22, on "Mission"): a star run (StarRunMission) whose objective is "Go to the parking space";
// `ActiveThisone`, when set, is an object of the template switched on as the mission is created (a course's
// markings kept hidden until then).
//
// Engine calls: awake (creation: ActiveThisone on), start (first active: as StarRunMission).

#include "engine/core/Object.h"
#include "game/missions/types/StarRunMission.h"

class ParcoursMain : public StarRunMission {
 public:
  qm::Ref<qm::GameObject> ActiveThisone;  ///< switched on at creation (scene data, optional)

 protected:
  const char* objective() const override { return "Go to the parking space"; }
  void awake() override;
};
