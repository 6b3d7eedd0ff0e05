/*
 * Numbers lanes and waypoints in hierarchy order, so reordering siblings and running it again
 * changes their ids.
 */
#include "game/vehicles/globalChangeName.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/vehicles/Waypoint.h"

QM_COMPONENT(globalChangeName, qm::Behaviour) {
  type.field("countWaypoints", &globalChangeName::countWaypoints);
  type.op("ChangeNames", &globalChangeName::ChangeNames);
}

void globalChangeName::ChangeNames() {
  countWaypoints = 0;
  int i = 0;
  for (qm::Transform* lane : transform().children()) {
    const std::string laneName = "w" + std::to_string(++i);
    lane->gameObject().setName(laneName);
    int j = 0;
    for (qm::Transform* child : lane->children()) {
      Waypoint* w = child->gameObject().getComponent<Waypoint>();
      // Skipped before j advances, so ids have no gaps: waypoint, other object, waypoint under
      // lane 2 become w2w1 and w2w2. A lane without waypoints still uses up its number.
      if (!w) continue;
      w->holderId = i;
      w->id = ++j;
      child->gameObject().setName(laneName + "w" + std::to_string(j));
      ++countWaypoints;
    }
  }
}
