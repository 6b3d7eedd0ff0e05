/*
 * Registers the spinner about local z, adding no fields.
 */
#include "game/flight/HeliRotateZ.h"

#include "engine/core/TypeRegistry.h"

QM_COMPONENT(HeliRotateZ, HeliRotate) {}
