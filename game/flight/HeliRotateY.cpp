/*
 * Registers the spinner about local y, adding no fields.
 */
#include "game/flight/HeliRotateY.h"

#include "engine/core/TypeRegistry.h"

QM_COMPONENT(HeliRotateY, HeliRotate) {}
