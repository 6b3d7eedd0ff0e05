#include "game/world/WaterTop.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"

QM_COMPONENT(WaterTop, qm::Behaviour) {}

void WaterTop::awake() { findCar(); }

void WaterTop::findCar() { myCar = world().findOptionalPartner<WaterFailure>("Player"); }

void WaterTop::onTriggerEnter(qm::Collider& other) {
  if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
  const qm::GameObject& o = other.gameObject();
  if (o.layer() != layer::kPlayer || !o.compareTag(tag::kTopWater)) return;
  // The vehicle is loaded after the scene: look for it again when it was not there at creation.
  if (!myCar) findCar();
  if (!myCar) return;
  myCar->FailedWater();
}
