#pragma once
// The person to rescue, a child of the rescue mission's "Mission". Until sent, they stand idle and now and then wave
// and call for help. Sent to the ladder, they walk under it, turn to face it and climb it; at the top they report
// aboard and vanish into the cabin. After the landing they step out beside the helicopter and walk away. Touched by
// the helicopter before they set off, they die and the mission is lost a second later.
//
// Units: m, s, degrees. Headings are about world up, from +z towards +x.
//
// Engine calls: awake (creation: the parent's controller, the helicopter, the winch point, the collider), update
// (each frame: the state machine), onTriggerEnter (after a physics step: the helicopter touching them).

#include "engine/audio/AudioSource.h"
#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "game/core/Param2Point.h"

namespace qm {
class Collider;
}
class PersonAnimation;
class RescueHeli;

class ManBrain : public qm::Behaviour {
 public:
  // States (stepAnim).
  static constexpr int kDead = -1;
  static constexpr int kIdle = 0;
  static constexpr int kWaving = 1;
  static constexpr int kWalkToLadder = 2;
  static constexpr int kAlign = 22;
  static constexpr int kClimb = 3;
  static constexpr int kAboard = 10;
  static constexpr int kWalkOut = 11;
  static constexpr int kStood = 12;

  qm::Ref<PersonAnimation> myAnim;      ///< the person's animation player (on this object when not given)
  qm::Ref<qm::GameObject> HidePerso;    ///< the visible body, hidden while aboard
  int stepAnim = kIdle;                 ///< the person's state, one of the k* states
  qm::SoundAddress audioDeath;          ///< played when they die
  qm::Ref<qm::AudioSource> mySound;     ///< their own voice (the call for help is its clip), on this object
  qm::Ref<qm::GameObject> myHeli;       ///< "Player"
  qm::Ref<qm::GameObject> ladderCheck;  ///< "PlayerLadder", the ladder's winch point
  qm::Ref<qm::Collider> myCollider;     ///< the volume the helicopter must not touch (on this object or below)
  Param2Point myParam2Point;            ///< distance and bearing to the goal
  qm::Vec3 vGoal;                       ///< the point under the ladder, recomputed every frame
  qm::Ref<RescueHeli> myMission;        ///< the parent's controller
  float countTime = 2.0f;               ///< s in the idle or waving spell
  float nbRandom = 1.0f;                ///< s added to the 3 s idle spell (0, 1 or 2)
  float MAXSPEED = 0.3f;                ///< m/s walking speed before coefSpeedWalk
  float MAXTURN = 2.0f;                 ///< degrees per second of turn at full turn factor
  float coefSpeedClimb = 1.8f;          ///< climbing speed and climbing animation rate factor
  float coefSpeedWalk = 1.9f;           ///< walking speed and walking animation rate factor
  float currentSpeedMove = 0.0f;        ///< smoothed walk factor, 0.6..1 while walking
  float currentSpeedTurn = 0.0f;        ///< smoothed turn factor, -1..1
  float currentY = 0.0f;                ///< m, height relative to vGoal while climbing

  /// Sets off towards the ladder (from idle or waving); from now on the helicopter cannot hurt them.
  void GoLadder();
  /// Steps out beside the landed helicopter and walks away.
  void OutCopter();
  /// Dies: the mission hears of it 1 s later (TellManDeath).
  void Death();
  /// Tells the controller the person died.
  void TellManDeath();
  /// Reports boarding to the controller and goes aboard.
  void SafeInCopter();
  /// One frame of walking towards `goal`; the horizontal distance to it measured before the step.
  float moveGo(const qm::Vec3& goal);
  /// One frame of turning to the ladder's heading; true once within 4 degrees of it.
  bool movePositonCorrect();
  /// One frame of climbing.
  void ClimbLadder();

  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void awake() override;
  void update() override;

 private:
  void crossFade(const char* clip, float seconds);
  void setAnimSpeed(float s);
  float heading() const;
  void setHeading(float degrees);
};
