/*
 * Runs a repeating cycle that fills the lanes near the camera with cars. moveChecker shifts the
 * probe boxes and arms a spawn round through canSpawn and waitAfterMoveNow; spawnAi counts that
 * delay down, then passes what the boxes found to InstantiateAiCar, which applies the cap and the
 * clearance test and creates the car. RepiatTime has to exceed waitAfterMove, because a move
 * restarts the delay and a shorter period would keep the round from ever coming due. Lane and
 * waypoint numbers count from 1 in the boxes and test fields, but from 0 in InstantiateAiCar.
 */
#include "game/vehicles/LigtoFastTraffic.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "game/core/Layers.h"
#include "game/vehicles/InstDestroyTraffic.h"
#include "game/vehicles/TrafficCar.h"
#include "game/vehicles/Waypoint.h"
#include "game/vehicles/Waypoints_Holder.h"
#include "game/vehicles/changeBySpeed.h"
#include "game/vehicles/checkerBox.h"

bool LigtoFastTraffic::desibleSpawn = false;
bool LigtoFastTraffic::inMission = false;

QM_COMPONENT(LigtoFastTraffic, qm::Behaviour) {
  type.field("PlayerCamera", &LigtoFastTraffic::PlayerCamera);
  type.field("hideDistance", &LigtoFastTraffic::hideDistance);
  type.field("wayholders", &LigtoFastTraffic::wayholders);
  type.field("aiCarInst", &LigtoFastTraffic::aiCarInst);
  type.field("countCars", &LigtoFastTraffic::countCars);
  type.field("maxCount", &LigtoFastTraffic::maxCount);
  type.field("posChecker", &LigtoFastTraffic::posChecker);
  type.field("posCheckers", &LigtoFastTraffic::posCheckers);
  type.field("RepiatTime", &LigtoFastTraffic::RepiatTime);
  type.field("repiatNow", &LigtoFastTraffic::repiatNow);
  type.field("canSpawn", &LigtoFastTraffic::canSpawn);
  type.field("waitAfterMove", &LigtoFastTraffic::waitAfterMove);
  type.field("waitAfterMoveNow", &LigtoFastTraffic::waitAfterMoveNow);
  type.field("useChangeBySpeed", &LigtoFastTraffic::useChangeBySpeed);
  type.field("changeBySpeed", &LigtoFastTraffic::speedAdjuster);
  type.field("testSpawn", &LigtoFastTraffic::testSpawn);
  type.field("randomSpawn", &LigtoFastTraffic::randomSpawn);
  type.field("wayHN", &LigtoFastTraffic::wayHN);
  type.field("wayN", &LigtoFastTraffic::wayN);
  type.staticField("desibleSpawn", &LigtoFastTraffic::desibleSpawn);
  type.staticField("inMission", &LigtoFastTraffic::inMission);
}

void LigtoFastTraffic::awake() {
  // Statics outlive the component, so without this reset a value from an earlier world would carry
  // over. A SetTrafic has to wake after this point for its choice to hold.
  desibleSpawn = false;
  inMission = false;
  // Only children with a Waypoints_Holder take an index: if the second of three children has none,
  // the third gets index 1, which the boxes and test fields call lane 2. Reordering the children
  // changes which lane a number means.
  wayholders.clear();
  if (qm::Transform* ways = transform().find("Ways"))
    for (qm::Transform* lane : ways->children())
      if (auto* h = lane->gameObject().getComponent<Waypoints_Holder>()) wayholders.emplace_back(h);
  if (posCheckers.empty() && posChecker)
    for (checkerBox* box : posChecker->getComponentsInChildren<checkerBox>(true)) posCheckers.emplace_back(box);
  if (!PlayerCamera)
    if (qm::GameObject* cam = world().find("Main Camera")) PlayerCamera = cam;
}

qm::GameObject* LigtoFastTraffic::wayholder(int index) const {
  if (index < 0 || index >= wayholderCount()) return nullptr;
  const auto& h = wayholders[static_cast<std::size_t>(index)];
  return h ? &h->gameObject() : nullptr;
}

void LigtoFastTraffic::update() {
  const float dt = qm::time().deltaTime;
  // Spawning comes before the move, so a round armed by moveChecker waits for a later frame even
  // when waitAfterMove is 0.
  spawnAi(dt);
  moveChecker(dt);
  if (testSpawn) testSpawnNow();
}

void LigtoFastTraffic::spawnAi(float dt) {
  if (desibleSpawn || !canSpawn) return;
  if (waitAfterMoveNow > 0.0f) {
    waitAfterMoveNow -= dt;
    return;
  }
  if (useChangeBySpeed && speedAdjuster) speedAdjuster->checkPosio();
  for (const auto& box : posCheckers) {
    if (aiCarInst.empty()) break;
    const int idCar = qm::Random::range(0, static_cast<int>(aiCarInst.size()));
    // A box reporting nholder 3 and nWay 10 asks for lane index 2 and waypoint index 9.
    if (box && box->SpawnPoint) InstantiateAiCar(idCar, box->nholder - 1, box->nWay - 1);
  }
  // The round is spent even if the cap or blocked spots left it without a car; the next try
  // follows the next move.
  canSpawn = false;
  // The boxes have done their work until the next move (which switches them on again): resting on the waypoints
  // they would cost a contact test per waypoint every physics step.
  if (posChecker) posChecker->setActive(false);
}

void LigtoFastTraffic::moveChecker(float dt) {
  if (!posChecker) return;
  qm::Transform& checker = posChecker->transform();
  if (desibleSpawn) {
    // A move to the camera puts the checker at height 0, so y alone tells whether it is parked
    // already. The repeat timer stands still while the traffic is off.
    if (checker.position().y != kParked) checker.setPosition({kParked, kParked, kParked});
    return;
  }
  repiatNow -= dt;
  if (repiatNow > 0.0f) return;
  repiatNow = RepiatTime;
  for (const auto& box : posCheckers)
    if (box) box->DeleteOldPoints();
  // Off and on again: the boxes meet every waypoint inside them anew at their new place.
  posChecker->setActive(false);
  if (PlayerCamera) {
    const qm::Vec3 cam = PlayerCamera->transform().position();
    // Only the ground position and the heading are taken over: a camera at (120, 85, -40) puts the
    // boxes at (120, 0, -40), and its pitch and roll do not tilt them.
    checker.setPositionAndRotation({cam.x, 0.0f, cam.z},
                                   qm::Quat::euler(0.0f, PlayerCamera->transform().eulerAngles().y, 0.0f));
  }
  posChecker->setActive(true);
  canSpawn = true;
  waitAfterMoveNow = waitAfterMove;
}

void LigtoFastTraffic::testSpawnNow() {
  if (randomSpawn && !wayholders.empty()) {
    const int lane = qm::Random::range(0, wayholderCount());
    const Waypoints_Holder* h = wayholders[static_cast<std::size_t>(lane)].get();
    // Stored 1-based like values entered by hand, so that the call below can subtract 1 in both
    // cases.
    wayHN = lane + 1;
    wayN = h && h->count() > 0 ? qm::Random::range(0, h->count()) + 1 : 1;
  }
  InstantiateAiCar(0, wayHN - 1, wayN - 1);
  // Cleared whether or not a car was created, so one request makes one attempt.
  testSpawn = false;
}

qm::GameObject* LigtoFastTraffic::InstantiateAiCar(int idCar, int wayHoldID, int IDWay) {
  if (countCars >= maxCount) return nullptr;
  if (idCar < 0 || idCar >= static_cast<int>(aiCarInst.size())) return nullptr;
  Waypoints_Holder* lane =
      wayHoldID >= 0 && wayHoldID < wayholderCount() ? wayholders[static_cast<std::size_t>(wayHoldID)].get() : nullptr;
  Waypoint* spot = lane ? lane->at(IDWay) : nullptr;
  if (!spot) {
    qm::log::warning("traffic: no waypoint " + std::to_string(IDWay + 1) + " on lane " + std::to_string(wayHoldID + 1));
    return nullptr;
  }
  const qm::Vec3 at = spot->transform().position();
  // Not into a car (a bus is 11 m long) nor into the helicopter standing or hovering low over the road.
  if (!qm::physics::overlapSphere(at + qm::Vec3::up() * 1.5f, kSpawnClearance,
                                  layer::mask({layer::kPlayer, layer::kVehicles}), qm::QueryTriggers::Ignore)
           .empty())
    return nullptr;
  qm::GameObject* model = world().loadTemplate(aiCarInst[static_cast<std::size_t>(idCar)]);
  if (!model) return nullptr;
  // Created on its waypoint rather than where the template stands, so that it never lies for a frame in
  // whatever happens to be at the template's place; the placement then sets it on the ground.
  qm::GameObject& car = world().instantiate(*model, at + qm::Vec3{0.0f, 2.0f, 0.0f}, spot->transform().rotation());
  // TrafficCar::start takes its first target from these two fields, so they must be set before it
  // runs.
  if (auto* follower = car.getComponent<TrafficCar>()) {
    follower->wayHolder = lane;
    follower->CurrentWayPoint = IDWay;
  }
  // The placement also needs SPLook and canSetPos, which TrafficCar::start supplies once it knows
  // the waypoint ahead.
  if (auto* placement = car.getComponent<InstDestroyTraffic>()) {
    placement->trafficManager = this;
    placement->playerCamera = PlayerCamera;
    placement->setByTrafficManager = true;
    placement->hideDistance = hideDistance;
    placement->SP = &spot->gameObject();
  }
  // Counted only once the car exists, so that the refusals above use up none of maxCount.
  ++countCars;
  return &car;
}
