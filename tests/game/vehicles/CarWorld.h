#pragma once
// A small driving world for the car tests: the flight tests' world (project settings, real physics, silent audio,
// the game's templates, stand-ins for the mission manager and the HUD writer) with road cars from the test-drive
// templates, and a scripted driver that replaces the AI driver for the controller's own tests.

#include <string>

#include "../flight/FlightWorld.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

class CarControllerLighto;
class CarAIControlLighto;

namespace qm {
class Body;
class GameObject;
}  // namespace qm

namespace cartest {

/// Calls the car's Move with a fixed command each physics step (the AI driver's place); with holdSpeed set (m/s,
/// not negative) the accelerate command holds that forward speed instead.
class ScriptedDriver : public qm::Behaviour {
 public:
  float steer = 0.0f;
  float accel = 0.0f;
  float holdSpeed = -1.0f;
  CarControllerLighto* car = nullptr;

 protected:
  void fixedUpdate() override;
};

/// A car and what the tests read of it.
struct Car {
  qm::GameObject* object = nullptr;
  CarControllerLighto* controller = nullptr;
  CarAIControlLighto* ai = nullptr;
  qm::Body* body = nullptr;
  ScriptedDriver* driver = nullptr;  ///< null while the AI drives
};

class CarWorld : public flighttest::FlightWorld {
 protected:
  static constexpr float kTrackStart = -1400.0f;  ///< m, z where the straight-line runs start (driving towards +z)

  /// Flat ground at height 0 over 3000 m square around the origin, a heightfield as the maps' terrain is (ray casts
  /// against a huge box far from its centre are too coarse for a suspension).
  void flatGround();
  /// A car from "Vehicles/<templ>" standing at `position` (its origin on the ground) facing `yaw` degrees; with
  /// `scripted` its AI driver is switched off and a ScriptedDriver drives it. Its start has run.
  Car spawnCar(const std::string& templ, const qm::Vec3& position, float yaw = 0.0f, bool scripted = true);

  /// Steps until the car's forward speed reaches `speed` m/s or `limit` s pass; the time taken (s), or -1.
  float timeToSpeed(const Car& car, float speed, float limit);
  /// m the car's position moves (horizontally) while it brakes fully from its current speed to a stop.
  float brakeToStop(const Car& car, float limit = 20.0f);
  /// Degrees the car's nose points right of +z (about the world's y axis).
  static float heading(const Car& car);
};

}  // namespace cartest
