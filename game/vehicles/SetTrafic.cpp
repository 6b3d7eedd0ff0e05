/*
 * Writes the mission's choice into the traffic system's static switches on creation and resets
 * them on removal, needing no traffic object.
 */
#include "game/vehicles/SetTrafic.h"

#include "engine/core/TypeRegistry.h"
#include "game/vehicles/LigtoFastTraffic.h"

QM_COMPONENT(SetTrafic, qm::Behaviour) { type.field("disableTraffic", &SetTrafic::disableTraffic); }

void SetTrafic::awake() {
  LigtoFastTraffic::desibleSpawn = disableTraffic;
  LigtoFastTraffic::inMission = true;
}

void SetTrafic::onDestroy() {
  LigtoFastTraffic::desibleSpawn = false;
  LigtoFastTraffic::inMission = false;
}
