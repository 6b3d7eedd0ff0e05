/*
 * Registers the marker type with an empty body, so no fields are exposed.
 */
#include "game/core/DistanceObject.h"

#include "engine/core/TypeRegistry.h"

QM_COMPONENT(DistanceObject, qm::Component) {}
