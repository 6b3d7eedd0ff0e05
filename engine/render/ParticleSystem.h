#pragma once
// A particle effect (dust, spray, smoke, fire, sparks): particles emitted from a cone or sphere shape, moving in a
// straight line under gravity, changing colour and size over their life, drawn as camera-facing quads. Simulated
// on the CPU each frame (also headless, so emission and counts are the same in every run); the fast quality level
// halves the emission and the particle cap.
//
// A cycle lasts `duration` seconds (repeated while `looping`); the burst fires at `burstTime` of each cycle.
// Emission (rate and burst) happens only while playing and `emissionEnabled`; stopping or turning emission off lets
// the live particles finish their lives.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace qm {

enum class ParticleShape { Cone = 0, Sphere = 1 };
enum class ParticleSpace { Local = 0, World = 1 };

class ParticleSystem final : public Behaviour {
 public:
  // --- scene data ---
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;        ///< s, one cycle
  bool emissionEnabled = true;  ///< emission on/off (the live particles are not affected)
  float rateOverTime = 10.0f;   ///< particles per second
  int burstCount = 0;           ///< particles emitted at once at burstTime of each cycle
  float burstTime = 0.0f;       ///< s into the cycle
  float startLifetime = 2.0f;   ///< s
  float startSpeed = 5.0f;      ///< m/s along the emission direction
  float startSize = 1.0f;       ///< m, quad side at birth
  float endSize = 1.0f;         ///< m, at the end of life (linear in between)
  Color startColor = Color::white();
  Color endColor = Color::white();                               ///< colour at the end of life (linear in between)
  float gravityModifier = 0.0f;                                  ///< times the project gravity
  int shape = static_cast<int>(ParticleShape::Cone);             ///< a ParticleShape value
  float coneAngle = 25.0f;                                       ///< degrees from the object's +z (cone)
  float radius = 1.0f;                                           ///< m, emitting disc (cone base) or sphere
  int simulationSpace = static_cast<int>(ParticleSpace::Local);  ///< a ParticleSpace value
  int maxParticles = 1000;
  TextureAddress texture;  ///< texture address; "" = a soft round dot
  bool additive = false;   ///< added to the picture (fire, sparks) rather than blended
  int randomSeed = 0;      ///< 0: derived from the object's creation order

  // --- control ---
  void play();
  /// Stops emitting; the live particles finish unless `clear`.
  void stop(bool clear = false);
  void clear();
  /// Emits `count` particles now (even when stopped or with emission off).
  void emit(int count);
  bool isPlaying() const { return playing_; }
  /// Playing, emission on and a rate or burst to emit.
  bool isEmitting() const;
  void setEmissionEnabled(bool on) { emissionEnabled = on; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds since play() in the current cycle.
  float time() const { return cycleTime_; }
  /// Advances the simulation by dt seconds (normally done by update with the scaled frame time).
  void simulate(float dt);

  // --- runtime-internal ---
  struct Particle {
    Vec3 position;  ///< m, in the simulation space
    Vec3 velocity;  ///< m/s
    float age = 0.0f;
    float lifetime = 1.0f;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  /// World bounds of the live particles (centres grown by the largest size); empty when there are none.
  const Bounds& worldBounds() const { return bounds_; }
  int registrySlot_ = -1;

 protected:
  void awake() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  float random01();
  void spawn(int count);
  std::vector<Particle> particles_;
  Bounds bounds_{};
  bool playing_ = false;
  float cycleTime_ = 0.0f;
  float emitAccumulator_ = 0.0f;
  bool burstDone_ = false;
  std::uint64_t rng_ = 0;
};

}  // namespace qm
