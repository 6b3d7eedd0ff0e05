/*
 * The trigger callback and the physics step cooperate through one flag: onTriggerStay raises it,
 * and fixedUpdate spends it on a single push. The push therefore ends by itself once the callbacks
 * stop, and several player colliders inside at once still give only one push per step.
 */
#include "game/flight/RepousseLimite.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"

QM_COMPONENT(RepousseLimite, qm::Behaviour) {
  type.field("X", &RepousseLimite::X);
  type.field("Z", &RepousseLimite::Z);
  type.field("force", &RepousseLimite::force);
  type.field("activeRepousse", &RepousseLimite::activeRepousse);
  type.field("myPlayer", &RepousseLimite::myPlayer);
}

void RepousseLimite::findPlayer() {
  qm::GameObject* player = qm::find("Player");
  myPlayer = player ? player->getComponent<qm::Body>() : nullptr;
}

void RepousseLimite::start() { findPlayer(); }

void RepousseLimite::onTriggerStay(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  activeRepousse = true;
  // The helicopter arrives after the map (it is loaded once the scene runs): look again once it is here.
  if (!myPlayer) findPlayer();
}

void RepousseLimite::fixedUpdate() {
  if (!activeRepousse) return;
  // With X = -1, Z = 0 and force = 20 the added acceleration is (-20, 0, 0).
  if (myPlayer)
    myPlayer->addForce(qm::Vec3(force * static_cast<float>(X), 0.0f, force * static_cast<float>(Z)),
                       qm::ForceMode::Acceleration);
  // Cleared even when no body was found, so contact must be reported again before the next push.
  activeRepousse = false;
}
