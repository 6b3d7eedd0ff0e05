/*
 * Turns a sensor riding on a car into a fixed stopping point at its first trigger contact. The
 * partners are looked up the hierarchy in awake, while the object still hangs under the car. The
 * contact then places the point, switches the lane follower off and gives the point to the driver
 * as its target.
 */
#include "game/vehicles/giveWay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/vehicles/CarAIControlLighto.h"
#include "game/vehicles/InstDestroyTraffic.h"
#include "game/vehicles/TrafficCar.h"

QM_COMPONENT(giveWay, qm::Behaviour) {
  type.field("trafficControl", &giveWay::trafficControl);
  type.field("aiControl", &giveWay::aiControl);
}

void giveWay::awake() {
  if (!trafficControl) trafficControl = gameObject().getComponentInParent<TrafficCar>();
  if (!aiControl) aiControl = gameObject().getComponentInParent<CarAIControlLighto>();
}

void giveWay::onTriggerEnter(qm::Collider&) {
  if (used_) return;
  used_ = true;
  qm::Transform* car = transform().parent();
  if (car) {
    // Taken from the car's local space before detaching; a point still parented would travel with
    // the car.
    transform().setPosition(car->transformPoint({kPullOver, 0.0f, 0.0f}));
    if (auto* placement = car->gameObject().getComponentInParent<InstDestroyTraffic>())
      placement->keepWithCar(gameObject());
  }
  if (trafficControl) trafficControl->setEnabled(false);
  transform().setParent(nullptr);
  // The point only marks where to stop: its volume has done its work.
  for (qm::Collider* c : gameObject().getComponents<qm::Collider>()) c->setEnabled(false);
  if (aiControl) {
    aiControl->SetTarget(&gameObject());
    aiControl->stopWhenTargetReached = true;
  }
  // Removes only this component: the object must stay, as the driver is aiming at it.
  world().destroy(this);
}
