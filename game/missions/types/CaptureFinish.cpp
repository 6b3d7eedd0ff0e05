/*
 * Settles a finished chase from Config::currentScore alone: exactly zero means lost, anything else
 * is rated and won.
 */
#include "game/missions/types/CaptureFinish.h"

#include <string>

#include "game/core/Config.h"
#include "game/missions/OneMission.h"
#include "game/missions/types/CaptureGauge.h"

void finishCapture(const qm::PartnerRef<HudText>& failure, const qm::PartnerRef<MissionFlow>& flow) {
  if (Config::currentScore == 0.0f) {
    if (failure) failure->explainFailure("robber are escaped...");
    if (flow) flow->LostMission();
    return;
  }
  const OneMission& record = Config::currentMISSION;
  // Rating and shown score both drop the fraction: 40.9 s against a star3 of 40 still earns 3
  // stars.
  Config::winNbStar = CaptureGauge::stars(Config::currentScore, record.star3, record.star2);
  Config::winScore = std::to_string(CaptureGauge::wholeSeconds(Config::currentScore));
  if (flow) flow->WinMission();
}
