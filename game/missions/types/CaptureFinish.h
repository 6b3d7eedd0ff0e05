#pragma once
// The end of a capture chase (CaptureChase::missionFin: the robber chase, the night search and the radar search):
// the capture time in Config::currentScore is rated and the mission won there and then, or, with no capture time,
// lost with the reason "robber are escaped...".

#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionPartners.h"

/// With Config::currentScore 0: the failure reason kept and the mission lost. Otherwise Config::winNbStar from the
/// capture's whole seconds against Config::currentMISSION (CaptureGauge::stars), Config::winScore those seconds as
/// a whole number, and the mission won. Either partner may be missing (the step then does nothing).
void finishCapture(const qm::PartnerRef<HudText>& failure, const qm::PartnerRef<MissionFlow>& flow);
