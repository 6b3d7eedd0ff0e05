#pragma once
// One bird of a herding mission, perched about the farm (a child of "Mission"). Perched it calls every 8 s and
// fidgets; the helicopter within MinDistance scares it off: the first time it flies to firstCHECK and on to
// verylastCHECK, where it perches again, and counts once on the mission's line (BirdExt::OneMore); scared again it
// flies straight to verylastCHECK and counts no more.
//
// Flight, each physics step: a take-off of 0.6 s to 35 m/s climbing at 3 m/s, a cruise that turns at RotateY
// degrees per second towards its goal while banking up to 30 degrees and climbs or sinks at HauteurY m/s to the
// goal's height, then the landing once within 6 m of the final place, perched once within 1 m.
//
// Engine calls: awake (creation: the helicopter, the controller, the sound), start (first active: the staggered
// call and fidget timers), fixedUpdate (each physics step: perched or flying).

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "game/core/Param2Point.h"

class AnimalAnimation;
class BirdExt;

class BirdExtOne : public qm::Behaviour {
 public:
  // AnimStep.
  static constexpr int kPerched = 0;
  static constexpr int kFlying = 2;
  // IdleStep while flying.
  static constexpr int kTakeOff = 0;
  static constexpr int kCruise = 1;
  static constexpr int kLanding = 2;
  static constexpr float kCruiseSpeed = 35.0f;  ///< m/s
  static constexpr float kTakeOffTime = 0.6f;   ///< s to reach cruise speed
  static constexpr float kTakeOffClimb = 3.0f;  ///< m/s during take-off

  int ID = 0;                               ///< staggers the birds' calls and fidgets
  int AnimStep = kPerched;                  ///< kPerched or kFlying
  int IdleStep = 0;                         ///< perched: 0 idle, 1 fidget; flying: kTakeOff, kCruise, kLanding
  float myCount = 0.0f;                     ///< s in the current fidget or flight stage
  float myCounter = 0.0f;                   ///< s towards the next call
  bool isOut = false;                       ///< scared once (counted)
  qm::Vec3 currentGoal;                     ///< the place flown to
  float vitesseZ = 0.0f;                    ///< m/s forward
  bool hauteurOK = false;                   ///< the goal's height is reached
  qm::Vec3 tmpAngle;                        ///< degrees: (0, heading, roll)
  qm::Vec3 moveVel;                         ///< m, this step's move
  std::vector<qm::SoundAddress> birdSound;  ///< calls, one at random
  qm::SoundAddress flySound;                ///< the flap of the take-off
  qm::Ref<qm::GameObject> firstCHECK;       ///< the first place it flies to
  qm::Ref<qm::GameObject> verylastCHECK;    ///< where it settles for good
  qm::Ref<BirdExt> myMission;               ///< the controller on "Mission"
  qm::Ref<qm::AudioSource> thisAudio;       ///< on this object
  qm::Ref<AnimalAnimation> myAnim;          ///< on this object
  qm::Ref<qm::GameObject> myHeli;           ///< "Player"
  Param2Point myParam2Point;                ///< bearing and distance to the goal
  float HauteurY = 7.0f;                    ///< m/s, climb and sink speed
  float RotateY = 40.0f;                    ///< degrees per second of turn
  float MinDistance = 7.0f;                 ///< m (3D): the helicopter this close scares it
  float defaultPanLevel = 0.0f;             ///< the sound's spatial blend at start

  /// Takes off towards `place`.
  void flyTo(const qm::Vec3& place);

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  void perched(float dt);
  void flying(float dt);
  void steer(float dt);
  void crossFade(const std::string& clip);
};
