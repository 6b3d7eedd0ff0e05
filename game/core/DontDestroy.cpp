/*
 * Two one-line awake hooks: one keeps its object across scene loads, the other raises the shared
 * flag Config::toMenu.
 */
#include "game/core/DontDestroy.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"

QM_COMPONENT(DontDestroy, qm::Behaviour) {}
QM_COMPONENT(menuawake, qm::Behaviour) {}

void DontDestroy::awake() { world().dontDestroyOnLoad(gameObject()); }

void menuawake::awake() { Config::toMenu = true; }
