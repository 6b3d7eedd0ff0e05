#pragma once
// The bridge crossing (type 29, on "Mission"): the player crosses a bridge to the end pad while the mission's cars
// drive over it. Every distinct car the helicopter hits counts once (CollisionAi, called by each car's DodgeCarHit)
// and bursts a balloonExplode above it; going down below the deck into the volume under the bridge (FallBridge)
// loses the mission ("Don't fall from the bridge !"). On the pad, MissionOK rates the hits: 3 stars for at most
// star3, 2 for at most star2, else 1 (fewer is better). A loss or a rating happens once.
//
// Counters: Config::currentScore (the cars hit, refreshed each frame while flying), Config::winScore (the hits).
// Engine calls: awake (partners), start (first active: the objective), update (each frame: the count).

#include <string>
#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

class AIMain;

class DodgeMain : public MissionController {
 public:
  qm::PartnerRef<MissionWriter> myWrite;             ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;                 ///< on "Main Camera": keeps the failure reason
  qm::PartnerRef<MissionFlow> manageMission;         ///< on "Missions"
  bool isFinish = false;                             ///< lost or rated: nothing more counts
  std::string Msg1 = "Go to the end of the bridge";  ///< the objective line
  qm::TemplateAddress balloonExplode;                ///< created over each car hit (scene data)
  std::vector<qm::Ref<AIMain>> aicars;               ///< the distinct cars hit so far

  /// The helicopter hit mission car `aicar` (counted once per car, while flying).
  void CollisionAi(AIMain* aicar);
  /// The pad's rating by the cars hit.
  void MissionOK() override;
  /// Fell below the bridge: lost, once.
  void MissionFailed();

 protected:
  void awake() override;
  void start() override;
  void update() override;
};
