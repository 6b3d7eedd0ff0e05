/*
 * Switches listed cars on by distance and schedules their removal by angle, with the active flag
 * deciding which of the two tests a car gets. A car waiting for removal stays active, so removing_
 * remembers it between frames.
 */
#include "game/vehicles/ControlAI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/VelkorUtils.h"
#include "game/vehicles/AIMain.h"

QM_COMPONENT(ControlAI, qm::Behaviour) {
  type.field("allAI", &ControlAI::allAI);
  type.field("myPlayer", &ControlAI::myPlayer);
}

void ControlAI::awake() {
  if (!myPlayer) myPlayer = world().find("Player");
}

void ControlAI::start() {
  for (const qm::Ref<AIMain>& car : allAI)
    if (car) car->gameObject().setActive(false);
}

void ControlAI::update() {
  // Looked up again whenever the reference is empty, so a player that appears after creation is
  // still found.
  if (!myPlayer) myPlayer = world().find("Player");
  if (!myPlayer) return;
  const qm::Vec3 player = myPlayer->transform().position();
  for (const qm::Ref<AIMain>& car : allAI) {
    if (!car) continue;
    qm::GameObject& object = car->gameObject();
    if (object.activeSelf()) {
      // Without the search in removing_, a car still behind would be scheduled again on each frame
      // of the delay.
      if (car->AnglePlayer > kBehindAngle && std::find(removing_.begin(), removing_.end(), car) == removing_.end()) {
        removing_.push_back(car);
        world().destroy(&object, kRemoveDelay);
      }
    } else if (VelkorUtils::DistanceFast(player, object.transform().position()) < car->waitBeginDist) {
      object.setActive(true);
    }
  }
}
