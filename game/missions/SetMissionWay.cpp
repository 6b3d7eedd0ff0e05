/*
 * Hands the car on this object to a traffic route when the mission object starts. The car and the
 * traffic system are looked up first, then the route is checked, and the car is touched last, so a
 * failed lookup leaves it as it was.
 */
#include "game/missions/SetMissionWay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PartnerRef.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Partners.h"

QM_COMPONENT(SetMissionWay, qm::Behaviour) {
  type.field("wayhold", &SetMissionWay::wayhold);
  type.field("way", &SetMissionWay::way);
}

// At start rather than at creation: the traffic system and the car set themselves up in their own creation.
void SetMissionWay::start() {
  const std::string where = "route of '" + gameObject().name() + "': ";
  auto car = qm::PartnerRef<RouteFollower>::on(&gameObject());
  auto traffic = world().findOptionalPartner<TrafficRoutes>("LightoFastTraffisys");
  if (!car || !traffic) {
    // When both partners are missing, the message names the car.
    qm::log::warning(where + (car ? "no traffic system \"LightoFastTraffisys\"" : "no traffic car on the object"));
    return;
  }
  qm::GameObject* route = traffic->wayholder(wayhold - 1);
  // Refusing way below 1 keeps the index way - 1 from going negative; wayhold 3 with way 1 means
  // route index 2, waypoint index 0.
  if (!route || way < 1) {
    qm::log::warning(where + "no route " + std::to_string(wayhold) + " waypoint " + std::to_string(way) + " (" +
                     std::to_string(traffic->wayholderCount()) + " routes)");
    return;
  }
  car->followRoute(route, way - 1);
}
