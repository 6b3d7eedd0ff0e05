#pragma once
// The rescue rope ladder, hanging from the helicopter's winch point ("PlayerLadder"). It is a chain of identical
// segments (the LadderRigged template: a body and a hinge, its top at its origin, HeightLadder long downwards). The
// newest segment hangs at the winch and is driven down or up by it (kinematic); every older one dangles below it on
// its hinge. Paying out one segment length adds a new segment at the winch; hauling one in removes the moving one.
// A winch sound loops while it moves, a stop sound plays when it halts.
//
// Units: m and s; the winch speed is in m per physics step (0.02 s), as the winch is driven once per step.
//
// Engine calls: start (first active: finds the winch point, builds the first segment), fixedUpdate (each physics
// step: the winch).

#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class AudioSource;
class Body;
}  // namespace qm

class Ladder : public qm::Behaviour {
 public:
  qm::TemplateAddress LadderRigged = qm::TemplateAddress("Helicopters/Parts/LadderRigged");  ///< one segment
  int MaxLadders = 10;         ///< the winch stops paying out at MaxLadders - 1 segments; never more than MaxLadders
  float HeightLadder = 0.45f;  ///< m, length of one segment
  float MaxSpeed = 0.01f;      ///< m per physics step, winch speed (0.5 m/s at 50 steps per second)
  float AccSpeed = 1.0f;       ///< 1/s, rate at which the winch speed approaches TargetSpeed
  bool isLadderReady = false;  ///< the last order is done: fully out, fully in, or nothing to do
  std::vector<qm::Ref<qm::GameObject>> allLadder;  ///< the segments, oldest (bottom) first, newest (winch) last
  qm::Ref<qm::GameObject> ladderRoot;              ///< the newest segment, the one the winch drives
  float ladderOneLength = 0.0f;           ///< m paid out of the newest segment below the winch, 0..HeightLadder
  float ladderSpeed = 0.0f;               ///< m per step, current winch speed (positive pays out)
  qm::Ref<qm::GameObject> thisTransform;  ///< this object, parent of the segments
  qm::Ref<qm::GameObject> Target;         ///< the winch point, "PlayerLadder" when not given
  qm::SoundAddress treuilDebut = qm::SoundAddress("winch_loop");  ///< winch running (looped)
  qm::SoundAddress treuilFin = qm::SoundAddress("winch_stop");    ///< winch stopping (once)
  qm::Ref<qm::AudioSource> sound;                                 ///< the winch sounds' source (on this object)

  /// Pays out to the full length (nothing to do with MaxLadders - 1 segments out: ready at once).
  void ExtandRope();
  /// Hauls in to the first segment (nothing to do with only that one: ready at once).
  void RetractRope();
  /// Stops the winch where it is.
  void StopRope();

  float TargetSpeed() const { return targetSpeed_; }
  /// The speed the winch is asked to reach (m per step); a stop plays the stop sound, a new non-zero speed loops
  /// the winch sound.
  void setTargetSpeed(float value);

  /// Segments in the chain.
  int segmentCount() const { return static_cast<int>(allLadder.size()); }
  /// m from the winch point down to the bottom of the chain's lowest segment, measured along the chain as built
  /// (the newest segment's paid-out part plus a full length per older segment).
  float paidOutLength() const;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  qm::GameObject* newSegment();
  static qm::Body* bodyOf(qm::GameObject* segment);
  float targetSpeed_ = 0.0f;
};
