#pragma once
// The boat chase's controller (type 43, on "Mission"): a boat sails a route of checkpoint groups (its BoatMove,
// disabled in the template) and the player keeps up with it. The boat casts off waitGo seconds after the mission
// starts, whether or not the player has touched the controls. From then each frame measures the straight-line
// distance (heights count); beyond loseDistance the chase is lost ("outrun"). When the boat reaches the end of its
// route the chase is won at once, rated by the largest distance in whole metres (3 stars within the record's star3,
// 2 within star2); a chase in which nothing was measured is lost. The end is handled once, never after a loss, and
// nothing is reported while a result is up.
//
// Counters: Config::currentScore (the largest distance), Config::winScore (the current distance with one decimal,
// then the largest). Units: m, s.
//
// Engine calls: awake (creation: partners, the counters), start (first active: the instruction and objective),
// update (each frame: distance, the cast-off, the end).

#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

class BoatMove;

class BoatChasing : public MissionController {
 public:
  qm::Ref<qm::GameObject> player;             ///< "Player"
  qm::Ref<qm::GameObject> boat;               ///< the followed boat (scene data)
  qm::Ref<BoatMove> boatMove;                 ///< its driver, disabled until the cast-off (scene data)
  float loseDistance = 100.0f;                ///< m beyond which the chase is lost (scene data)
  float distance = 0.0f;                      ///< m between the player and the boat this frame
  float maxDistance = 0.0f;                   ///< m, the largest so far
  float waitGo = 0.0f;                        ///< s left before the boat casts off (scene data)
  bool waited = false;                        ///< the boat has cast off
  bool isFinnished = false;                   ///< the end was reported (won, or lost for want of a measure)
  bool isLose = false;                        ///< lost by distance
  bool check2 = false;                        ///< the boat's arrival was handled
  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;          ///< on "Main Camera": keeps the failure reason
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"

  /// Lost by distance (not once the end was reported).
  void lose();
  /// The boat arrived: won with the stars of the largest distance, or lost when none was measured.
  void missionFin();

  /// 3 stars when the largest distance in whole metres (`largest` truncated) is at most `star3`, 2 when at most
  /// `star2`, else 1.
  static int distanceStars(float largest, float star3, float star2);

 protected:
  void awake() override;
  void start() override;
  void update() override;
};
