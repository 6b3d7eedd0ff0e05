#include "game/flight/Bucket.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"

QM_COMPONENT(Bucket, qm::Behaviour) {
  type.field("isWatter", &Bucket::isWatter);
  type.field("thisT", &Bucket::thisT);
  type.field("newY", &Bucket::newY);
  type.field("lastY", &Bucket::lastY);
  type.field("firstJoin", &Bucket::firstJoin);
  type.field("Target", &Bucket::Target);
}

void Bucket::start() {
  thisT = &gameObject();
  if (!Target) Target = world().find("PlayerLadder");
  if (!Target) qm::log::warning("Bucket: no winch point \"PlayerLadder\"; the bucket hangs where it was placed");
  // The rope is written hanging straight down from its top; the whole chain is brought under the winch point
  // before the first physics step builds its joints, so no link starts out stretched across the map.
  if (Target && firstJoin) {
    const qm::Vec3 offset =
        Target->transform().position() + qm::Vec3(0.0f, kAboveWinch, 0.0f) - firstJoin->transform().position();
    if (qm::Transform* rig = firstJoin->transform().parent()) {
      for (qm::Transform* part : rig->children()) part->setPosition(part->position() + offset);
    } else {
      firstJoin->transform().setPosition(firstJoin->transform().position() + offset);
    }
  }
  newY = lastY = transform().position().y;
}

void Bucket::fixedUpdate() {
  qm::Body* top = firstJoin ? firstJoin->getComponent<qm::Body>() : nullptr;
  if (Config::Step == Config::stepFin || Config::Step == Config::stepFinFailed) {
    if (top && top->isKinematic()) top->setKinematic(false);
    return;
  }
  lastY = newY;
  newY = transform().position().y;
  if (!Target || !firstJoin) return;
  const qm::Transform& winch = Target->transform();
  const qm::Vec3 place = winch.position() + qm::Vec3(0.0f, kAboveWinch, 0.0f);
  if (!top) {
    firstJoin->transform().setPositionAndRotation(place, winch.rotation());
  } else if (top->isKinematic()) {
    // Moved as a kinematic body, so the links below feel the rope's top move and swing behind it.
    top->movePosition(place);
    top->moveRotation(winch.rotation());
  }
}

void Bucket::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() == layer::kWater) isWatter = true;
}

void Bucket::onTriggerExit(qm::Collider& other) {
  // Out of the water only when lifted out; sinking through a volume's floor keeps the water in.
  if (other.gameObject().layer() == layer::kWater && newY > lastY) isWatter = false;
}
