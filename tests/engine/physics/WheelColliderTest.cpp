// Wheel colliders and the driven vehicle: the tyre curve, a car settling on every kind of ground and staying put,
// holding on a slope, driving, steering, braking to a stop on locked wheels (which barely steer), riding a moving
// deck, and which wheels the vehicle drives.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/math/Scalar.h"
#include "engine/physics/Heightfield.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/VehicleDrive.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace qm::test {
namespace {

// A 1200 kg car built in code: a chassis box, four wheels of r 0.34 m on 0.2 m of travel, mounted 0.34 m above the
// body's origin, and a VehicleDrive.
constexpr float kCarMass = 1200.0f;
constexpr float kRadius = 0.34f;
constexpr float kTravel = 0.2f;
constexpr float kMountHeight = 0.34f;
constexpr float kSpring = 35000.0f;
constexpr float kDamper = 4500.0f;

// The pointers do not own anything: the world does, so they are dead after world_.clear(), and
// tests that clear it build a new car afterwards.
struct TestCar {
  GameObject* root = nullptr;
  Body* body = nullptr;
  VehicleDrive* drive = nullptr;
  std::vector<WheelCollider*> wheels;  // FL, FR, RL, RR
};

TestCar makeCar(World& world, const Vec3& position, const Quat& rotation = Quat::identity()) {
  TestCar car;
  car.root = &world.createObject("Car");
  car.root->transform().setPositionAndRotation(position, rotation);
  car.body = &car.root->addComponent<Body>();
  car.body->setMass(kCarMass);
  GameObject& chassis = world.createObject("Chassis");
  chassis.transform().setParent(&car.root->transform(), false);
  auto& box = chassis.addComponent<BoxCollider>();
  box.setSize({1.8f, 0.5f, 4.2f});
  // The box spans 0.5 to 1.0 m above the body's origin, clear of the wheel mounts at 0.34 m, so
  // the car stands on its suspension and not on its chassis.
  box.setCenter({0, 0.75f, 0});
  struct Mount {
    const char* name;
    Vec3 at;
  };
  // The mounts mirror each other about the origin in x and z, as the chassis box does. The even
  // split of weight in restHeight() depends on this. The sign of z also tells front from rear in
  // the steering test.
  const Mount mounts[] = {{"FLCollider", {-0.78f, kMountHeight, 1.3f}},
                          {"FRCollider", {0.78f, kMountHeight, 1.3f}},
                          {"RLCollider", {-0.78f, kMountHeight, -1.3f}},
                          {"RRCollider", {0.78f, kMountHeight, -1.3f}}};
  for (const Mount& m : mounts) {
    GameObject& o = world.createObject(m.name);
    o.transform().setParent(&car.root->transform(), false);
    o.transform().setLocalPosition(m.at);
    auto& w = o.addComponent<WheelCollider>();
    w.setRadius(kRadius);
    w.setSuspensionDistance(kTravel);
    w.setSuspensionSpring({kSpring, kDamper, 0.0f});
    car.wheels.push_back(&w);
  }
  car.drive = &car.root->addComponent<VehicleDrive>();
  return car;
}

// Height of the body's origin above flat ground at rest: each wheel carries a quarter of the weight.
float restHeight() {
  // The load on one wheel is 1200 * 9.81 / 4 = 2943 N, which presses a 35000 N/m spring in by
  // 0.084 m.
  const float compression = kCarMass * 9.81f / 4.0f / kSpring;
  // The mount stands travel plus radius less compression above the ground, and the origin lies the
  // mount height below it: 0.2 + 0.34 - 0.084 - 0.34 = 0.116 m.
  return kTravel + kRadius - compression - kMountHeight;
}

// Signed: negative when the car rolls backwards, and sideways sliding does not count.
float forwardSpeed(const TestCar& car) { return Vec3::dot(car.body->velocity(), car.root->transform().forward()); }

// A flat road of 1 m triangle pairs, `size` m square, centred on the origin at y = 0.
MeshCollider& roadMesh(World& world, int size) {
  // The size must be even for the road to be centred, since size / 2 is a whole-number division:
  // 20 gives vertices from -10 to 10, with 21 * 21 = 441 of them and 800 triangles.
  std::vector<Vec3> v;
  std::vector<std::uint32_t> idx;
  for (int z = 0; z <= size; ++z)
    for (int x = 0; x <= size; ++x)
      v.push_back({static_cast<float>(x - size / 2), 0, static_cast<float>(z - size / 2)});
  // A row holds size + 1 vertices, one more than its squares: for size 20, at(1, 2) is 2 * 21 + 1
  // = 43.
  auto at = [size](int x, int z) { return static_cast<std::uint32_t>(z * (size + 1) + x); };
  for (int z = 0; z < size; ++z)
    for (int x = 0; x < size; ++x) {
      // The corners go round the square from (x, z) by way of z + 1. Both triangles keep that
      // turn, so the cross product of their edges points up; reversing one would turn its face to
      // the ground.
      const std::uint32_t q[] = {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z)};
      idx.insert(idx.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
  auto& mesh = world.createObject("Road").addComponent<MeshCollider>();
  mesh.setTriangles(v, idx);
  return mesh;
}

// A flat heightfield, `size` m square, centred on the origin with its surface at y = 0.
TerrainCollider& flatTerrain(World& world, float size) {
  GameObject& o = world.createObject("Terrain");
  // The heights are 1 m, so the object sits at y = -1 to bring the surface to 0. One sample step
  // is 4 m / 65535, about 0.06 mm, far below the tolerances of the tests that drive on it.
  o.transform().setPosition({-size / 2, -1, -size / 2});
  o.addComponent<Terrain>().setHeightfield(std::make_shared<const Heightfield>(
      Heightfield::fromFunction(33, 33, size, size, 4.0f, [](float, float) { return 1.0f; })));
  return o.addComponent<TerrainCollider>();
}

using WheelColliderTest = PhysicsTest;

TEST(WheelFrictionCurveTest, RisesToTheExtremumThenFallsToTheAsymptote) {
  // In order: slip and value at the extremum, slip and value at the asymptote, then stiffness. The
  // stiffness of 2 would double the results if evaluate() applied it: slip 0.2 would give 1.0
  // instead of 0.5.
  const WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
  struct Row {
    const char* what;
    float slip;
    float expected;
  };
  const Row rows[] = {
      {"no slip, no force", 0.0f, 0.0f},
      {"half way up the rise", 0.2f, 0.5f},
      {"at the extremum", 0.4f, 1.0f},
      {"half way down to the asymptote", 0.6f, 0.75f},
      {"at the asymptote", 0.8f, 0.5f},
      {"flat beyond it", 5.0f, 0.5f},
      {"backwards slip gives the same value", -0.2f, 0.5f},
  };
  for (const Row& r : rows) EXPECT_NEAR(c.evaluate(r.slip), r.expected, 1e-5f) << r.what << " (stiffness not applied)";
}

TEST_F(WheelColliderTest, ACarDroppedFromAMetreSettlesWithinTwoSecondsAndThenStaysStill) {
  enum class Ground { Box, Mesh, Terrain, TriggerAbove, OwnPlateUnderTheMounts };
  struct Row {
    const char* what;
    Ground ground;
  };
  const Row rows[] = {
      {"a box: a bridge deck", Ground::Box},
      {"a triangle mesh with many edges: a road", Ground::Mesh},
      {"a heightfield terrain", Ground::Terrain},
      {"a trigger 0.3 m above the ground does not hold it up", Ground::TriggerAbove},
      {"the car's own collider under the wheel mounts is not ground", Ground::OwnPlateUnderTheMounts},
  };
  for (const Row& row : rows) {
    world_.clear();
    // Kept so the wheels can be asked for exactly this collider later; the trigger or the car's
    // own plate in its place would fail the row.
    Collider* groundCollider = nullptr;
    if (row.ground == Ground::Mesh) {
      groundCollider = &roadMesh(world_, 20);
    } else if (row.ground == Ground::Terrain) {
      groundCollider = &flatTerrain(world_, 100.0f);
    } else {
      groundCollider = ground().getComponent<Collider>();
    }
    // The zone fills y = 0 to 0.3 above the ground. A wheel that took it for ground would leave
    // the car 0.3 m too high.
    if (row.ground == Ground::TriggerAbove)
      box("Zone", {0, 0.15f, 0}, {10, 0.3f, 10}).getComponent<Collider>()->setTrigger(true);

    // The drop is measured from the rest height. The tyres of the extended wheels start 1 - 0.084
    // = 0.916 m up, and falling that far takes about 0.43 s of the two seconds allowed.
    TestCar car = makeCar(world_, {0, restHeight() + 1.0f, 0});
    if (row.ground == Ground::OwnPlateUnderTheMounts) {
      GameObject& plate = world_.createObject("Plate");
      plate.transform().setParent(&car.root->transform(), false);
      auto& b = plate.addComponent<BoxCollider>();
      // The plate lies 0.175 to 0.225 m above the origin, under mounts at 0.34 m, and reaches past
      // them in x and z. It is therefore between each mount and the road.
      b.setSize({1.8f, 0.05f, 3.0f});
      b.setCenter({0, 0.2f, 0});
    }

    stepSeconds(2.0f);
    const Vec3 settled = car.root->transform().position();
    const Quat settledRotation = car.root->transform().rotation();
    EXPECT_NEAR(settled.y, restHeight(), 0.005f) << row.what;
    EXPECT_LT(car.body->velocity().length(), 0.02f) << row.what;
    for (const WheelCollider* w : car.wheels) {
      WheelHit hit;
      ASSERT_TRUE(w->getGroundHit(hit)) << row.what;
      EXPECT_EQ(hit.collider, groundCollider) << row.what;
      // The tolerance is 2% of the whole weight, 235 N, or 8% of the 2943 N one wheel carries.
      EXPECT_NEAR(hit.force, kCarMass * 9.81f / 4.0f, kCarMass * 9.81f * 0.02f) << row.what;
    }

    // No creep and no jitter: eight more seconds, watched step by step.
    float largestMove = 0.0f;
    float largestSpeed = 0.0f;
    // The largest value over the steps is kept, because a car that shakes and returns would pass a
    // check made at the end alone.
    for (int i = 0; i < 400; ++i) {
      steps(1);
      largestMove = std::max(largestMove, Vec3::distance(car.root->transform().position(), settled));
      largestSpeed = std::max(largestSpeed, car.body->velocity().length());
    }
    EXPECT_LT(largestMove, 0.002f) << row.what;
    EXPECT_LT(largestSpeed, 0.01f) << row.what;
    EXPECT_LT(Quat::angle(car.root->transform().rotation(), settledRotation), 0.1f) << row.what;
  }
}

TEST_F(WheelColliderTest, OnAFifteenPercentSlopeTheBrakeHoldsAndSidewaysGripHoldsWithoutIt) {
  // A rise of 0.15 per metre is about 8.5 degrees.
  const float slope = std::atan(0.15f) * math::kRad2Deg;
  // Rising towards +z: a negative turn about x lifts +z.
  const Quat tilt = Quat::angleAxis(-slope, Vec3::right());
  struct Row {
    const char* what;
    float heading;  // degrees about the slope's normal
    float brake;
    bool holds;
  };
  const Row rows[] = {
      {"facing uphill, braked", 0.0f, 1.0f, true},
      {"facing downhill, braked", 180.0f, 1.0f, true},
      {"across the slope, not braked", 90.0f, 0.0f, true},
      {"facing uphill, not braked: it rolls back", 0.0f, 0.0f, false},
  };
  for (const Row& row : rows) {
    world_.clear();
    GameObject& hill = box("Hill", {}, {60, 1, 60});
    hill.transform().setRotation(tilt);
    const Vec3 normal = tilt * Vec3::up();
    // The hill is 1 m thick and turned about its centre, so the middle of its upper face lies half
    // a metre out along the normal.
    const Vec3 top = normal * 0.5f;
    // The heading turn is applied first and the tilt after it, so the car turns about the slope's
    // normal and its wheels stay parallel to the surface. The other order would turn it about the
    // world's vertical.
    TestCar car =
        makeCar(world_, top + normal * (restHeight() + 0.05f), tilt * Quat::angleAxis(row.heading, Vec3::up()));
    car.drive->setInputs(0.0f, 0.0f, row.brake);
    stepSeconds(2.0f);
    // The place is recorded after two seconds, so the settling of the suspension does not count as
    // creep over the next eight.
    const Vec3 settled = car.root->transform().position();
    stepSeconds(8.0f);
    const float moved = Vec3::distance(car.root->transform().position(), settled);
    if (row.holds) {
      EXPECT_LT(moved, 0.005f) << row.what;
      EXPECT_LT(car.body->velocity().length(), 0.01f) << row.what;
    } else {
      EXPECT_GT(moved, 1.0f) << row.what;
      // The tilt lifts +z, so downhill is towards smaller z whichever way the car faces.
      EXPECT_LT(car.root->transform().position().z, settled.z) << row.what << ": downhill";
    }
  }
}

TEST_F(WheelColliderTest, ThrottleAndSteeringDriveTheCarWhereTheInputsSay) {
  struct Row {
    const char* what;
    float throttle;
    float steering;
    float speedSign;  // of the forward speed after 4 s
    float turnSign;   // of the heading's x (0: straight on)
  };
  const Row rows[] = {
      {"full throttle, straight", 1.0f, 0.0f, 1.0f, 0.0f},
      {"reverse", -1.0f, 0.0f, -1.0f, 0.0f},
      {"forwards, steering right turns right", 0.6f, 1.0f, 1.0f, 1.0f},
      {"forwards, steering left turns left", 0.6f, -1.0f, 1.0f, -1.0f},
  };
  for (const Row& row : rows) {
    world_.clear();
    box("Plain", {0, -0.5f, 0}, {400, 1, 400});
    TestCar car = makeCar(world_, {0, restHeight(), 0});
    stepSeconds(0.5f);
    car.drive->setInputs(row.throttle, row.steering, 0.0f);
    stepSeconds(4.0f);
    const float speed = forwardSpeed(car);
    // Multiplying by the expected sign lets one check cover both directions: in reverse, -3 m/s
    // times -1 passes, while 3 m/s forwards would fail.
    EXPECT_GT(speed * row.speedSign, 2.0f) << row.what;
    const Vec3 heading = car.root->transform().forward();
    if (row.turnSign == 0.0f) {
      EXPECT_NEAR(heading.x, 0.0f, 0.01f) << row.what;
    } else {
      // The heading's x is the sine of the turn from straight ahead, so 0.3 is about 17 degrees to
      // the side the row names.
      EXPECT_GT(heading.x * row.turnSign, 0.3f) << row.what;
    }
    EXPECT_GT(car.root->transform().up().y, 0.95f) << row.what << ": stays upright";
    // Rolling, the wheels turn at the road's speed.
    car.drive->setInputs(0.0f, 0.0f, 0.0f);
    // Half a second without throttle lets the driven wheels lose their slip before their speed is
    // compared with the road's.
    stepSeconds(0.5f);
    // Metres per second over the circumference of 2.136 m gives turns per second, times 60 for
    // rpm: 10 m/s is about 281 rpm. It is negative in reverse, which is why the tolerance below
    // uses the absolute value and adds 1 rpm.
    const float rolling = forwardSpeed(car) / (2.0f * math::kPi * kRadius) * 60.0f;
    for (const WheelCollider* w : car.wheels)
      EXPECT_NEAR(w->rpm(), rolling, std::fabs(rolling) * 0.03f + 1.0f) << row.what;
  }
}

TEST_F(WheelColliderTest, FullBrakeLocksTheWheelsAndStopsTheCarWithinTheTyresGrip) {
  box("Plain", {0, -0.5f, 0}, {400, 1, 400});
  // The car starts at z = -150 on a plain that reaches from -200 to 200, leaving ample road ahead
  // for the stop.
  TestCar car = makeCar(world_, {0, restHeight(), -150});
  stepSeconds(0.5f);
  const float v0 = 15.0f;
  car.body->setVelocity(car.root->transform().forward() * v0);
  steps(5);  // the road spins the wheels up: the stop starts from rolling
  // Measured just before the brake goes on, so the five steps of spinning up are not part of the
  // stopping distance.
  const float start = car.root->transform().position().z;
  car.drive->setInputs(0.0f, 0.0f, 1.0f);
  steps(10);
  for (const WheelCollider* w : car.wheels) EXPECT_NEAR(w->rpm(), 0.0f, 1.0f) << "the brake locks the wheel";
  stepSeconds(6.0f);
  const float distance = car.root->transform().position().z - start;
  // Sliding tyres keep between the asymptote's and the extremum's share of the load.
  const float g = 9.81f;
  const WheelFrictionCurve& f = car.wheels[0]->forwardFriction();
  // Stopping from v0 on a grip of mu takes v0² / (2 * mu * g), here 11.5 m / mu. The best grip
  // gives the shortest stop and the asymptote the longest, with 5% to spare at both ends.
  EXPECT_GT(distance, v0 * v0 / (2.0f * f.extremumValue * g) * 0.95f);
  EXPECT_LT(distance, v0 * v0 / (2.0f * f.asymptoteValue * g) * 1.05f);
  EXPECT_LT(car.body->velocity().length(), 0.01f);
  EXPECT_NEAR(car.root->transform().position().x, 0.0f, 0.05f) << "goes straight";
}

TEST_F(WheelColliderTest, AMovingDeckCarriesAParkedCar) {
  GameObject& deck = box("Deck", {0, -0.5f, 0}, {20, 1, 30});
  Body& deckBody = body(deck, 50000.0f);
  deckBody.setKinematic(true);
  TestCar car = makeCar(world_, {0, restHeight(), 0});
  car.drive->setInputs(0.0f, 0.0f, 1.0f);
  stepSeconds(1.0f);
  // The offset from the deck is what must stay constant; the car's world position is meant to
  // change.
  const Vec3 onDeck = car.root->transform().position() - deck.transform().position();
  // The deck gets under way at 1 m/s² up to 3 m/s along x, as a ferry does (well within the tyres' grip).
  float speed = 0.0f;
  for (int i = 0; i < 300; ++i) {
    // At 0.02 m/s more per step the deck reaches 3 m/s after 150 steps and about 4.5 m, then
    // covers 9 m in the other 150.
    speed = std::min(3.0f, speed + 1.0f * kDt);
    deckBody.movePosition(deck.transform().position() + Vec3{speed * kDt, 0, 0});
    steps(1);
  }
  // Without this, a deck that stood still would pass the check on the car's place as well.
  EXPECT_GT(deck.transform().position().x, 12.0f);
  const Vec3 nowOnDeck = car.root->transform().position() - deck.transform().position();
  expectNear(nowOnDeck, onDeck, 0.05f, "the car keeps its place on the deck");
}

TEST_F(WheelColliderTest, TheVehicleSteersTheFrontWheelsAndDrivesTheChosenOnes) {
  struct Row {
    const char* what;
    DriveWheels powered;
    bool front;  // front wheels get the motor
    bool rear;
  };
  const Row rows[] = {
      {"all-wheel drive", DriveWheels::All, true, true},
      {"front-wheel drive", DriveWheels::Front, true, false},
      {"rear-wheel drive", DriveWheels::Rear, false, true},
  };
  for (const Row& row : rows) {
    world_.clear();
    // The car hangs in the air and no step is run: the wheels must have their torques and angles
    // as soon as setInputs() returns.
    TestCar car = makeCar(world_, {0, 5, 0});
    car.drive->setPoweredWheels(row.powered);
    car.drive->setMaxMotorTorque(300.0f);
    car.drive->setMaxBrakeTorque(1000.0f);
    car.drive->setMaxSteerAngle(25.0f);
    // The inputs are shares of the limits set above: -0.5 * 25 is a steer angle of -12.5 degrees,
    // and 0.25 * 1000 is 250 of brake torque on each wheel. The full 300 of motor torque goes to
    // each powered wheel; it is not divided among them.
    car.drive->setInputs(2.0f, -0.5f, 0.25f);  // throttle beyond the range is cut to 1
    EXPECT_EQ(car.drive->throttle(), 1.0f) << row.what;
    EXPECT_EQ(car.drive->wheels().size(), 4u) << row.what;
    for (const WheelCollider* w : car.wheels) {
      const bool front = w->transform().localPosition().z > 0.0f;
      EXPECT_EQ(w->steerAngle(), front ? -12.5f : 0.0f) << row.what << " " << w->gameObject().name();
      EXPECT_EQ(w->motorTorque(), (front ? row.front : row.rear) ? 300.0f : 0.0f)
          << row.what << " " << w->gameObject().name();
      EXPECT_EQ(w->brakeTorque(), 250.0f) << row.what;
    }
  }
}

TEST_F(WheelColliderTest, TheVisibleWheelHangsAtTheSuspensionAndSpinsAsItRolls) {
  ground();
  TestCar car = makeCar(world_, {0, restHeight() + 1.0f, 0});
  // One step is too short for the fall to reach the ground, so the suspension is seen with nothing
  // under it.
  steps(1);
  // In the air: fully extended, not grounded.
  const WheelCollider& w = *car.wheels[0];
  EXPECT_FALSE(w.isGrounded());
  WheelHit hit;
  EXPECT_FALSE(w.getGroundHit(hit));
  const Vec3 mount = w.transform().transformPoint(w.center());
  expectNear(w.worldPose().position, mount - car.root->transform().up() * kTravel, 1e-4f, "hangs at full travel");
  stepSeconds(2.0f);
  ASSERT_TRUE(w.getGroundHit(hit));
  EXPECT_NEAR(w.worldPose().position.y, kRadius, 0.003f) << "on the ground: the wheel's centre one radius up";
  expectNear(hit.normal, Vec3::up(), 1e-4f);
  expectNear(hit.forwardDir, Vec3::forward(), 2e-3f);
  expectNear(hit.sidewaysDir, Vec3::right(), 2e-3f);
  // Rolling forwards turns the wheel's front down (a positive turn about its axle).
  car.drive->setInputs(0.3f, 0.0f, 0.0f);
  const Quat before = w.worldPose().rotation;
  steps(3);
  // The wheel's present front is expressed in its own frame of three steps ago, so a negative y
  // means it moved down. The sign holds only for less than half a turn, which is why so few steps
  // are run.
  const Vec3 front = Quat::inverse(before) * (w.worldPose().rotation * Vec3::forward());
  EXPECT_LT(front.y, 0.0f);
}

TEST_F(WheelColliderTest, LockedWheelsBarelySteer) {
  // The same car at 15 m/s with full steering for one second, rolling and with the brake locking every wheel.
  float turned[2] = {};
  // The index serves both as the brake setting and as the slot for the result: 0 is rolling, 1 is
  // locked.
  for (int locked = 0; locked < 2; ++locked) {
    world_.clear();
    box("Plain", {0, -0.5f, 0}, {400, 1, 400});
    TestCar car = makeCar(world_, {0, restHeight(), -150});
    stepSeconds(0.5f);
    car.body->setVelocity(car.root->transform().forward() * 15.0f);
    steps(5);
    car.drive->setInputs(0.0f, 1.0f, locked ? 1.0f : 0.0f);
    stepSeconds(1.0f);
    const Vec3 heading = car.root->transform().forward();
    // The car starts along +z, so this is the angle it has turned in degrees, positive to the
    // right.
    turned[locked] = std::atan2(heading.x, heading.z) * math::kRad2Deg;
  }
  // This bound also gives the next check its meaning: with at least 15 degrees when rolling, the
  // locked car is compared with a real turn and not with noise.
  EXPECT_GT(turned[0], 15.0f) << "rolling, it turns right";
  EXPECT_LT(std::fabs(turned[1]), turned[0] * 0.3f) << "locked, it slides on";
}

TEST_F(WheelColliderTest, DrivingOverSeamsAndTriangleEdgesStaysSmooth) {
  enum class Ground { BoxSeams, Mesh, Terrain };
  struct Row {
    const char* what;
    Ground ground;
  };
  const Row rows[] = {
      {"road boxes and a bridge deck meeting every 10 m", Ground::BoxSeams},
      {"a triangle mesh road", Ground::Mesh},
      {"a heightfield terrain", Ground::Terrain},
  };
  for (const Row& row : rows) {
    world_.clear();
    if (row.ground == Ground::BoxSeams) {
      // Twelve boxes 10 m long, centred from z = -55 to 55, cover -60 to 60 without gaps. The car
      // starts at -45, in the middle of the second one.
      for (int i = 0; i < 12; ++i) box("Deck", {0, -0.5f, -55.0f + 10.0f * static_cast<float>(i)}, {12, 1, 10});
    } else if (row.ground == Ground::Mesh) {
      roadMesh(world_, 120);
    } else {
      flatTerrain(world_, 120.0f);
    }
    // Offset by 0.3 m, the wheels run at x = -0.48 and 1.08, so they do not follow the lengthwise
    // mesh edges at whole metres but cross the slanting ones.
    TestCar car = makeCar(world_, {0.3f, restHeight(), -45});
    stepSeconds(1.0f);
    car.body->setVelocity(car.root->transform().forward() * 12.0f);
    float largestRise = 0.0f;
    float largestPitch = 0.0f;
    for (int i = 0; i < 300; ++i) {  // 6 s, about 70 m
      steps(1);
      if (i < 50) continue;  // the road spins the wheels up first, which dips the nose
      largestRise = std::max(largestRise, std::fabs(car.body->velocity().y));
      const Vec3 w = car.body->angularVelocity();
      // Turning about y is left out, since yaw is not a bump.
      largestPitch = std::max(largestPitch, std::sqrt(w.x * w.x + w.z * w.z));
    }
    // At 12 m/s for 6 s the car gets from -45 to about 27. A car that stopped early would have met
    // few seams and looked smooth for the wrong reason.
    EXPECT_GT(car.root->transform().position().z, 20.0f) << row.what;
    EXPECT_LT(largestRise, 0.01f) << row.what << ": m/s up or down";
    EXPECT_LT(largestPitch, 0.01f) << row.what << ": rad/s of pitch or roll";
  }
}

}  // namespace
}  // namespace qm::test
