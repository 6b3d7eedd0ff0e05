/*
 * Switches a whole group by one distance test, measured from this object rather than from each
 * member. isActive remembers the last state, so the list is walked only when the limit is crossed.
 */
#include "game/core/ManageObjectDetail.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/core/VelkorUtils.h"

QM_COMPONENT(ManageObjectDetail, qm::Behaviour) {
  type.field("player", &ManageObjectDetail::player);
  type.field("thisTransform", &ManageObjectDetail::thisTransform);
  type.field("isActive", &ManageObjectDetail::isActive);
  type.field("DistanceMult", &ManageObjectDetail::DistanceMult);
  type.field("allActive", &ManageObjectDetail::allActive);
}

void ManageObjectDetail::start() {
  thisTransform = &gameObject();
  // The group is taken to start shown, so its objects should be on in the scene; the first refresh
  // beyond the limit hides them.
  isActive = true;
}

void ManageObjectDetail::update() {
  if (!Config::refreshObjectQuality) return;
  // The helicopter arrives after the scene: look for it until it is there.
  if (!player) player = world().find("Player");
  if (!player) return;
  const float d = VelkorUtils::DistanceFast(player->transform().position(), transform().position());
  const float limit = Config::ObjectDistance * DistanceMult;
  // With ObjectDistance 500 and DistanceMult 0.5 the limit is 250: a distance of 249 shows the
  // group, 250 hides it.
  const bool show = !isActive && d < limit;
  const bool hide = isActive && d >= limit;
  if (!show && !hide) return;
  // Past the early return exactly one of the two is true, so show alone gives the new state.
  isActive = show;
  for (const qm::Ref<qm::GameObject>& o : allActive)
    if (o) o->setActive(show);
}
