#pragma once
// What the star runs share (ParcoursMain, type 22, and ParkingMain, type 2, on "Mission"): the player flies to the
// end pad, armed from the start, taking the star pickups on the way (ParcoursStar, ParkingStar); landing on the pad
// rates the stars taken by the common rule (3 at star3, 2 at star2, else 1). Each kind writes its own objective.
//
// Counters: Config::currentScore (stars taken), Config::winScore (the stars, once rated).
// Engine calls: awake (creation: the text writer), start (first active: the score cleared, the objective).

#include "engine/core/PartnerRef.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

class StarRunMission : public MissionController {
 public:
  qm::PartnerRef<MissionWriter> myWrite;  ///< on "Main Camera"

  /// A star pickup was taken: the controller's sound, one more star.
  void getStar();
  /// The pad's rating by the stars taken.
  void MissionOK() override;

 protected:
  /// The objective line of the kind (a fixed English text).
  virtual const char* objective() const = 0;
  void awake() override;
  void start() override;
};
