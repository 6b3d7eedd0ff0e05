/*
 * Walks a car along its lane and feeds the driver its targets. start looks up the driver and
 * controller, then steps one waypoint ahead; update measures the distance and calls nextWaypoint,
 * which picks the lane and index. Target changes end in aimAtWaypoint, which passes on the target
 * and speed limit and keeps a held car stopped. wayHolder, CurrentWayPoint and wayPoint describe
 * one position and have to change together.
 */
#include "game/vehicles/TrafficCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Random.h"
#include "game/vehicles/CarAIControlLighto.h"
#include "game/vehicles/CarControllerLighto.h"
#include "game/vehicles/InstDestroyTraffic.h"
#include "game/vehicles/Waypoint.h"
#include "game/vehicles/Waypoints_Holder.h"

QM_COMPONENT(TrafficCar, qm::Behaviour) {
  type.field("aiControl", &TrafficCar::aiControl);
  type.field("carLighto", &TrafficCar::carLighto);
  type.field("wayHolder", &TrafficCar::wayHolder);
  type.field("wayPoint", &TrafficCar::wayPoint);
  type.field("CurrentWayPoint", &TrafficCar::CurrentWayPoint);
  type.field("nowDistance", &TrafficCar::nowDistance);
  type.field("changeDistance", &TrafficCar::changeDistance);
  type.field("TurnPointNow", &TrafficCar::TurnPointNow);
  type.field("SetFirstPoint", &TrafficCar::SetFirstPoint);
  type.field("KnowPath", &TrafficCar::KnowPath);
  type.field("path", &TrafficCar::path);
  type.field("pathNow", &TrafficCar::pathNow);
  type.field("loopPath", &TrafficCar::loopPath);
  type.field("changeMaxSpeed", &TrafficCar::changeMaxSpeed);
  type.field("maxSpeed", &TrafficCar::maxSpeed);
  type.op("goBrake", &TrafficCar::goBrake);
}

void TrafficCar::goBrake(bool CanDriving) {
  // Recorded even without a driver, because aimAtWaypoint reads it at later target changes.
  held_ = !CanDriving;
  if (!aiControl) return;
  aiControl->driving = CanDriving;
  aiControl->brakeSensitivity = CanDriving ? kDrivingBrakeSensitivity : kStoppedBrakeSensitivity;
}

void TrafficCar::followRoute(qm::GameObject* route, int waypoint) {
  Waypoints_Holder* lane = route ? route->getComponent<Waypoints_Holder>() : nullptr;
  if (!lane) {
    qm::log::warning("traffic car '" + gameObject().name() + "': the route has no lane");
    return;
  }
  wayHolder = lane;
  CurrentWayPoint = waypoint;
  // Lets the car branch straight away if the new lane's first target is a junction.
  TurnPointNow = false;
  // Before start the first target is taken there; afterwards the car turns to the new lane at once.
  if (begun_) {
    wayPoint = lane->at(CurrentWayPoint);
    aimAtWaypoint();
  }
}

void TrafficCar::start() {
  if (!aiControl) aiControl = gameObject().getComponent<CarAIControlLighto>();
  if (!carLighto) carLighto = gameObject().getComponent<CarControllerLighto>();
  // Saved before aimAtWaypoint first scales the controller's value, since the limits are worked
  // out from this unscaled speed.
  if (carLighto) maxSpeed = carLighto->maxSpeed;
  begun_ = true;
  if (!wayHolder || !aiControl) return;
  wayPoint = wayHolder->at(CurrentWayPoint);
  if (!wayPoint) return;
  aiControl->SetTarget(&wayPoint->gameObject());
  // The car stands on its spawn waypoint, so it has to aim at the one after it: spawned at index 4
  // of a plain lane, it heads for index 5. The random branch leaves a fixed path unused for the
  // junctions driven to later.
  nextWaypoint(true);
  if (!SetFirstPoint && wayPoint) {
    SetFirstPoint = true;
    if (auto* placement = gameObject().getComponent<InstDestroyTraffic>()) {
      placement->SPLook = &wayPoint->gameObject();
      // Released only with a waypoint to face; the early returns above leave the placement
      // waiting.
      placement->canSetPos = true;
    }
  }
}

void TrafficCar::update() {
  if (!wayPoint || !wayHolder) return;
  nowDistance = qm::Vec3::distance(transform().position(), wayPoint->transform().position());
  if (nowDistance < changeDistance) nextWaypoint();
}

void TrafficCar::nextWaypoint(bool randomBranch) {
  if (!wayPoint || !wayHolder) return;
  // After a branch the next change follows the lane even at a junction, so two branches never come
  // in a row.
  if (TurnPointNow || !wayPoint->isJunction()) {
    TurnPointNow = false;
    // Wraps at the end: in a lane of 10 waypoints, index 9 is followed by 0.
    CurrentWayPoint = CurrentWayPoint + 1 >= wayHolder->count() ? 0 : CurrentWayPoint + 1;
    wayPoint = wayHolder->at(CurrentWayPoint);
  } else {
    TurnPointNow = true;
    const int branches = static_cast<int>(wayPoint->Turns.size());
    int branch = 0;
    if (KnowPath && !randomBranch) {
      const int steps = static_cast<int>(path.size());
      // With path {2, 0} the first junction takes branch 2 and the second branch 0; after that
      // loopPath starts again at 2, otherwise KnowPath goes off and later junctions are random.
      branch = pathNow < steps ? path[static_cast<std::size_t>(pathNow)] : 0;
      ++pathNow;
      if (pathNow >= steps) {
        if (loopPath)
          pathNow = 0;
        else
          KnowPath = false;
      }
    } else {
      branch = qm::Random::range(0, branches);
    }
    // A route index past the junction's branches takes the first branch.
    if (branch < 0 || branch >= branches) branch = 0;
    Waypoint* target = wayPoint->Turns[static_cast<std::size_t>(branch)].get();
    Waypoints_Holder* lane = target ? target->holder() : nullptr;
    if (lane && lane->count() > 0) {
      wayHolder = lane;
      // The target's id counts from 1, so as a 0-based index it names the waypoint after the target.
      CurrentWayPoint = target->id >= lane->count() ? 0 : target->id;
      wayPoint = lane->at(CurrentWayPoint);
    } else {
      // A branch that leads to no usable lane is passed by, and the car stays on its present lane.
      CurrentWayPoint = CurrentWayPoint + 1 >= wayHolder->count() ? 0 : CurrentWayPoint + 1;
      wayPoint = wayHolder->at(CurrentWayPoint);
    }
  }
  aimAtWaypoint();
}

void TrafficCar::aimAtWaypoint() {
  if (!wayPoint) return;
  if (aiControl) {
    aiControl->SetTarget(&wayPoint->gameObject());
    // A new target sets the driver going: a car its front sensor holds stays held.
    if (held_) aiControl->driving = false;
  }
  // Scaled from the saved speed, so limits do not add up: with maxSpeed 20, a 50 percent waypoint
  // gives 10 and a following 100 percent one gives 20 again.
  if (changeMaxSpeed && carLighto) carLighto->maxSpeed = maxSpeed * wayPoint->percentspeed / 100.0f;
}
