#pragma once
// The AI helicopter's autopilot (on "AI", beside AiMove and AiPhysique): one step of go(goal) turns the helicopter
// towards the goal, climbs or descends to its height and flies forward once the goal is roughly ahead. Each command
// is sent only when it changes, and released as soon as the speed's braking distance (v² / 2a with the decay as a)
// covers what is left, so the helicopter coasts to the goal on the decay of its speeds. Within 2 degrees or 2 m no
// turn or climb starts (a dead band); one under way is kept until its braking distance reaches what is left.
//
// Engine calls: awake (creation: its partners on this object). go is called by its user (the follow-me mission)
// once per frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "game/core/Param2Point.h"

class AiMove;
class AiPhysique;

class AiPointToPointMove : public qm::Behaviour {
 public:
  static constexpr float kDeadBand = 2.0f;      ///< degrees of bearing, m of height: no turn or climb starts within
  static constexpr float kForwardCone = 70.0f;  ///< degrees: forward commands only while the goal is within

  qm::Ref<qm::GameObject> aiHeli;  ///< the helicopter moved (this object, "AI")
  qm::Ref<AiMove> aiMove;
  qm::Ref<AiPhysique> physiqueAi;
  Param2Point myParam2Point;            ///< the goal seen from the helicopter, relative to its heading
  float distanceRotationForDcc = 0.0f;  ///< degrees, braking distance of the turn
  float distanceTransForDcc = 0.0f;     ///< m, braking distance of the forward motion
  float distanceAltitudeForDcc = 0.0f;  ///< m, braking distance of the climb
  float tmpSign = 0.0f;                 ///< the last turn or climb direction sent

  /// One autopilot step towards `goal` (world m); returns max(horizontal distance, |height difference|).
  float go(const qm::Vec3& goal);

 protected:
  void awake() override;
};
