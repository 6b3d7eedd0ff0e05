/*
 * Registers the small-decoration marker with an empty body, exposing no fields.
 */
#include "game/core/DistanceObjectMini.h"

#include "engine/core/TypeRegistry.h"

QM_COMPONENT(DistanceObjectMini, qm::Component) {}
