/*
 * Holds one ring's lit state and reports the player's entry to the controller. The ring does not
 * advance the chain itself: the controller answers through stopClignote on this ring and
 * startClignote on the next, and both recolour through paint.
 */
#include "game/missions/CheckWarn.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Layers.h"
#include "game/missions/CheckMain.h"
#include "game/missions/CourseParts.h"

QM_COMPONENT(CheckWarn, qm::Behaviour) {
  type.field("nextCheck", &CheckWarn::nextCheck);
  type.field("color1", &CheckWarn::color1);
  type.field("color2", &CheckWarn::color2);
  type.field("thisRenderer", &CheckWarn::thisRenderer);
  type.field("childRenderer", &CheckWarn::childRenderer);
  type.field("myCheckmain", &CheckWarn::myCheckmain);
  type.field("isActive", &CheckWarn::isActive);
  type.op("startClignote", &CheckWarn::startClignote);
  type.op("stopClignote", &CheckWarn::stopClignote);
}

void CheckWarn::awake() {
  thisRenderer = gameObject().getComponent<qm::MeshRenderer>();
  if (qm::Transform* child = transform().find("torusgrand"))
    childRenderer = child->gameObject().getComponent<qm::MeshRenderer>();
  myCheckmain = course::controllerOf(gameObject());
  // Comes after the renderer lookups, since paint skips a renderer that is not set yet.
  stopClignote(false);
}

void CheckWarn::startClignote() {
  isActive = true;
  paint(color1);
}

void CheckWarn::stopClignote(bool desactive) {
  // validCheckPoint calls this from within the ring's own trigger, so once it is cleared, another
  // helicopter collider entering the ring cannot validate it again.
  isActive = false;
  paint(color2);
  if (desactive) gameObject().setActive(false);
}

void CheckWarn::onTriggerEnter(qm::Collider& other) {
  if (isActive && other.gameObject().layer() == layer::kPlayer && myCheckmain) myCheckmain->validCheckPoint();
}

void CheckWarn::paint(const qm::Color& c) {
  if (thisRenderer) thisRenderer->material().color = c;
  if (childRenderer) childRenderer->material().color = c;
}
