// Rigid bodies: drag law, force modes, torques through the inertia tensor, pose writes, kinematic moves, centre of
// mass, constraints, determinism and render interpolation.
#include <cmath>

#include "engine/math/Scalar.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace qm::test {
namespace {

using BodyTest = PhysicsTest;

// Each row replays gravity and drag by hand beside the simulation and compares them after each of
// 40 steps, so an error in the law shows at the step where it first appears.
TEST_F(BodyTest, DragFollowsItsLawOnAFallingSpinningBody) {
  struct Row {
    float drag;
    float angularDrag;
  };
  const Row rows[] = {
      {0.0f, 0.0f},    // free fall: v grows by g·dt each step
      {0.5f, 0.05f},   // light drag
      {7.0f, 2.0f},    // the crash-in-water values: far above Bullet's own [0, 1] damping
      {60.0f, 70.0f},  // 1 − drag·dt < 0: clamped, the body stops each step
  };
  for (const Row& row : rows) {
    // Rows share one fixture world; clearing it keeps the ball of the row before from colliding
    // with the new one, which starts at the same place.
    world_.clear();
    GameObject& o = sphere("Ball", {0, 100, 0});
    Body& b = body(o, 2.0f);
    b.setDrag(row.drag);
    b.setAngularDrag(row.angularDrag);
    b.setAngularVelocity({0, 3, 0});
    float v = 0.0f;
    float w = 3.0f;
    for (int i = 0; i < 40; ++i) {
      steps(1);
      // The order matters: gravity is added first, then the sum is damped. With drag 7 and dt 0.02
      // the first step gives (0 − 0.1962) · 0.86 ≈ −0.169; damping before gravity would give
      // −0.196. With drag 60 the factor 1 − 1.2 is clamped to 0, so the velocity does not flip
      // sign.
      v = (v - 9.81f * kDt) * std::max(0.0f, 1.0f - row.drag * kDt);
      w = w * std::max(0.0f, 1.0f - row.angularDrag * kDt);
      // The tolerance has a part relative to the speed, because rounding error grows with it: free
      // fall ends near −7.85 m/s after 40 steps.
      ASSERT_NEAR(b.velocity().y, v, 1e-4f + 1e-4f * std::fabs(v)) << "drag " << row.drag << " step " << i;
      ASSERT_NEAR(b.angularVelocity().y, w, 1e-4f) << "angular drag " << row.angularDrag << " step " << i;
    }
    EXPECT_NEAR(b.velocity().x, 0.0f, 1e-6f);
  }
}

TEST_F(BodyTest, EachForceModeChangesVelocityByItsLaw) {
  struct Push {
    Vec3 amount;
    ForceMode mode;
  };
  struct Row {
    const char* what;
    std::vector<Push> pushes;
    Vec3 expectedDv;  // mass 4, dt 0.02
  };
  const Row rows[] = {
      {"force: F·dt/m", {{{10, 0, 0}, ForceMode::Force}}, {0.05f, 0, 0}},
      {"acceleration: a·dt", {{{10, 0, 0}, ForceMode::Acceleration}}, {0.2f, 0, 0}},
      {"impulse: J/m", {{{0, 10, 0}, ForceMode::Impulse}}, {0, 2.5f, 0}},
      {"velocity change: v", {{{0, 0, -3}, ForceMode::VelocityChange}}, {0, 0, -3}},
      {"pushes add up until the step", {{{4, 0, 0}, ForceMode::Impulse}, {{4, 0, 0}, ForceMode::Impulse}}, {2, 0, 0}},
      {"modes mix", {{{20, 0, 0}, ForceMode::Force}, {{0, 1, 0}, ForceMode::VelocityChange}}, {0.1f, 1, 0}},
  };
  for (const Row& row : rows) {
    world_.clear();
    Body& b = body(box("Crate", {0, 0, 0}), 4.0f);
    // Gravity would add its own change along y and blur the expected differences.
    b.setUseGravity(false);
    b.setVelocity({1, 1, 1});
    // Pushes only gather here. In the mixed row 20 N gives 20 · 0.02 / 4 = 0.1 m/s along x when
    // the step runs, and the velocity change adds 1 m/s along y regardless of the mass.
    for (const Push& p : row.pushes) b.addForce(p.amount, p.mode);
    expectNear(b.velocity(), {1, 1, 1}, 1e-6f, std::string(row.what) + ": nothing before the step");
    steps(1);
    expectNear(b.velocity(), Vec3{1, 1, 1} + row.expectedDv, 1e-5f, row.what);
    // A second step without a new push shows that the gathered forces were emptied; if they
    // stayed, the change would be applied twice.
    steps(1);
    expectNear(b.velocity(), Vec3{1, 1, 1} + row.expectedDv, 1e-5f, std::string(row.what) + ": applied once");
  }
}

TEST_F(BodyTest, RelativeForcesAndTorquesUseTheBodyAxes) {
  Body& b = body(box("Crate", {0, 0, 0}, {1, 1, 1}), 1.0f);
  b.setUseGravity(false);
  b.setAngularDrag(0.0f);
  b.transform().setRotation(Quat::euler(0, 90, 0));  // forward is now world +x
  // The same local vector goes in twice, once in body axes and once in world axes. The turned body
  // sends the first to +x and the second stays on +z, hence the expected velocity (1, 0, 1).
  b.addRelativeForce(Vec3::forward(), ForceMode::VelocityChange);
  b.addForce(Vec3::forward(), ForceMode::VelocityChange);
  b.addRelativeTorque(Vec3::right(), ForceMode::VelocityChange);  // the body's right is world −z
  steps(1);
  expectNear(b.velocity(), {1, 0, 1}, 1e-5f);
  expectNear(b.angularVelocity(), {0, 0, -1}, 1e-5f);
}

TEST_F(BodyTest, TorqueTurnsThroughTheInertiaTensorOfTheColliders) {
  // A 2 × 1 × 4 box of 3 kg: I = m/12 · (y² + z², x² + z², x² + y²).
  Body& b = body(box("Plank", {0, 0, 0}, {2, 1, 4}), 3.0f);
  b.setUseGravity(false);
  b.setAngularDrag(0.0f);
  // 3 kg / 12 is the 0.25, and the sums of squares are 1 + 16, 4 + 16 and 4 + 1, so the moments
  // are 4.25, 5 and 1.25.
  const Vec3 inertia{0.25f * 17.0f, 0.25f * 20.0f, 0.25f * 5.0f};
  expectNear(b.inertiaTensor(), inertia, 1e-4f);
  // Without a mode the torque acts as a force over the step, so each component gives torque · dt /
  // I. The unequal moments would expose swapped axes.
  b.addTorque({1, 2, 3});
  steps(1);
  expectNear(b.angularVelocity(), {kDt / inertia.x, 2 * kDt / inertia.y, 3 * kDt / inertia.z}, 1e-5f);

  // Twice the mass, twice the inertia: the same torque turns it half as fast.
  b.setAngularVelocity({});
  // The collider-derived tensor must follow the new mass: the y moment goes from 5 to 10, and an
  // impulse of 10 then gives 1 rad/s.
  b.setMass(6.0f);
  b.addTorque({0, 10, 0}, ForceMode::Impulse);
  steps(1);
  EXPECT_NEAR(b.angularVelocity().y, 10.0f / (2.0f * inertia.y), 1e-4f);

  // Acceleration and velocity change ignore the inertia.
  b.setAngularVelocity({});
  b.addTorque({0, 1, 0}, ForceMode::VelocityChange);
  b.addTorque({0, 5, 0}, ForceMode::Acceleration);
  steps(1);
  EXPECT_NEAR(b.angularVelocity().y, 1.0f + 5.0f * kDt, 1e-4f);
}

// With x and z rotation frozen, the body may turn only about world y, and the inertia that counts
// is the one about that tilted axis, not the body's own y moment. Using the latter would give 5 /
// 5 = 1 rad/s.
TEST_F(BodyTest, FrozenAxesTurnOnlyAboutTheFreeAxisWithItsTiltedInertia) {
  Body& b = body(box("Plank", {0, 0, 0}, {2, 1, 4}), 3.0f);
  b.setUseGravity(false);
  b.setAngularDrag(0.0f);
  const Quat tilt = Quat::euler(30, 0, 0);
  b.transform().setRotation(tilt);
  b.setConstraints(BodyConstraints::FreezeRotationX | BodyConstraints::FreezeRotationZ);
  b.addTorque({5, 5, 5}, ForceMode::Impulse);
  steps(1);
  // The world tensor's yy entry: Σ I_i (e_i · y)² over the body's principal axes e_i.
  const Vec3 moments = b.inertiaTensor();
  float iyy = 0.0f;
  for (int i = 0; i < 3; ++i) {
    Vec3 axis;
    axis[i] = 1.0f;
    // This is the cosine between a principal axis and world up. For the 30° tilt the sum is 5 ·
    // 0.75 + 1.25 · 0.25 = 4.0625, with nothing from the x axis, so the impulse of 5 gives about
    // 1.23 rad/s.
    const float c = Vec3::dot(tilt * axis, Vec3::up());
    iyy += moments[i] * c * c;
  }
  expectNear(b.angularVelocity(), {0, 5.0f / iyy, 0}, 1e-4f);
}

TEST_F(BodyTest, ForceAtAPositionAddsTheTorqueAboutTheCentreOfMass) {
  Body& b = body(box("Crate", {0, 0, 0}, {1, 1, 1}), 6.0f);  // I = 1 on every axis
  b.setUseGravity(false);
  b.setAngularDrag(0.0f);
  // The lever (1, 0, 0) crossed with the impulse (0, 0, 6) is (0, −6, 0), and with unit inertia
  // that is the spin itself. Six rad/s also stays below the default cap of 7, which would
  // otherwise cut the result.
  b.addForceAtPosition({0, 0, 6}, {1, 0, 0}, ForceMode::Impulse);
  steps(1);
  expectNear(b.velocity(), {0, 0, 1}, 1e-5f);
  expectNear(b.angularVelocity(), Vec3::cross({1, 0, 0}, {0, 0, 6}), 1e-4f);
  // A point on the body's +x face moves with the body and turns about its centre.
  const Vec3 face = b.transform().transformPoint({0.5f, 0, 0});
  expectNear(b.pointVelocity(face), b.velocity() + Vec3::cross(b.angularVelocity(), face - b.worldCenterOfMass()),
             1e-5f);
  // The face has already turned by 6 · 0.02 = 0.12 rad in the step, so only the cosine of that
  // angle counts for its lever along x: 1 + 3 · cos 0.12 ≈ 3.98 m/s.
  EXPECT_NEAR(b.pointVelocity(face).z, 1.0f + 6.0f * 0.5f * std::cos(6.0f * kDt), 1e-3f);
}

TEST_F(BodyTest, CentreOfMassComesFromTheCollidersUntilSet) {
  GameObject& o = world_.createObject("Heli");
  o.transform().setPosition({10, 0, 0});
  Body& b = body(o, 1.0f);
  b.setUseGravity(false);
  GameObject& small = box("Small", {10, 0, 0});
  GameObject& big = box("Big", {12, 0, 0}, {2, 2, 2});  // eight times the volume
  // Parenting keeps the boxes where they stand in the world, so their local x positions become 0
  // and 2. Weighted by volume the centre lies at (1 · 0 + 8 · 2) / 9 ≈ 1.78, and it can be read
  // without a step in between.
  small.transform().setParent(&o.transform());
  big.transform().setParent(&o.transform());
  EXPECT_NEAR(b.centerOfMass().x, 2.0f * 8.0f / 9.0f, 1e-4f);
  EXPECT_NEAR(b.worldCenterOfMass().x, 10.0f + 16.0f / 9.0f, 1e-4f);

  b.setCenterOfMass({0, -1, 0});
  steps(1);
  expectNear(b.worldCenterOfMass(), {10, -1, 0}, 1e-5f);
  // A spin turns the body about that point: the point stays, the origin circles it.
  b.setAngularVelocity({0, 0, 2});
  // Ten steps at 2 rad/s turn the body by about 0.4 rad. The origin sits 1 m from the pivot, so it
  // moves by a chord of about 0.4 m, well past the 0.1 m asked for below.
  steps(10);
  expectNear(b.worldCenterOfMass(), {10, -1, 0}, 1e-3f);
  EXPECT_GT((b.position() - Vec3{10, 0, 0}).length(), 0.1f);
  EXPECT_NEAR((b.position() - b.worldCenterOfMass()).length(), 1.0f, 1e-3f);

  b.resetCenterOfMass();
  EXPECT_NEAR(b.centerOfMass().x, 16.0f / 9.0f, 1e-4f);
}

TEST_F(BodyTest, WritingThePoseKeepsTheVelocity) {
  Body& b = body(box("Crate", {0, 0, 0}), 1.0f);
  b.setUseGravity(false);
  b.setAngularDrag(0.0f);
  b.setVelocity({3, 0, 0});
  b.setAngularVelocity({0, 1, 0});
  steps(1);
  // Writing the pose replaces position and rotation but must leave both velocities alone, so the
  // next step carries on from the new place: 3 · 0.02 = 0.06 m along x, and about 1.15° beyond the
  // written 45°.
  b.transform().setPosition({0, 10, 0});
  b.transform().setRotation(Quat::euler(0, 45, 0));
  steps(1);
  expectNear(b.velocity(), {3, 0, 0}, 1e-5f);
  expectNear(b.angularVelocity(), {0, 1, 0}, 1e-3f);
  expectNear(b.position(), {3 * kDt, 10, 0}, 1e-4f);
  EXPECT_NEAR(b.transform().eulerAngles().y, 45.0f + kDt * math::kRad2Deg, 1e-2f);
}

TEST_F(BodyTest, KinematicDeckMovedByMovePositionCarriesWhatRestsOnIt) {
  ground();
  GameObject& deckObject = box("Deck", {0, 1, 0}, {8, 0.5f, 8});
  Body& deck = body(deckObject, 100.0f);
  deck.setKinematic(true);
  // The deck's top is at 1.25, so the crate's resting centre is 1.75. It starts 1 cm above and is
  // given time to settle before its start position is noted.
  Body& crate = body(box("Crate", {0, 1.76f, 0}), 1.0f);
  stepSeconds(0.5f);  // settle
  const Vec3 crateStart = crate.position();
  const float speed = 1.5f;  // m/s along x
  for (int i = 1; i <= 100; ++i) {
    // The target is an absolute position, 0.03 m further each step. The deck's velocity comes from
    // that displacement over the step, and friction passes it on to the crate.
    deck.movePosition({speed * kDt * static_cast<float>(i), 1, 0});
    steps(1);
  }
  expectNear(deck.velocity(), {speed, 0, 0}, 1e-3f, "the deck has the velocity of its moves");
  EXPECT_NEAR(crate.velocity().x, speed, 0.05f);
  // The deck covers 3 m in two seconds; the wide margin allows for the crate slipping while it is
  // brought up to speed.
  EXPECT_NEAR(crate.position().x - crateStart.x, speed * 2.0f, 0.3f);
  EXPECT_NEAR(crate.position().y, crateStart.y, 0.02f);

  // Writing the deck's transform teleports it: it has no velocity and carries nothing.
  crate.setVelocity({});
  for (int i = 1; i <= 25; ++i) {
    // The path goes on from x = 3, where the moves ended, at the same pace as before. The only
    // difference is how the pose is set, so the missing velocity is due to that alone.
    deck.transform().setPosition({3 + speed * kDt * static_cast<float>(i), 1, 0});
    steps(1);
  }
  expectNear(deck.velocity(), {}, 1e-4f);
  EXPECT_LT(std::fabs(crate.velocity().x), 0.05f);
}

TEST_F(BodyTest, KinematicCanBeSwitchedAtRunTime) {
  Body& b = body(box("Crate", {0, 5, 0}), 1.0f);
  b.setKinematic(true);
  b.addForce({0, 100, 0}, ForceMode::VelocityChange);  // ignored while kinematic
  stepSeconds(1.0f);
  expectNear(b.position(), {0, 5, 0}, 1e-6f);
  b.setKinematic(false);
  stepSeconds(0.5f);
  // This also shows that the push given while kinematic was dropped and not saved up: a kept 100
  // m/s would swamp the −4.9 m/s gained from half a second of gravity.
  EXPECT_NEAR(b.velocity().y, -9.81f * 0.5f, 0.05f);
  b.setKinematic(true);
  const Vec3 held = b.position();
  stepSeconds(0.5f);
  expectNear(b.position(), held, 1e-6f);
}

TEST_F(BodyTest, ConstraintsFreezeMotionAlongAndAboutWorldAxes) {
  Body& b = body(box("Crate", {0, 5, 0}), 1.0f);
  b.setVelocity({1, 2, 3});
  b.setConstraints(BodyConstraints::FreezePositionY | BodyConstraints::FreezeRotation);
  expectNear(b.velocity(), {1, 0, 3}, 1e-6f, "the frozen component is zeroed at once");
  b.addTorque({5, 5, 5}, ForceMode::VelocityChange);
  stepSeconds(1.0f);
  EXPECT_NEAR(b.position().y, 5.0f, 1e-5f);  // gravity does not move it along y
  expectNear(b.angularVelocity(), {}, 1e-6f);
  // The free axis is untouched by the constraints: 1 m/s for one second is 1 m.
  EXPECT_NEAR(b.position().x, 1.0f, 1e-3f);
  b.setConstraints(BodyConstraints::None);
  steps(1);
  EXPECT_LT(b.velocity().y, 0.0f);
}

TEST_F(BodyTest, AngularVelocityIsCappedAtItsMaximum) {
  Body& b = body(box("Debris", {0, 0, 0}), 1.0f);
  b.setUseGravity(false);
  b.setAngularDrag(0.0f);
  b.addTorque({0, 0, 50}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(b.angularVelocity().length(), 7.0f, 1e-4f);
  b.setMaxAngularVelocity(20.0f);
  // The body already spins at 7 rad/s, so the sum of 57 is cut to the new limit of 20. The limit
  // applies to the total spin, not to each push.
  b.addTorque({0, 0, 50}, ForceMode::VelocityChange);
  steps(1);
  EXPECT_NEAR(b.angularVelocity().length(), 20.0f, 1e-4f);
}

TEST_F(BodyTest, AKickFarAboveTheCapTurnsTheBodyNoFasterInTheStepItLands) {
  // A wreck's tumble: a torque impulse worth 50 rad/s about x and 100 about z on a 100 kg body capped at 7 rad/s.
  Body& b = body(box("Wreck", {0, 0, 0}, {2, 2, 4}), 100.0f);
  b.setUseGravity(false);
  b.setAngularDrag(0.0f);
  b.setInertiaTensor({600, 600, 300});
  // 30000 / 600 and 30000 / 300 give 50 and 100 rad/s, about 112 together. Uncapped, one step
  // would turn the body by roughly 128°.
  b.addRelativeTorque({30000, 0, 30000}, ForceMode::Impulse);
  steps(1);
  const Quat turned = b.rotation();
  // The cap has to act before the pose is advanced, not just on the velocity reported afterwards:
  // 7 · 0.02 = 0.14 rad, or about 8°, is the most it may turn. The factor 1.001 is for rounding.
  EXPECT_LE(Quat::angle(Quat::identity(), turned), 7.0f * kDt * math::kRad2Deg * 1.001f);
  EXPECT_NEAR(b.angularVelocity().length(), 7.0f, 1e-3f);
}

TEST_F(BodyTest, InterpolatedPoseLiesBetweenTheLastTwoSteps) {
  Body& b = body(box("Crate", {0, 0, 0}), 1.0f);
  b.setUseGravity(false);
  b.setInterpolate(true);
  b.setVelocity({5, 0, 0});
  steps(2);
  EXPECT_NEAR(b.currentPose().position.x - b.previousPose().position.x, 5.0f * kDt, 1e-5f);
  EXPECT_NEAR(b.interpolatedPose(0.5f).position.x, b.previousPose().position.x + 2.5f * kDt, 1e-5f);
  b.transform().setPosition({100, 0, 0});  // a teleport is not smeared over a step
  steps(1);
  // The teleport also resets the earlier of the two poses. If that one stayed near 0.2, rendering
  // at fraction 0 would still draw the crate at its old place.
  EXPECT_NEAR(b.previousPose().position.x, 100.0f, 1e-5f);
  EXPECT_NEAR(b.interpolatedPose(0.0f).position.x, 100.0f, 1e-5f);
}

// Falling, tumbling, colliding boxes: the final poses of two runs with the same inputs.
std::vector<float> tumbleRun() {
  World world;
  // The project settings are shared by the whole process, so they are copied here and put back
  // before the function returns.
  ProjectSettings saved = ProjectSettings::current();
  world.addSystem(std::make_unique<PhysicsWorld>(world));
  GameObject& g = world.createObject("Ground");
  g.transform().setPosition({0, -0.5f, 0});
  g.addComponent<BoxCollider>().setSize({20, 1, 20});
  std::vector<Body*> bodies;
  for (int i = 0; i < 6; ++i) {
    GameObject& o = world.createObject("Box" + std::to_string(i));
    // The sideways offsets and the differing tilts make the boxes strike each other off centre, so
    // the run depends on the order in which contacts are solved.
    o.transform().setPosition({0.3f * static_cast<float>(i % 2), 1.0f + 1.1f * static_cast<float>(i), 0.2f * i});
    o.transform().setRotation(Quat::euler(10.0f * i, 20.0f * i, 0));
    o.addComponent<BoxCollider>();
    Body& b = o.addComponent<Body>();
    b.setAngularVelocity({0.5f, 0, 0.3f * i});
    bodies.push_back(&b);
  }
  for (int i = 0; i < 150; ++i) world.frame(0.02f);
  std::vector<float> out;
  for (Body* b : bodies) {
    const Vec3 p = b->position();
    const Quat q = b->rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  ProjectSettings::install(saved);
  return out;
}

TEST_F(BodyTest, TheSameInputsGiveTheSameRun) {
  const std::vector<float> first = tumbleRun();
  const std::vector<float> second = tumbleRun();
  // The comparison is exact, without a tolerance: contacts amplify small differences, so a single
  // rounding or ordering change would grow over the 150 frames.
  EXPECT_EQ(first, second);
  EXPECT_LT(first[1], 3.0f);  // the stack did fall and tumble
}

}  // namespace
}  // namespace qm::test
