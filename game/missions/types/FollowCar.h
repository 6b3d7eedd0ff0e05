#pragma once
// The car chase's controller (type 8, on "Mission"): the player follows a car (aiCar, driven by its AIMain along a
// chain of checkpoint groups) and must not fall behind. Each frame of flying (Config::Step stepInGame), once the start
// delay is over, it measures the chase distance d = floor(horizontal distance, m) / 1.5 (heights do not count) and
// keeps the largest. Beyond DistanceFailed the car is stopped and the chase is lost ("outrun"). When the car reaches
// the end of its route, missionOK runs 0.8 s later: the stars by the largest distance (at most star3: 3, at most
// star2: 2, else 1), the end pad switched on (landPad, when activeAfter) and armed, the HUD arrow on it. Landing
// there wins; the pad rates nothing for this kind. The helicopter hitting the car (EscortCarHit, on the car) loses
// the chase at once.
//
// Counters: Config::currentScore (the largest distance; -1 until one is measured), Config::winScore (the distance
// with one decimal during the chase, then the largest). Units: chase-distance units (m / 1.5), seconds.
//
// Engine calls: awake (creation: the car's driver, the partners), start (first active: the score slots, the texts),
// update (each frame: the start delay, the distance, the arrival).

#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "engine/math/Vec2.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

class AIMain;

class FollowCar : public MissionController {
 public:
  static constexpr float kRatingDelay = 0.8f;  ///< s from the car's arrival to the rating

  qm::Ref<qm::GameObject> aiCar;              ///< the followed car (scene data)
  qm::Ref<AIMain> aimainCar;                  ///< its driver, found on it
  qm::Ref<qm::GameObject> myCar;              ///< "Player"
  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;          ///< on "Main Camera": keeps the failure reason
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"
  float DistanceFailed = 2.0f;                ///< chase distance beyond which the chase is lost (scene data)
  float distance = 1000.0f;                   ///< the chase distance now
  float maxDistance = 0.0f;                   ///< the largest chase distance measured
  qm::Vec2 v2Heli;                            ///< m, the helicopter's (x, z)
  qm::Vec2 v2Car;                             ///< m, the car's (x, z)
  bool isFinnish = false;                     ///< the car has arrived: nothing more is measured
  float waitBegin = 0.0f;                     ///< s of start delay, counted while flying (scene data)
  float countBegin = 0.0f;                    ///< s of it passed
  bool activeAfter = false;                   ///< landPad is switched on by the rating (scene data)
  qm::Ref<qm::GameObject> landPad;            ///< the end pad's object, inactive until then (scene data)

  /// The chase distance between two horizontal positions (m): the whole metres divided by 1.5.
  static float chaseDistance(qm::Vec2 heli, qm::Vec2 car);
  /// 1..3 stars for a largest chase distance against the record's star3 and star2 (reaching a threshold earns it).
  static int distanceStars(float maxDistance, float star3, float star2);

  /// The rating after the car's arrival (named call): stars, the pad armed. Only while flying: called during a
  /// pause it comes again 0.8 s later.
  void missionOK();
  /// Lost with `msg` as the reason.
  void missionFailed(const std::string& msg);
  /// The helicopter hit the car: the car stops, smoking, and the chase is lost. Nothing after the car's arrival.
  void CollisionAi();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  bool failed_ = false;  // lost: one result only, even before the manager's lost screen is up
};
