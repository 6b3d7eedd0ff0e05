/*
 * Requests the scene from start, without waiting for it to load.
 */
#include "game/core/Login.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

QM_COMPONENT(Login, qm::Behaviour) {}

void Login::start() { world().loadSceneAsync("Login"); }
