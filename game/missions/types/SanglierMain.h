#pragma once
// The boars-on-the-road mission's controller (type 27, on "Mission"). The player has the catalogue record's opt1
// seconds to reach the goal, the end pad (armed from the start), along a road where boars wander out; every boar
// the helicopter hits counts. The countdown runs while Config::Step is stepInGame and reaching zero loses the
// mission ("Time is up..."). On the pad, MissionOK rates the hits: 3 stars for at most star3, 2 for at most star2,
// else 1 (fewer is better, unlike the common rule).
//
// Counters: Config::currentScore (boars hit), Config::winScore (the time left with one decimal, then the hits).
// Units: seconds. Engine calls: awake (partners), start (first active: the clock, the objective), update (clock).

#include <string>

#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

class SanglierMain : public MissionController {
 public:
  float mytime = 0.0f;                                      ///< s left
  bool isFinnished = false;                                 ///< lost or rated: the clock stops and nothing more counts
  std::string Msg1 = "Drive quickly & safely to the goal";  ///< the objective line
  qm::PartnerRef<MissionWriter> myWrite;                    ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;                        ///< on "Main Camera": keeps the failure reason
  qm::PartnerRef<MissionFlow> manageMission;                ///< on "Missions"

  /// A boar was hit by the helicopter (counted while flying).
  void TouchObject();
  /// The countdown ran out: lost with "Time is up...".
  void missionFAILED();
  /// The pad's rating by the hits.
  void MissionOK() override;

  /// The stars for `hits` boars hit against the record's star3 and star2 (at most star3: 3; at most star2: 2).
  static int hitStars(float hits, float star3, float star2);

 protected:
  void awake() override;
  void start() override;
  void update() override;
};
