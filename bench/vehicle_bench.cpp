// Vehicle benchmark: N cars (10, 30, 100) driving on a flat heightfield, 1200 kg boxes on four wheels, at the fixed
// step of 0.02 s, two ways:
//   - the runtime: a world with its physics world, each car a Body with a chassis collider, four WheelColliders and
//     a VehicleDrive (throttle and steering set once, so the cars circle), timed per physics step (the world's
//     fixedStep: sync, the wheels' rays and impulses, Bullet, drag, events);
//   - bare Bullet: a btDiscreteDynamicsWorld with the same heightfield and the same bodies, four closest-hit rays per
//     car (its own body skipped) and a spring-damper force per wheel, then one stepSimulation, timed per step.
// The bare side has no tyre model: the ratio prices the runtime's bookkeeping and its tyre solve together.
//
//   vehicle_bench [--seconds S] [--assets DIR]

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Heightfield.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/VehicleDrive.h"
#include "engine/physics/WheelCollider.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;
constexpr float kMass = 1200.0f;
constexpr float kRadius = 0.34f;
constexpr float kTravel = 0.2f;
constexpr float kSpring = 35000.0f;
constexpr float kDamper = 4500.0f;
constexpr float kField = 1000.0f;  // m, side of the ground
constexpr int kGroundLayer = 9;
constexpr int kVehicleLayer = 10;
const qm::Vec3 kMounts[4] = {
    {-0.78f, 0.34f, 1.3f}, {0.78f, 0.34f, 1.3f}, {-0.78f, 0.34f, -1.3f}, {0.78f, 0.34f, -1.3f}};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Timing {
  double median = 0.0, mean = 0.0, p99 = 0.0;
};

Timing timingOf(std::vector<double> v) {
  Timing t;
  if (v.empty()) return t;
  std::sort(v.begin(), v.end());
  t.median = v[v.size() / 2];
  t.p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
  for (double x : v) t.mean += x;
  t.mean /= static_cast<double>(v.size());
  return t;
}

// Where car i starts: a grid 12 m apart around the middle of the field.
qm::Vec3 startOf(int i) {
  const int row = i / 10;
  const int col = i % 10;
  return {static_cast<float>(col - 5) * 12.0f, 0.2f, static_cast<float>(row - 5) * 12.0f};
}

Timing runRuntime(int cars, int steps) {
  qm::World world;
  auto& physics = world.addSystem(std::make_unique<qm::PhysicsWorld>(world));
  qm::GameObject& ground = world.createObject("Terrain");
  ground.setLayer(kGroundLayer);
  ground.transform().setPosition({-kField / 2, 0, -kField / 2});
  ground.addComponent<qm::Terrain>().setHeightfield(std::make_shared<const qm::Heightfield>(
      qm::Heightfield::fromFunction(65, 65, kField, kField, 10.0f, [](float, float) { return 0.0f; })));
  ground.addComponent<qm::TerrainCollider>();
  for (int i = 0; i < cars; ++i) {
    qm::GameObject& car = world.createObject("Car");
    car.setLayer(kVehicleLayer);
    car.transform().setPosition(startOf(i));
    car.addComponent<qm::Body>().setMass(kMass);
    qm::GameObject& chassis = world.createObject("Chassis");
    chassis.setLayer(kVehicleLayer);
    chassis.transform().setParent(&car.transform(), false);
    auto& box = chassis.addComponent<qm::BoxCollider>();
    box.setSize({1.8f, 0.5f, 4.2f});
    box.setCenter({0, 0.75f, 0});
    for (const qm::Vec3& m : kMounts) {
      qm::GameObject& o = world.createObject("Wheel");
      o.setLayer(kVehicleLayer);
      o.transform().setParent(&car.transform(), false);
      o.transform().setLocalPosition(m);
      auto& w = o.addComponent<qm::WheelCollider>();
      w.setRadius(kRadius);
      w.setSuspensionDistance(kTravel);
      w.setSuspensionSpring({kSpring, kDamper, 0.0f});
    }
    auto& drive = car.addComponent<qm::VehicleDrive>();
    drive.setInputs(0.5f, i % 2 == 0 ? 0.4f : -0.4f, 0.0f);
  }
  for (int i = 0; i < 50; ++i) world.frame(kDt);  // settle and get going
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(steps));
  for (int i = 0; i < steps; ++i) {
    const auto t0 = Clock::now();
    physics.fixedStep(world, kDt);
    times.push_back(ms(Clock::now() - t0));
  }
  return timingOf(times);
}

// Skips the caster's own body.
struct NotSelf : btCollisionWorld::ClosestRayResultCallback {
  NotSelf(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self_(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != self_ && ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* self_;
};

Timing runBare(int cars, int steps) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity({0, -9.81f, 0});

  std::vector<float> heights(65 * 65, 0.0f);
  btHeightfieldTerrainShape field(65, 65, heights.data(), 1.0f, -1.0f, 1.0f, 1, PHY_FLOAT, false);
  field.setLocalScaling({kField / 64.0f, 1.0f, kField / 64.0f});
  btCollisionObject ground;
  ground.setCollisionShape(&field);
  world.addCollisionObject(&ground);

  btBoxShape chassis({0.9f, 0.25f, 2.1f});
  btCompoundShape compound;
  compound.addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.75f, 0}), &chassis);
  btVector3 inertia;
  chassis.calculateLocalInertia(kMass, inertia);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < cars; ++i) {
    const qm::Vec3 p = startOf(i);
    btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &compound, inertia);
    info.m_startWorldTransform.setOrigin({p.x, p.y, p.z});
    bodies.push_back(std::make_unique<btRigidBody>(info));
    bodies.back()->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(bodies.back().get());
  }

  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(steps));
  for (int i = 0; i < steps + 50; ++i) {
    const auto t0 = Clock::now();
    for (auto& b : bodies) {
      const btTransform& t = b->getWorldTransform();
      const btVector3 up = t.getBasis().getColumn(1);
      for (const qm::Vec3& m : kMounts) {
        const btVector3 mount = t * btVector3(m.x, m.y, m.z);
        const btVector3 end = mount - up * (kTravel + kRadius);
        NotSelf ray(mount, end, b.get());
        world.rayTest(mount, end, ray);
        if (!ray.hasHit()) continue;
        const float compression = (1.0f - ray.m_closestHitFraction) * (kTravel + kRadius);
        const btVector3 rel = mount - b->getCenterOfMassPosition();
        const float speed = -b->getVelocityInLocalPoint(rel).dot(up);
        const float force = std::max(0.0f, kSpring * compression + kDamper * speed);
        b->applyForce(up * force, rel);
      }
    }
    world.stepSimulation(kDt, 0, kDt);
    if (i >= 50) times.push_back(ms(Clock::now() - t0));
  }
  for (auto& b : bodies) world.removeRigidBody(b.get());
  world.removeCollisionObject(&ground);
  return timingOf(times);
}

}  // namespace

int main(int argc, char** argv) {
  bench::Setup setup;
  setup.seconds = 20.0f;
  if (!bench::setUp(argc, argv, "vehicle_bench", setup)) return setup.exit;
  const int steps = std::max(1, static_cast<int>(setup.seconds / kDt));
  std::printf("vehicle bench: %d physics steps of %.2f s per case, ms per step\n", steps, kDt);
  std::printf("%-44s %10s %10s %10s\n", "", "median", "mean", "p99");
  const char* row = "%-44s %10.3f %10.3f %10.3f\n";
  for (int cars : {10, 30, 100}) {
    const Timing runtime = runRuntime(cars, steps);
    const Timing bare = runBare(cars, steps);
    char name[64];
    std::snprintf(name, sizeof name, "%d cars: physics world, WheelColliders", cars);
    std::printf(row, name, runtime.median, runtime.mean, runtime.p99);
    std::snprintf(name, sizeof name, "%d cars: bare Bullet, four rays a car", cars);
    std::printf(row, name, bare.median, bare.mean, bare.p99);
    std::printf("%-44s %10.2f %10.2f\n", "ratio", runtime.median / bare.median, runtime.mean / bare.mean);
  }
  return 0;
}
