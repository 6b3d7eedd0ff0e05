/*
 * Keeps a gust cycle renewing itself from creation on, while each physics step decides separately
 * whether the current gust may push the helicopter.
 */
#include "game/missions/types/TempestSimple.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/types/RescueHeli.h"

QM_COMPONENT(TempestSimple, qm::Behaviour) {
  StormGusts::registerGustFields(type);
  type.field("myMission", &TempestSimple::myMission);
  type.field("findMission", &TempestSimple::findMission);
  type.op("ForceForce", &TempestSimple::ForceForce);
  type.op("StopForce", &TempestSimple::StopForce);
}

void TempestSimple::awake() {
  beginStorm(world());
  invoke("ForceForce", kFirstGust);
}

void TempestSimple::ForceForce() { invoke("StopForce", startGust()); }

void TempestSimple::StopForce() { invoke("ForceForce", stopGust()); }

// Holds back only the push: the timers run on, so a gust may already be under way when the climb
// ends.
bool TempestSimple::gustsHeld() const {
  return findMission || (myMission && myMission->Step == RescueHeli::stepManClimbLadder);
}

void TempestSimple::fixedUpdate() {
  if (!gustsHeld()) pushHelicopter();
}

void TempestSimple::onDestroy() { endStorm(); }
