/*
 * Registers the mission marker with an empty body, exposing no fields.
 */
#include "game/core/DistanceObjectMission.h"

#include "engine/core/TypeRegistry.h"

QM_COMPONENT(DistanceObjectMission, qm::Component) {}
