// Particle emission and simulation, which run headless too: rate, bursts, emission on/off, lifetimes, the cap,
// the quality level, gravity and simulation space.
#include <gtest/gtest.h>

#include "engine/assets/ProjectSettings.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace qm {
namespace {

using test::RenderWorld;

// Runs particle systems in a RenderWorld and compares live counts, positions and draw statistics
// with worked-out values. A test gets a system from effect(), sets its fields, and only then steps
// the world with run(). The 10 s lifetime outlasts the runs of the tests that keep it, so there
// the count equals the number emitted. The quality level and the project settings are shared
// state: RenderWorld resets the first, and the gravity test restores the second itself.
class ParticleSystemTest : public testing::Test {
 protected:
  ParticleSystem& effect(const Vec3& at = {0, 0, 10}) {
    GameObject& o = w.world.createObject("Dust");
    o.transform().setPosition(at);
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    p.startLifetime = 10.0f;
    return p;
  }
  // Advances by whole frames of 0.1 s.
  void run(float seconds) {
    // Rounded, not truncated, so that a product just under a whole number does not lose a frame:
    // 0.6 s gives 6 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 10.0f)); ++i) w.world.frame(0.1f);
  }
  // Counted: the draw test reads what would be drawn; particles move the same on every backend.
  RenderWorld w{RenderBackend::Counted};
};

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlayingWithEmissionOn) {
  struct Case {
    const char* what;
    float rate;
    int burst;
    bool emission;
    int quality;
    int maxParticles;
    int expected;  // particles after 2 s
  };
  // At 2.5 per second a frame earns 0.25 of a particle, so 20 frames give 5 only if fractions
  // carry over. With rate 10 and burst 30 the total is 20 + 30 = 50; quality 0 makes it 10 + 15 =
  // 25.
  const Case cases[] = {
      {"10 per second", 10, 0, true, 1, 1000, 20},
      {"2.5 per second keeps the fractions", 2.5f, 0, true, 1, 1000, 5},
      {"a burst at the cycle start on top of the rate", 10, 30, true, 1, 1000, 50},
      {"emission off emits nothing, burst included", 10, 30, false, 1, 1000, 0},
      {"the cap holds", 100, 0, true, 1, 50, 50},
      {"the fast quality halves the rate and the burst", 10, 30, true, 0, 1000, 25},
      {"and the cap", 100, 0, true, 0, 50, 25},
  };
  for (const Case& c : cases) {
    Platform::setQualityLevel(c.quality);
    ParticleSystem& p = effect();
    p.rateOverTime = c.rate;
    p.burstCount = c.burst;
    p.emissionEnabled = c.emission;
    p.maxParticles = c.maxParticles;
    run(2.0f);
    EXPECT_EQ(p.particleCount(), c.expected) << c.what;
    // p must not be used after this. The next case makes its own system, so no particles or
    // fractions carry over.
    w.world.destroy(&p.gameObject());
    w.frame();
  }
}

TEST_F(ParticleSystemTest, TurningEmissionOffLetsTheLiveParticlesFinishTheirLives) {
  ParticleSystem& p = effect();
  p.rateOverTime = 10;
  p.startLifetime = 1.0f;
  run(1.0f);
  const int live = p.particleCount();
  // Ten are due in the second; the looser bound allows for the oldest reaching its 1 s lifetime on
  // the last frame.
  EXPECT_GE(live, 9);
  p.setEmissionEnabled(false);
  EXPECT_FALSE(p.isEmitting());
  EXPECT_TRUE(p.isPlaying());
  run(0.5f);
  EXPECT_GT(p.particleCount(), 0);
  EXPECT_LT(p.particleCount(), live);
  // Now 1.1 s after emission stopped, longer than the 1 s lifetime, so even the youngest particle
  // is gone.
  run(0.6f);
  EXPECT_EQ(p.particleCount(), 0);
  p.setEmissionEnabled(true);
  // 0.5 s at 10 per second gives 5. Time spent switched off must not be made up, or about 11 more
  // would appear.
  run(0.5f);
  EXPECT_EQ(p.particleCount(), 5) << "emission starts again where it was turned on";
}

TEST_F(ParticleSystemTest, StopAndPlayAndNonLoopingCycles) {
  ParticleSystem& p = effect();
  p.playOnAwake = true;
  p.rateOverTime = 0;
  p.burstCount = 7;
  p.duration = 1.0f;
  run(2.5f);
  EXPECT_EQ(p.particleCount(), 21) << "a looping effect bursts at the start of each cycle (0, 1, 2 s)";
  p.stop(true);
  EXPECT_EQ(p.particleCount(), 0);
  // A whole cycle long, so a system still playing would have burst again.
  run(1.0f);
  EXPECT_EQ(p.particleCount(), 0);
  p.looping = false;
  p.play();
  // Three cycle lengths: a looping system would burst three times or more, not once.
  run(3.0f);
  EXPECT_EQ(p.particleCount(), 7) << "one cycle only";
  EXPECT_FALSE(p.isPlaying());
  p.emit(3);
  EXPECT_EQ(p.particleCount(), 10) << "emit works while stopped";
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongTheShapeUnderGravityInTheirSpace) {
  ProjectSettings settings;
  settings.gravity = {0, -10, 0};
  const ProjectSettings saved = ProjectSettings::current();
  ProjectSettings::install(settings);
  ParticleSystem& p = effect({0, 0, 10});
  p.transform().setEulerAngles({-90, 0, 0});  // the cone's +z turned to point up
  p.rateOverTime = 0;
  p.startSpeed = 5.0f;
  // With no angle and no radius the particle leaves the origin exactly along the axis, so x and z
  // can be checked tightly.
  p.coneAngle = 0.0f;
  p.radius = 0.0f;
  p.gravityModifier = 1.0f;
  p.simulationSpace = static_cast<int>(ParticleSpace::World);
  p.emit(1);
  run(0.5f);
  ASSERT_EQ(p.particleCount(), 1);
  const ParticleSystem::Particle& q = p.particles()[0];
  // Straight up at 5 m/s, slowing by 10 m/s² (stepped per frame).
  EXPECT_NEAR(q.position.x, 0.0f, 1e-4f);
  EXPECT_NEAR(q.position.z, 10.0f, 1e-4f);
  // 5 - 10 * 0.5 = 0: the particle is at the top of its path.
  EXPECT_NEAR(q.velocity.y, 0.0f, 1e-4f);
  // The exact height is 1.25 m. Steps of 0.1 s give 1.0 if velocity is updated before position and
  // 1.5 if after, and the bounds accept either order.
  EXPECT_GT(q.position.y, 0.9f);
  EXPECT_LT(q.position.y, 1.6f);
  // World-space particles stay behind when the effect moves.
  p.transform().setPosition({50, 0, 10});
  run(0.1f);
  EXPECT_NEAR(p.particles()[0].position.x, 0.0f, 1e-4f);
  ProjectSettings::install(saved);
}

TEST_F(ParticleSystemTest, LiveParticlesAreDrawnAsOneCallAndCulledByTheirBounds) {
  ParticleSystem& ahead = effect({0, 0, 20});
  ahead.rateOverTime = 50;
  ParticleSystem& behind = effect({0, 0, -20});
  behind.rateOverTime = 50;
  // A plain clear draws no sky, so the single call counted below belongs to the particles.
  w.camera->setClear(CameraClearFlags::SolidColor);
  run(1.0f);
  EXPECT_EQ(w.renderer->stats().drawCalls, 1);
  // Both systems emit at the same rate, so drawing the one behind the camera as well would about
  // double this number.
  EXPECT_EQ(w.renderer->stats().particles, ahead.particleCount());
}

}  // namespace
}  // namespace qm
