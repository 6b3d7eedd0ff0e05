/*
 * Plays a scrape when something on the player's layer hits this object during play, and counts the
 * time since that bump.
 */
#include "game/flight/HeliScratch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"

QM_COMPONENT(HeliScratch, qm::Behaviour) {
  type.field("myAudio", &HeliScratch::myAudio);
  type.field("timeBTW2Plop", &HeliScratch::timeBTW2Plop);
}

void HeliScratch::awake() {
  if (!myAudio) myAudio = gameObject().getComponent<qm::AudioSource>();
}

void HeliScratch::onCollisionEnter(const qm::Collision& collision) {
  if (Config::Step != Config::stepInGame) return;
  if (!collision.gameObject || collision.gameObject->layer() != layer::kPlayer) return;
  if (myAudio) myAudio->play();
  // Restarted by each accepted bump, even when there is no sound to play.
  timeBTW2Plop = 0.0f;
}

void HeliScratch::update() {
  // The count ends at the first value that is not below the limit, so it may lie up to one frame
  // over it.
  if (timeBTW2Plop < kMaxCount) timeBTW2Plop += qm::time().deltaTime;
}
