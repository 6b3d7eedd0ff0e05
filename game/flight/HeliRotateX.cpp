/*
 * Registers HeliRotateX on top of HeliRotate, adding no fields.
 */
#include "game/flight/HeliRotateX.h"

#include "engine/core/TypeRegistry.h"

QM_COMPONENT(HeliRotateX, HeliRotate) {}
