#pragma once
// The gangster chase with the magnet (type 41, on "Mission"): the gangster vehicles flee along their course; the
// player lowers the magnet onto one and it is knocked out as the magnet grabs it (Aimant tells its AIMain). The
// second button lets go of what the magnet holds. Once every gangster is knocked out or escaped: lost when none was
// knocked out; otherwise rated (NoEscapeMission), the beacon shown and the pad "EndMissionCopter" armed: landing
// there wins (the pad rates nothing for this kind).
//
// The second button (type 41) reaches SecondBT through PlayerMoveCopter2::myEscapeMagnet, set at creation.
//
// Engine calls: awake (creation: counters, partners, registration with the player, the pad's blinker, the beacon
// hidden), start (first active: texts, counters cleared again).

#include "engine/core/Object.h"
#include "game/core/Partners.h"
#include "game/missions/types/NoEscapeMission.h"

namespace qm {
class AudioSource;
}
class Aimant;

class NoEscapeMagnet : public NoEscapeMission, public SecondButtonTarget {
 public:
  static constexpr float kInstructionTime = 10.0f;  ///< s the first instruction stays
  static constexpr float kLandTextTime = 7.0f;      ///< s the landing instruction stays
  static constexpr float kInstructionDelay = 0.5f;  ///< s before an instruction types

  qm::Ref<qm::AudioSource> audioOk;      ///< played 1 s after each knock-out
  qm::Ref<Aimant> myRockets;             ///< the magnet (the designers kept the rocket kind's name)
  qm::Ref<qm::GameObject> myBeacon;      ///< shown over the pad once the gangsters are resolved
  qm::PartnerRef<EndPadBlinker> myWarn;  ///< on "EndMissionCopter"

  /// The magnet lets go of what it holds.
  void SecondBT() override;

 protected:
  void awake() override;
  void start() override;
  qm::AudioSource* hitSound() const override { return audioOk.get(); }
  std::string escapedReason() const override;
  void rated() override;
};
