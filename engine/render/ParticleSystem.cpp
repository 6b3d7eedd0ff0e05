/*
 * Simulates a particle effect on the CPU: each update ages and moves the live particles, then
 * emits new ones, then refits the culling bounds. Emission comes from a timed burst and a steady
 * rate, both passing through spawn(), which enforces the particle cap. Playing governs emission
 * only, so particles already alive go on moving and expiring after a stop. Positions and
 * velocities are kept in world or local space according to simulationSpace, and spawning, gravity
 * and bounds must agree on which.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Platform.h"
#include "engine/math/Scalar.h"
#include "engine/render/RenderRegistry.h"

namespace qm {

QM_COMPONENT(ParticleSystem, Behaviour) {
  type.field("playOnAwake", &ParticleSystem::playOnAwake);
  type.field("looping", &ParticleSystem::looping);
  type.field("duration", &ParticleSystem::duration);
  type.field("emissionEnabled", &ParticleSystem::emissionEnabled);
  type.field("rateOverTime", &ParticleSystem::rateOverTime);
  type.field("burstCount", &ParticleSystem::burstCount);
  type.field("burstTime", &ParticleSystem::burstTime);
  type.field("startLifetime", &ParticleSystem::startLifetime);
  type.field("startSpeed", &ParticleSystem::startSpeed);
  type.field("startSize", &ParticleSystem::startSize);
  type.field("endSize", &ParticleSystem::endSize);
  type.field("startColor", &ParticleSystem::startColor);
  type.field("endColor", &ParticleSystem::endColor);
  type.field("gravityModifier", &ParticleSystem::gravityModifier);
  type.field("shape", &ParticleSystem::shape);
  type.field("coneAngle", &ParticleSystem::coneAngle);
  type.field("radius", &ParticleSystem::radius);
  type.field("simulationSpace", &ParticleSystem::simulationSpace);
  type.field("maxParticles", &ParticleSystem::maxParticles);
  type.field("texture", &ParticleSystem::texture);
  type.field("additive", &ParticleSystem::additive);
  type.field("randomSeed", &ParticleSystem::randomSeed);
  type.op("Play", &ParticleSystem::play);
  // The string argument is ignored; live particles are left to run out.
  type.op("Stop", std::function<void(ParticleSystem&, const std::string&)>(
                      [](ParticleSystem& p, const std::string&) { p.stop(false); }));
  type.op("Clear", &ParticleSystem::clear);
}

namespace {

// The fast quality level draws half the particles.
float qualityFactor() { return Platform::qualityLevel() <= 0 ? 0.5f : 1.0f; }

}  // namespace

void ParticleSystem::awake() {
  // Own generator: effects must not shift the game's random sequence, and a run stays reproducible.
  rng_ = randomSeed != 0 ? static_cast<std::uint64_t>(randomSeed) : instanceId() * 0x9E3779B97F4A7C15ull;
  // A xorshift state of zero stays zero, so random01() would return 0 for ever.
  if (rng_ == 0) rng_ = 0x2545F4914F6CDD1Dull;
  if (playOnAwake) play();
}

void ParticleSystem::onEnable() { renderLists(gameObject().world()).particles.add(this, registrySlot_); }
void ParticleSystem::onDisable() { renderLists(gameObject().world()).particles.remove(registrySlot_); }

void ParticleSystem::update() { simulate(qm::time().deltaTime); }

void ParticleSystem::play() {
  // Playing again mid-cycle does not restart it; call stop() first for that.
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0.0f;
  emitAccumulator_ = 0.0f;
  burstDone_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::clear() {
  particles_.clear();
  bounds_ = {};
}

// Tells whether emission is switched on, not whether particles are due: it stays true after the
// burst has fired, until the cycle ends.
bool ParticleSystem::isEmitting() const {
  return playing_ && emissionEnabled && (rateOverTime > 0.0f || burstCount > 0);
}

// Works while stopped or with emission disabled; only the cap limits it. The bounds take in the
// new particles at the next simulate().
void ParticleSystem::emit(int count) { spawn(count); }

float ParticleSystem::random01() {
  // xorshift64*
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and never
  // rounds up to 1.
  return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::spawn(int count) {
  // With maxParticles 101 at the fast level the cap is 50; if 45 are alive, a request for 20
  // yields 5.
  const int cap = std::max(0, static_cast<int>(static_cast<float>(maxParticles) * qualityFactor()));
  count = std::min(count, cap - static_cast<int>(particles_.size()));
  if (count <= 0) return;
  const bool world = simulationSpace == static_cast<int>(ParticleSpace::World);
  const Transform& t = transform();
  for (int i = 0; i < count; ++i) {
    Vec3 pos, dir;
    if (shape == static_cast<int>(ParticleShape::Sphere)) {
      // Uniform direction, uniform point in the ball.
      const float z = random01() * 2.0f - 1.0f, a = random01() * 2.0f * math::kPi;
      const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {s * std::cos(a), s * std::sin(a), z};
      // Volume grows with the cube of the distance, hence the cube root: a draw of 0.125 lands at
      // half the radius, which encloses an eighth of the ball.
      pos = dir * (radius * std::cbrt(random01()));
    } else {
      const float a = random01() * 2.0f * math::kPi;
      // The square root does the same for a disc: a draw of 0.25 gives half the radius, a quarter
      // of the area.
      const float r = radius * std::sqrt(random01());
      pos = {r * std::cos(a), r * std::sin(a), 0.0f};
      // Directions spread evenly over the cone's solid angle, about +z.
      const float cosMax = std::cos(math::clamp(coneAngle, 0.0f, 180.0f) * math::kDeg2Rad);
      // coneAngle is measured from the axis. At 60 degrees cosMax is 0.5 and a draw of 0.5 gives
      // cz = 0.75; 0 sends everything along +z, 180 covers all directions.
      const float cz = 1.0f - random01() * (1.0f - cosMax);
      const float sz = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
      const float b = random01() * 2.0f * math::kPi;
      dir = {sz * std::cos(b), sz * std::sin(b), cz};
    }
    Particle p;
    p.position = world ? t.transformPoint(pos) : pos;
    p.velocity = (world ? t.transformDirection(dir) : dir) * startSpeed;
    p.lifetime = std::max(0.001f, startLifetime);
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  // Age and move the live particles.
  Vec3 g = ProjectSettings::current().gravity * gravityModifier;
  const bool world = simulationSpace == static_cast<int>(ParticleSpace::World);
  // Local particles turn with the object, so gravity is turned the other way to keep pulling in
  // its world direction.
  if (!world) g = transform().inverseTransformDirection(g);
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity first, then position with the new velocity; swapping the two changes the paths.
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_) {
    const float cycle = std::max(0.001f, duration);
    const float before = cycleTime_;
    cycleTime_ += dt;
    if (emissionEnabled) {
      // `before <= burstTime` lets a burst at time 0 fire on the first step, and burstDone_ stops
      // a second one when a step ends exactly on burstTime.
      if (burstCount > 0 && !burstDone_ && cycleTime_ >= burstTime && before <= burstTime) {
        // Rounds halves up, so a burst of 1 still emits one particle at the fast level.
        spawn(static_cast<int>(std::round(static_cast<float>(burstCount) * qualityFactor())));
        burstDone_ = true;
      }
      // Carries the fraction between steps: rate 10 at full quality with dt 0.25 gives 2.5, so 2
      // spawn and 0.5 stays, then 3 spawn. Particles refused by the cap are not made up later.
      emitAccumulator_ += std::max(0.0f, rateOverTime) * qualityFactor() * dt;
      const int n = static_cast<int>(emitAccumulator_);
      emitAccumulator_ -= static_cast<float>(n);
      spawn(n);
    } else {
      emitAccumulator_ = 0.0f;
    }
    if (cycleTime_ >= cycle) {
      if (looping) {
        cycleTime_ = std::fmod(cycleTime_, cycle);
        burstDone_ = false;
        // Catches a burst the wrap has already passed. With duration 2, a time of 2.2 wraps to
        // 0.2; a burst at 0.1 would fail the `before` test next step, so it fires here.
        if (burstCount > 0 && emissionEnabled && burstTime <= cycleTime_) {
          spawn(static_cast<int>(std::round(static_cast<float>(burstCount) * qualityFactor())));
          burstDone_ = true;
        }
      } else {
        playing_ = false;
      }
    }
  }

  // Bounds for culling, in world space.
  if (particles_.empty()) {
    bounds_ = {};
    return;
  }
  // 0.75 of the side is a little more than a square's half diagonal (0.707), so a turned square
  // still fits.
  const float grow = std::max(startSize, endSize) * 0.75f;
  Vec3 lo = particles_[0].position, hi = lo;
  for (const Particle& p : particles_) {
    lo = Vec3::min(lo, p.position);
    hi = Vec3::max(hi, p.position);
  }
  if (!world) {
    const Transform& t = transform();
    const Vec3 c = t.transformPoint((lo + hi) * 0.5f);
    const Vec3 s = t.lossyScale();
    // A sphere around the local box holds under any rotation: half size (3, 4, 0) has length 5,
    // and scale (1, 2, 1) makes r = 10.
    const float r = ((hi - lo) * 0.5f).length() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    lo = c - Vec3{r, r, r};
    hi = c + Vec3{r, r, r};
  }
  bounds_ = {lo - Vec3{grow, grow, grow}, hi + Vec3{grow, grow, grow}};
}

}  // namespace qm
