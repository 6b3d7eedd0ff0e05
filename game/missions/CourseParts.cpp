/*
 * Searches upward from the part first, so a controller above it wins over the one on "Mission".
 */
#include "game/missions/CourseParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/missions/CheckMain.h"

namespace course {

CheckMain* controllerOf(const qm::GameObject& part) {
  if (CheckMain* c = part.getComponentInParent<CheckMain>()) return c;
  return part.world().findComponent<CheckMain>("Mission");
}

}  // namespace course
