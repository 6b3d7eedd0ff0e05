#pragma once
// What the three gangster missions share (NoescapeMain, NoEscapeRocket, NoEscapeMagnet, on "Mission"): gangster
// vehicles driven by AIMain flee along their course; each reports once, knocked out (isOUT) or escaped at the end
// of its course (finishOK). Reports count only while Config::Step is stepInGame, so a vehicle resolved during a pause
// or after the result does not count. Once the record's opt2 vehicles are resolved the mission is over (missionFin):
// lost when none was knocked out, otherwise rated by the number knocked out against star3 / star2, then won at once
// or, for the magnet, after the landing on its pad.
//
// Counters: Config::currentScore = knocked out, Config::currentScore2 = resolved (knocked out or escaped).
//
// Engine calls: awake (creation: partners, counters cleared), start in the kinds (first active: texts).

#include <string>

#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class AudioSource;
}
struct OneMission;

class NoEscapeMission : public MissionController, public EscapeMission {
 public:
  static constexpr float kHitSoundDelay = 1.0f;  ///< s from a knock-out to the kind's audioOk

  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"
  qm::PartnerRef<HudText> myFailure;          ///< on "Main Camera": keeps the failure reason

  /// The stars for `knockedOut` gangsters against the record (3 from star3, 2 from star2, else 1); 0 when none
  /// was knocked out (the mission is lost).
  static int escapeStars(int knockedOut, const OneMission& mission);

  void finishOK() override;
  void isOUT(bool playMusic) override;
  /// Every gangster resolved: lost, or rated and ended as the kind ends.
  void missionFin();

 protected:
  void awake() override;
  /// The three counters and the score text back to nothing.
  static void clearCounters();
  /// The sound played 1 s after each knock-out (the kinds with an audioOk), or null.
  virtual qm::AudioSource* hitSound() const { return nullptr; }
  /// The failure reason when every gangster escaped.
  virtual std::string escapedReason() const = 0;
  /// After the rating: the win at once (the magnet kind arms its pad instead).
  virtual void rated();

 private:
  void resolved();
};
