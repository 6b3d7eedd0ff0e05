/*
 * Scales the turn by frame time, so a full turn takes 36 seconds at any frame rate.
 */
#include "game/world/Muehlenrad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(Muehlenrad, qm::Behaviour) {}

void Muehlenrad::update() { transform().rotate(qm::Vec3::forward(), qm::time().deltaTime * kSpeed, qm::Space::Self); }
