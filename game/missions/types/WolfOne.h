#pragma once
// One herded animal, a wolf or a sheep (the record's opt1: 1 wolves, anything else sheep; 2 also makes it stop at
// each node of its route), a child of the herding mission's "Mission". Idle until the helicopter comes near: within
// 25 m it reacts (a wolf bares its teeth, a sheep looks up) for 0.7 s; within 10 m it is set moving along its route
// of WolfCheck nodes. At the last node it is out. Touched by the helicopter it is hurt, dies and is out too.
//
// Moving, each physics step: the speed eases towards clamp(distance / 45, -MAXSPEED, MAXSPEED) m per step and the
// heading turns by clamp(bearing / 45, -MAXTURN, MAXTURN) degrees per step, so it arcs towards its node and slows
// when close. The animal keeps its feet on the terrain.
//
// Engine calls: awake (creation: the controller, the body, the idle clip, the first node), fixedUpdate (each
// physics step: the walk, the reaction's end), onTriggerEnter (after a physics step: the helicopter touching it).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "game/core/Param2Point.h"

namespace qm {
class Body;
}
class AnimalAnimation;
class BirdExt;
class WolfCheck;

class WolfOne : public qm::Behaviour {
 public:
  // Animation steps (stepAnim).
  static constexpr int kIdle = 0;
  static constexpr int kReacting = 1;
  static constexpr int kMoving = 2;
  static constexpr float kReactTime = 0.7f;   ///< s a reaction lasts
  static constexpr float kSheepRun = 0.11f;   ///< m per step, a sheep set moving the first time
  static constexpr float kSheepWalk = 0.05f;  ///< m per step, a sheep set moving again

  qm::Ref<AnimalAnimation> myAnim;  ///< on this object when not given
  bool isOut = false;               ///< finished its route or dead
  bool isAlmostOut = false;         ///< on the move
  int stepAnim = kIdle;             ///< kIdle, kReacting or kMoving
  qm::Ref<qm::Body> thisRigidbody;  ///< on this object
  Param2Point myParam2Point;        ///< bearing and distance to the goal
  qm::Ref<WolfCheck> firstCheck;    ///< the first node of the route
  qm::Ref<WolfCheck> currentCheck;  ///< the node walked to
  qm::Vec3 vGoal;                   ///< where it walks to (its node's position)
  qm::Ref<BirdExt> myMission;       ///< the controller on the parent "Mission"
  float countTime = 0.0f;           ///< s of the reaction
  int check = 0;                    ///< how many times it was set moving
  float MAXSPEED = 0.1f;            ///< m per physics step
  float MAXTURN = 0.5f;             ///< degrees per physics step
  float currentSpeedMove = 0.0f;    ///< m per physics step

  /// Set moving towards the current node (not when already moving).
  void GoNextCheck();
  /// Reacts to the helicopter close by (not when reacting or moving).
  void Attack();
  /// Hurt by the helicopter: dead and out.
  void Death();
  /// One step towards `goal`; the horizontal distance to it, m.
  float moveGo(const qm::Vec3& goal);
  /// The clip for a role ("idle", "run", "death", "attack") by the kind of animal; "" for another role. A sheep's
  /// "run" also sets its speed: a run the first time it is set moving, a walk afterwards.
  std::string SheepOrWolfAnim(const std::string& anim);

  /// The record's opt1 asks for wolves.
  static bool wolves();
  /// The record's opt1 asks the animals to stop at each node.
  static bool stopAtNodes();

 protected:
  void awake() override;
  void fixedUpdate() override;
  void onTriggerEnter(qm::Collider& other) override;

 private:
  void crossFade(const std::string& role);
  void playSound();
  void keepOnGround();
};
