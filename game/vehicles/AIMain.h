#pragma once
// The checkpoint car's driver (on the car, beside AIMoveToPoint and the car's VehicleDrive): once the mission runs
// and its start delay is over, it drives from checkpoint group to checkpoint group (AIChecks) until the last one,
// where it stops and reports its finish to the escape mission on "Mission". It is destroyed (smoke, an explosion,
// reported as knocked out) by water, by the helicopter's attached parts when canExplose, by the magnet, and by
// crawling below 1 m/s for 4 s in all. A car finished, escaped, stopped or destroyed stays so: CarDestroy then does
// nothing, so a car is never counted twice.
//
// Units: m, s, degrees.
//
// Engine calls: awake (creation: the steering, the body, "Player"), start (first active: the escape mission, the
// first goal), update (each frame: the drive), onTriggerEnter (after a physics step: water and the helicopter's
// parts).

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "engine/math/Vec3.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class Body;
class ParticleSystem;
}  // namespace qm
class AIChecks;
class AIMoveToPoint;

class AIMain : public qm::Behaviour {
 public:
  static constexpr float kStuckSpeed = 1.0f;     ///< m/s: slower than this counts as stuck
  static constexpr float kStuckTime = 4.0f;      ///< s stuck in all before the car is destroyed
  static constexpr float kExplosionLift = 2.0f;  ///< m above the car, where the explosion appears

  qm::Vec3 vGoal;                          ///< m, the point driven to
  qm::Ref<AIChecks> firstCheck;            ///< the first group (scene data)
  qm::Ref<AIChecks> currentCheck;          ///< the group driven to
  qm::Ref<AIMoveToPoint> myAIMove;         ///< the steering (this object)
  bool isFinnish = false;                  ///< finished, stopped or destroyed: nothing more happens
  bool isGoal = false;                     ///< the mission's laps are done
  float waitBegin = 0.0f;                  ///< s of start delay once the mission runs (scene data)
  float countBegin = 0.0f;                 ///< s of it passed
  int modeCourse = 1;                      ///< the point choice in a group (AIChecks::getGoal's mode)
  int nbTour = -1;                         ///< laps passed
  bool inOUT = false;                      ///< the car was destroyed
  qm::PartnerRef<EscapeMission> myEscape;  ///< the escape mission on "Mission" (types 25, 40, 41 only)
  bool canExplose = false;                 ///< the helicopter's attached parts (layer 11) destroy it
  qm::Ref<qm::ParticleSystem> Smoke;       ///< switched on when hit or destroyed
  qm::TemplateAddress balloonExplode;      ///< the explosion created when destroyed
  qm::Ref<qm::GameObject> myPlayer;        ///< "Player"
  float waitBeginDist = 0.0f;              ///< m, wake-up distance for ControlAI; when positive AnglePlayer is kept
  float AnglePlayer = 0.0f;     ///< degrees between the player's heading and the way from the player to the car
  float countArreter = 0.0f;    ///< s spent slower than 1 m/s (never reset)
  bool onceKinematic = false;   ///< the body has been released from kinematic mode
  float Speed = 0.0f;           ///< m/s, forward speed
  bool WaitPlayerStart = true;  ///< idle outside the mission's running phases (Config::Step 1, 2, 6, 9)

  /// Destroyed: reported knocked out, smoke, explosion, stopped. Nothing for a car already finished.
  void CarDestroy();
  /// Stopped for good, not reported (the missions that end with the car).
  void ForceFinnish();
  /// Hit by the player's vehicle: stopped with its smoke on.
  void PlayerHitAI();
  /// One lap passed: isGoal once the mission's laps (its opt1) are done.
  void passGoal();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(qm::Collider& other) override;

 private:
  void smokeOn();
  void stopCar();
  qm::Body* body_ = nullptr;
};
