#pragma once
// The timed run to an accident (type 31, on "Mission"): the player has the record's opt1 seconds to reach the goal
// (`Beacon`, the wreck's place) and stop there. The countdown runs while Config::Step is stepInGame; at zero the
// mission is lost ("It is too late..."). Within kGoalRadius of the goal (horizontally) at less than kStopSpeed the
// mission is won at once, rated by the time left as shown (one decimal): 3 stars above star3, 2 above star2, else 1.
//
// What is measured: the car body ("Player"'s CarPhysics) when the player drives one; the helicopter, which has
// none, is measured by its own body: the length of its velocity, climb and sink included, so hovering in place
// over the wreck counts as stopped and passing over it at speed does not.
//
// Counters: Config::winScore (the time left with one decimal, then the rated time), Config::currentScore (m to the
// goal / 1.8, rounded, halves to even). The record's opt2 1 tells a car accident from the default plane accident.
// Units: m, m/s, s. Engine calls: awake (partners), start (first active: the clock, the objective), update (clock).

#include <string>

#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "engine/math/Vec3.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

class CarPhysics;
namespace qm {
class Body;
}

class RescueMain : public MissionController {
 public:
  static constexpr float kGoalRadius = 30.0f;  ///< m (x, z) from the goal within which a stop wins
  static constexpr float kStopSpeed = 10.0f;   ///< m/s: slower than this counts as stopped
  static constexpr float kScoreUnit = 1.8f;    ///< m per unit of the distance shown in currentScore

  float mytime = 0.0f;                                                 ///< s left
  bool isFinnished = false;                                            ///< won or lost: the clock stops
  std::string Msg1 = "Go to the plane accident location\nGo fast !!";  ///< the objective line
  qm::Ref<qm::GameObject> Beacon;                                      ///< the goal (scene data)
  qm::Ref<CarPhysics> myPlayer;                                        ///< on "Player", when it is a car
  qm::Ref<qm::Body> myHeliBody;               ///< "Player"'s body, measured when it carries no CarPhysics
  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;          ///< on "Main Camera": keeps the failure reason
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"

  /// Stopped at the goal in time: rated by the time left and won.
  void missionOK();
  /// The countdown ran out: lost with "It is too late...".
  void missionFailed();

  /// 1..3 stars for `timeLeft` s (more is better: strictly above star3 gives 3, strictly above star2 gives 2).
  static int timeLeftStars(float timeLeft, float star3, float star2);
  /// The one-decimal text of `seconds` ("12.3"), read back by parseSeconds whatever the process locale.
  static float parseSeconds(const std::string& text);

  /// m/s: the speed of what the player drives or flies (0 when there is nothing to measure).
  float playerSpeed() const;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  bool resultUp() const;
};
