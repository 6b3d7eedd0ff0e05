/*
 * Spawns cars from templates and measures how they drive in simulated time. spawnCar fills a Car
 * with the pointers the other helpers read and, in its scripted form, puts a ScriptedDriver in the
 * AI driver's place. timeToSpeed and brakeToStop then advance the world step by step and read the
 * controller's speed and the body's position. brakeToStop writes to the scripted driver, so its
 * car must have been spawned as scripted.
 */
#include "CarWorld.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quat.h"
#include "engine/physics/Body.h"
#include "game/vehicles/CarAIControlLighto.h"
#include "game/vehicles/CarControllerLighto.h"

namespace cartest {

void ScriptedDriver::fixedUpdate() {
  if (!car) return;
  // Half the speed error, clamped to -1..1: holding 10 m/s at 9 m/s gives 0.5, and an error of 2
  // m/s or more gives the full command.
  const float command =
      holdSpeed >= 0.0f ? std::fmax(-1.0f, std::fmin(1.0f, (holdSpeed - car->CurrentSpeed()) * 0.5f)) : accel;
  car->Move(steer, command);
}

void CarWorld::flatGround() {
  terrain(3000.0f, [](float, float) { return 0.0f; });
}

float CarWorld::heading(const Car& car) {
  const qm::Vec3 f = car.object->transform().forward();
  return std::atan2(f.x, f.z) * 57.29578f;
}

Car CarWorld::spawnCar(const std::string& templ, const qm::Vec3& position, float yaw, bool scripted) {
  Car car;
  std::string error;
  qm::GameObject* model = world_->loadTemplate("Vehicles/" + templ, &error);
  EXPECT_NE(model, nullptr) << error;
  if (!model) return car;
  car.object = &world_->instantiate(*model, position, qm::Quat::euler(0.0f, yaw, 0.0f));
  car.controller = car.object->getComponent<CarControllerLighto>();
  car.ai = car.object->getComponent<CarAIControlLighto>();
  car.body = car.object->getComponent<qm::Body>();
  EXPECT_NE(car.controller, nullptr);
  EXPECT_NE(car.ai, nullptr);
  EXPECT_NE(car.body, nullptr);
  if (scripted && car.ai) {
    car.ai->setEnabled(false);
    car.driver = &car.object->addComponent<ScriptedDriver>();
    car.driver->car = car.controller;
  }
  steps(1);
  return car;
}

float CarWorld::timeToSpeed(const Car& car, float speed, float limit) {
  for (float t = 0.0f; t < limit; t += kStep) {
    if (car.controller->CurrentSpeed() >= speed) return t;
    steps(1);
  }
  return -1.0f;
}

// The driver's holdSpeed must be negative here, or accel is ignored; accel stays at -1 afterwards.
float CarWorld::brakeToStop(const Car& car, float limit) {
  const qm::Vec3 from = car.body->position();
  car.driver->accel = -1.0f;
  for (float t = 0.0f; t < limit; t += kStep) {
    steps(1);
    if (car.controller->CurrentSpeed() < 0.1f) break;
  }
  const qm::Vec3 d = car.body->position() - from;
  return std::sqrt(d.x * d.x + d.z * d.z);
}

}  // namespace cartest
