/*
 * Drains one fire's life while the bucket is inside its trigger and the controller is pouring. The
 * trigger callbacks keep isPlayerIn and update combines it with the controller's isVidange. The
 * controller in turn reads isLife and isPlayerIn to count the fires and to flag a bucket above
 * one.
 */
#include "game/missions/types/CanadairFire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Layers.h"
#include "game/missions/types/CanadairMain.h"

QM_COMPONENT(CanadairFire, qm::Behaviour) {
  type.field("isLife", &CanadairFire::isLife);
  type.field("timeToExtinguish", &CanadairFire::timeToExtinguish);
  type.field("isPlayerIn", &CanadairFire::isPlayerIn);
  type.field("effect1", &CanadairFire::effect1);
  type.field("effect2", &CanadairFire::effect2);
  type.field("colfire", &CanadairFire::colfire);
  type.field("myMain", &CanadairFire::myMain);
}

void CanadairFire::awake() {
  if (!myMain) {
    qm::Transform* parent = transform().parent();
    qm::Transform* grand = parent ? parent->parent() : nullptr;
    if (grand) myMain = grand->gameObject().getComponent<CanadairMain>();
  }
  isPlayerIn = false;
  if (qm::Transform* col = transform().find("ColFire")) colfire = &col->gameObject();
}

void CanadairFire::start() { isLife = 1.0f; }

void CanadairFire::onTriggerEnter(qm::Collider& other) {
  // A fire already out ignores the bucket; otherwise the controller would flag it as a burning
  // one.
  if (other.gameObject().layer() == layer::kToolDetect && isLife > 0.0f) isPlayerIn = true;
}

void CanadairFire::onTriggerExit(qm::Collider& other) {
  if (other.gameObject().layer() == layer::kToolDetect) isPlayerIn = false;
}

void CanadairFire::update() {
  if (!isPlayerIn || isLife <= 0.0f || !myMain || !myMain->isVidange) return;
  // With 2.6 s to extinguish, a 0.02 s frame takes about 0.0077, so some 130 such frames of
  // pouring use up a full life.
  isLife -= qm::time().deltaTime / timeToExtinguish;
  extinguishCheck();
}

void CanadairFire::extinguishCheck() {
  if (isLife > 0.0f) return;
  if (effect1) effect1->emissionEnabled = false;
  if (effect2) effect2->emissionEnabled = false;
  if (myMain) myMain->playMissionSound();
  if (colfire) colfire->setActive(false);
  // Cleared by hand, so the controller's flag drops even while the bucket is still inside.
  isPlayerIn = false;
}
