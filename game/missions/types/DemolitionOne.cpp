/*
 * Reports one touch to the controller when a collider on the player's layer first enters, then
 * plays the sound and places the effect. Each of the three is optional, and a missing one does not
 * stop the others.
 */
#include "game/missions/types/DemolitionOne.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/DemolitionCount.h"

QM_COMPONENT(DemolitionOne, qm::Behaviour) {
  type.field("myDemoCount", &DemolitionOne::myDemoCount);
  type.field("isDead", &DemolitionOne::isDead);
  type.field("balloonExplode", &DemolitionOne::balloonExplode);
}

void DemolitionOne::start() {
  myDemoCount = world().findComponent<DemolitionCount>("Mission");
  isDead = false;
}

void DemolitionOne::onTriggerEnter(qm::Collider& other) {
  if (isDead || other.gameObject().layer() != layer::kPlayer) return;
  // The helicopter can enter with several colliders; the first sets this flag and the rest return
  // above.
  isDead = true;
  if (myDemoCount) myDemoCount->touchObject();
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
  if (qm::GameObject* model = balloonExplode.empty() ? nullptr : world().loadTemplate(balloonExplode))
    world().instantiate(*model, transform().position() + qm::Vec3::up(), transform().rotation());
}
