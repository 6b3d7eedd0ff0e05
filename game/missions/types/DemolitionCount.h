#pragma once
// The touch variant of the road clearing (on "Mission", type 30): the objects on the road (DemolitionOne) count
// when the helicopter touches them. The end pad, which accepts a landing from the start, calls MissionOK: the
// stars by the objects touched (common rule), and the win.
//
// Engine calls: start (first active: the score, partners, the objective line).

#include <string>

#include "engine/core/PartnerRef.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

class DemolitionCount : public MissionController {
 public:
  bool isFinnished = false;                                                        ///< rated on the pad
  qm::PartnerRef<MissionWriter> myWrite;                                           ///< on "Main Camera"
  qm::PartnerRef<MissionFlow> manageMission;                                       ///< on "Missions"
  std::string Msg1 = "Clear the road : Remove all of the\nobjects on the road !";  ///< the objective line

  /// An object was touched.
  void touchObject();
  /// Stars by the objects touched, then the win (the manager takes only the first result).
  void MissionOK() override;

 protected:
  void start() override;
};
