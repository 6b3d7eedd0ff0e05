/*
 * Holds this object at an offset from the object named "Player". checkPosio chooses the offset,
 * and lateUpdate reapplies it every frame with the player's rotation, so the choice lasts until
 * the next call or a new player.
 */
#include "game/vehicles/changeBySpeed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/vehicles/checkerBox.h"

qm::Ref<qm::Body> changeBySpeed::rigido;
bool changeBySpeed::seted = false;

QM_COMPONENT(changeBySpeed, qm::Behaviour) {
  type.field("posStop", &changeBySpeed::posStop);
  type.field("posMove", &changeBySpeed::posMove);
  type.field("checkBoxes", &changeBySpeed::checkBoxes);
  type.field("canChangeSpawnDirection", &changeBySpeed::canChangeSpawnDirection);
  type.field("setedParent", &changeBySpeed::setedParent);
  type.staticField("rigido", &changeBySpeed::rigido);
  type.staticField("seted", &changeBySpeed::seted);
  type.op("checkPosio", &changeBySpeed::checkPosio);
}

void changeBySpeed::lateUpdate() {
  if (!player_) {
    // A newly found player starts from a zero offset until checkPosio runs again.
    setedParent = false;
    player_ = world().find("Player");
    if (!player_) return;
    local_ = qm::Vec3{};
    setedParent = true;
  }
  const qm::Transform& p = player_->transform();
  transform().setPositionAndRotation(p.transformPoint(local_), p.rotation());
}

void changeBySpeed::checkPosio() {
  // Without a body the player counts as hovering.
  const bool moving = rigido && rigido->velocity().length() > kMovingSpeed;
  local_ = moving ? posMove : posStop;
  // Moved at once, so the caller need not wait for lateUpdate.
  if (player_) transform().setPosition(player_->transform().transformPoint(local_));
  if (checkBoxes.size() > 3 && checkBoxes[3]) checkBoxes[3]->gameObject().setActive(!moving);
  if (canChangeSpawnDirection)
    for (const auto& box : checkBoxes)
      if (box) box->canSpawnMoveOutside = moving;
}
