#pragma once
// The gangster chase with rockets (type 40, on "Mission"): the gangster vehicles flee along their course; the player
// knocks them out with the rocket pod (WeaponSystem), fired by the second button. A rocket striking a vehicle bursts
// it off the road (NoEscapeOne). Once every gangster is knocked out or escaped the mission ends at once: lost when
// none was knocked out, otherwise won with the stars of the number knocked out (NoEscapeMission).
//
// The pod homes its rockets on the gangster still on the run that lies nearest ahead of the helicopter's nose
// (within kHomingCone and kHomingRange), so a rocket fired roughly at a fleeing car finds it; none ahead: no homing.
//
// Texts: the objective and the instruction (from "level_help_message_rockets") by SingleMode / isTruck / isTank.
// The second button (type 40) reaches SecondBT through PlayerMoveCopter2::myEscapeRocket, set at creation.
//
// Engine calls: awake (creation: counters, partners, registration with the player), start (first active: texts,
// counters cleared again), update (each frame: the rockets' homing target).

#include "engine/core/Object.h"
#include "game/core/Partners.h"
#include "game/missions/types/NoEscapeMission.h"

namespace qm {
class AudioSource;
}
class WeaponSystem;

class NoEscapeRocket : public NoEscapeMission, public SecondButtonTarget {
 public:
  static constexpr float kInstructionTime = 10.0f;  ///< s the instruction stays
  static constexpr float kInstructionDelay = 0.5f;  ///< s before it types
  static constexpr float kHomingCone = 35.0f;       ///< degrees off the nose within which a gangster is homed on
  static constexpr float kHomingRange = 160.0f;     ///< m, farther gangsters are not homed on

  qm::Ref<qm::AudioSource> audioOk;   ///< played 1 s after each knock-out
  qm::Ref<WeaponSystem> myRockets;    ///< the rocket pod
  bool SingleMode = false;            ///< the convoy and army texts (with isTruck / isTank)
  bool isTruck = false;               ///< SingleMode: the convoy texts
  bool isTank = false;                ///< SingleMode: the army vehicle texts (before isTruck)
  static inline bool single = false;  ///< set once a SingleMode controller is created

  /// The objective key and the instruction entry for the text variant; an empty key: no text.
  struct Texts {
    const char* objective;
    int instruction;
  };
  static Texts textsFor(bool singleMode, bool truck, bool tank);

  /// Fires the rocket pod.
  void SecondBT() override;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  qm::AudioSource* hitSound() const override { return audioOk.get(); }
  std::string escapedReason() const override;
};
