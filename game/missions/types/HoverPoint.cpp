/*
 * Keeps the arrow markers turned each frame and narrows trigger entries down to the helicopter's
 * body before calling the subclass's reached().
 */
#include "game/missions/types/HoverPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"

QM_COMPONENT(HoverPoint, qm::Behaviour) {
  type.field("Fleches", &HoverPoint::Fleches);
  type.field("tmp", &HoverPoint::tmp);
}

void HoverPoint::start() { myHeli = world().find("Player"); }

void HoverPoint::update() {
  if (!myHeli) return;
  // Only the yaw is taken, so the arrows keep their own pitch and roll while the helicopter banks.
  const float yaw = myHeli->transform().eulerAngles().y;
  for (const auto& arrow : Fleches)
    if (arrow) arrow->transform().setEulerAngles(qm::Vec3(tmp.x, yaw, tmp.z));
}

void HoverPoint::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() == layer::kPlayer && other.gameObject().tag() == tag::kBody) reached();
}
