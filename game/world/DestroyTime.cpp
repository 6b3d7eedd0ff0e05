/*
 * Schedules the removal once, at creation, so changing timeDestroy afterwards has no effect.
 */
#include "game/world/DestroyTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

QM_COMPONENT(DestroyTime, qm::Behaviour) { type.field("timeDestroy", &DestroyTime::timeDestroy); }

void DestroyTime::awake() { world().destroy(&gameObject(), timeDestroy); }
