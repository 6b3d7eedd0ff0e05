/*
 * Compares the player's position with a fixed square and switches limitObject only when the side
 * changes, with isActive remembering the last state.
 */
#include "game/flight/ManageLimit.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"

QM_COMPONENT(ManageLimit, qm::Behaviour) {
  type.field("player", &ManageLimit::player);
  type.field("limitObject", &ManageLimit::limitObject);
  type.field("isActive", &ManageLimit::isActive);
}

void ManageLimit::start() {
  player = qm::find("Player");
  // Treats limitObject as shown at first, so a first test inside the square hides it and one
  // outside changes nothing.
  isActive = true;
}

void ManageLimit::update() {
  if (!Config::refreshObjectQuality) return;
  // The helicopter is loaded after the map's objects start: look again until it is there.
  if (!player) player = qm::find("Player");
  if (!player) return;
  const qm::Vec3 p = player->transform().position();
  // One axis is enough and height is ignored: x = 1300, z = 0 is outside, while exactly 1250 on
  // both is inside.
  const bool outside = std::fabs(p.x) > kInnerHalfSize || std::fabs(p.z) > kInnerHalfSize;
  if (outside && !isActive) {
    if (limitObject) limitObject->setActive(true);
    isActive = true;
  } else if (!outside && isActive) {
    if (limitObject) limitObject->setActive(false);
    isActive = false;
  }
}
