/*
 * Registers the component; the run itself comes from StarRunMission.
 */
#include "game/missions/types/ParkingMain.h"

#include "engine/core/TypeRegistry.h"

QM_COMPONENT(ParkingMain, StarRunMission) {}
