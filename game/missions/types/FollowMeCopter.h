#pragma once
// The follow-me helicopter mission's controller (type 8, on "Mission"): the police helicopter "AI" flies a route of
// ParcoursInit nodes from "ParcoursPos1" and the player keeps up with it. After 3 s of grace each frame scores the
// horizontal distance (chaseDistance); beyond DistanceFailed the chase is lost ("msg_outrun"). Reaching the node
// marked isLastScoring rates the chase by the largest distance (3 stars within the record's star3, 2 within star2)
// and arms the end pad; the helicopter flies the rest of its route unscored, stops there in the air and its rotors
// wind down. The player wins by landing on the pad.
//
// Counters: Config::currentScore (the largest distance, -1 before one is measured), Config::winScore (the current
// distance with one decimal, then the largest). Units: m, s.
//
// Engine calls: awake (partners: "AI" with its autopilot and command layer, "Player", the rotors "ai_pale1" and
// "ai_pale2", the text writer, the manager, the end pad), start (first active: the first node, the objective),
// update (each frame: the start delay, the score, the fail check and one autopilot step).

#include "engine/core/AssetAddress.h"
#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

class AiMove;
class AiPointToPointMove;
class HeliRotate;
class ParcoursInit;
namespace qm {
class AudioSource;
}

class FollowMeCopter : public MissionController {
 public:
  static constexpr float kGrace = 3.0f;            ///< s of chase before the distance is scored or checked
  static constexpr float kRotorIdle = 20.0f;       ///< degrees/s the stopped helicopter's rotors wind down to
  static constexpr float kRotorSmoothing = 1.8f;   ///< s, smoothing time of that wind-down
  static constexpr float kDistanceDivisor = 1.5f;  ///< the chase distance is the whole metres apart over this

  qm::Ref<qm::GameObject> aiHeli;                  ///< the followed helicopter, "AI"
  qm::Ref<qm::GameObject> myHeli;                  ///< the player's helicopter, "Player"
  qm::PartnerRef<MissionWriter> myWrite;           ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;               ///< on "Main Camera": keeps the failure reason
  qm::PartnerRef<MissionFlow> manageMission;       ///< on "Missions"
  qm::PartnerRef<EndPadBlinker> myWarn;            ///< on "EndMission": armed once the chase is rated
  qm::Ref<AiPointToPointMove> myPointToPointMove;  ///< on "AI"
  qm::Ref<AiMove> aiMove;                          ///< on "AI"
  qm::Ref<qm::AudioSource> aiSound;                ///< the AI helicopter's engine sound
  qm::Ref<ParcoursInit> currentPos;                ///< the node flown to now
  qm::Vec3 vGoal;                                  ///< m, its position

  float DistanceFailed = 2.0f;  ///< chase distance beyond which the chase is lost (scene data)
  float distance = 1000.0f;     ///< the chase distance this frame
  float maxDistance = 0.0f;     ///< the largest scored chase distance
  qm::Vec2 v2Heli, v2Car;       ///< m, the horizontal positions (x, z) of the player and the AI helicopter
  bool isFinnished = false;     ///< the route is complete
  bool StopScoring = false;     ///< the rated part of the route is over
  bool once = false;            ///< the AI helicopter's sound has started
  float wait1sec = 0.0f;        ///< s of chase so far, up to kGrace
  float waitBegin = 0.0f;       ///< s, start delay once the player flies (scene data)
  float countBegin = 0.0f;      ///< s of it gone
  qm::SoundAddress heliStop = qm::SoundAddress("engine_stop");  ///< played once when the helicopter stops
  qm::Ref<HeliRotate> rotatePale1;                              ///< the main rotor, on "ai_pale1"
  qm::Ref<HeliRotate> rotatePale2;                              ///< the tail rotor, on "ai_pale2"
  float velocity2 = 0.0f, velocity3 = 0.0f;                     ///< the rotors' wind-down smoothing state

  /// Lost: the police helicopter got away.
  void missionFailed();

  /// floor(horizontal metres between `a` and `b`) / 1.5: heights do not count.
  static float chaseDistance(const qm::Vec3& a, const qm::Vec3& b);
  /// 3 stars when `largest` is at most `star3`, 2 when at most `star2`, else 1.
  static int distanceStars(float largest, float star3, float star2);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  bool startDelayOver();
  void score();
  void reached();
  void rate();
  void windDownRotors();
};
