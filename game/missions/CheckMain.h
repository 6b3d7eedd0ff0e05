#pragma once
// The checkpoint course controller, on "Mission" of a course template (timed courses) and of the tutorial (untimed,
// rated by the pad). The rings form a chain (CheckWarn::nextCheck) from `firstCheck`; only the ring to fly through
// next is lit and passable. Touching a ring's body or a marked object (ConeTouched, GrassTouched) counts a touch.
//
// Timed course: the clock runs while Config::Step is stepInGame (so from the first control input, and not during a
// pause) until the last ring is passed; then the pad is armed, the time is rounded to a tenth (halves to even) and
// the stars are fixed: 3 without a touch within the catalogue's star2, 2 with a touch within it, 1 slower. The end
// pad then only confirms the win. Untimed (the tutorial): the pad's MissionOK rates Config::currentScore, which
// counts touches and star pickups alike.
//
// Counters: Config::currentScore (touches and pickups), Config::winScore (the running time, one decimal, then the
// rounded time; in the tutorial the count), Config::winNbStar.
// Units: seconds. Engine calls: awake (partners), start (first active: the first ring, the texts), update (clock).

#include <string>

#include "engine/core/PartnerRef.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class AudioSource;
class GameObject;
}  // namespace qm

class CheckWarn;

class CheckMain : public MissionController {
 public:
  // --- scene data ---
  qm::Ref<CheckWarn> firstCheck;         ///< the first ring of the chain
  qm::Ref<qm::GameObject> ForcePosHeli;  ///< optional: where the helicopter is put after the win
  qm::Ref<qm::AudioSource> audioStar;    ///< plays for a star pickup (this object's own source plays per ring)

  // --- state ---
  qm::Ref<CheckWarn> currentCheck;        ///< the ring to fly through next
  qm::PartnerRef<EndPadBlinker> myWarn;   ///< the pad's blinker on "EndMission"
  qm::PartnerRef<MissionWriter> myWrite;  ///< the HUD writer on "Main Camera"
  float mytime = 0.0f;                    ///< s, the course time
  bool isFinnished = false;               ///< the last ring was passed (tutorial: the mission was rated)
  bool isTouchCone = false;               ///< a ring or a marked object was touched
  bool isCheckpointMainMission = true;    ///< timed course; false for the tutorial
  bool passFirstCheck = false;            ///< some ring has been passed (the tutorial reads it)

  /// The active ring was flown through (called by that ring).
  void validCheckPoint();
  /// A ring's body or a marked object was touched by the helicopter.
  void TouchCone();
  /// A star pickup was taken.
  void getStar();
  /// The end pad's rating, for the untimed course only: stars from Config::currentScore by the catalogue's
  /// thresholds (>= star3: 3, >= star2: 2, else 1). A timed course keeps the stars fixed at its last ring.
  void MissionOK() override;

  /// A course time rounded to a tenth of a second, halves to the even tenth (37.25 -> 37.2, 37.75 -> 37.8).
  static float roundedTenths(float seconds);
  /// The stars of a timed course of `rounded` seconds against the two-star time `star2`.
  static int timedStars(float rounded, bool touched, float star2);
  /// `seconds` with one decimal, '.' as the separator whatever the process locale ("37.2").
  static std::string oneDecimal(float seconds);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void playRingSound();
};
