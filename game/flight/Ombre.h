#pragma once
// The helicopter's ground shadow with its spinning rotor disc, the rotor-wash dust kicked up under it and the spray
// it blows off the water. On the helicopter, beside its flight model.
//
// The flight model tells it each physics step what its height ray found (RaycastMap over ground, RaycastWatter over
// water, RaycastNone when nothing is below); the shadow then follows the helicopter each frame, 0.2 s after start:
//   - over ground it lies on the hit point, leans a sixth of the way per frame towards the ground's slope, spins
//     with the main rotor and fades from alpha 0.9 on the ground to 0.3 from 20 m up; the dust runs at up to
//     25 particles per second with the rotor speed while the ground is nearer than 20 m;
//   - over water it sits just above the surface one metre ahead of the helicopter at alpha 0.14, with the spray.
//
// Scene objects found when first active: "OmbreParent" (the shadow, shown and hidden), its child "OmbreRotate" (the
// rotor-disc mesh, whose renderer carries the shadow's material), "OmbreParent"'s child "DustHeli" (the dust
// particles) and "WatterPlane" (the spray particles). Units: m, s, degrees.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace qm {
class MeshRenderer;
class ParticleSystem;
}  // namespace qm

class HelicopterController;

/// What the flight model's height ray reported: distance from one metre above the helicopter, point and normal.
struct OmbreHit {
  float distance = 0.0f;              ///< m
  qm::Vec3 point;                     ///< world point hit
  qm::Vec3 normal{0.0f, 1.0f, 0.0f};  ///< surface normal there
};

class Ombre : public qm::Behaviour {
 public:
  static constexpr float kFarDistance = 20.0f;  ///< m: beyond it the shadow is faintest and the dust stops
  static constexpr float kWaterAlpha = 0.14f;   ///< shadow alpha over water
  static constexpr float kDustMaxRate = 25.0f;  ///< dust particles per second at full rotor speed

  qm::Ref<qm::GameObject> thisTransform;       ///< the helicopter (this object)
  qm::Ref<qm::MeshRenderer> material;          ///< renderer of "OmbreRotate"; its own material is the shadow's
  OmbreHit hit;                                ///< the last height-ray result
  qm::Ref<qm::GameObject> ombreParent;         ///< "OmbreParent"
  qm::Ref<qm::GameObject> ombreRotate;         ///< its child "OmbreRotate"
  qm::Ref<qm::ParticleSystem> watterEffect;    ///< on "WatterPlane"
  qm::Ref<qm::ParticleSystem> myDust;          ///< on "OmbreParent"'s child "DustHeli"
  bool isWatter = false;                       ///< the ground under the helicopter is water
  qm::Ref<HelicopterController> myHeli;        ///< the flight model on this object
  qm::Vec3 newPosition;                        ///< where the shadow was put last frame
  qm::Color newColor{0.0f, 0.0f, 0.0f, 0.9f};  ///< the shadow tint (from the material at start), with its alpha
  float wait_ = 0.2f;                          ///< s left of the start delay
  bool can = false;                            ///< the start delay is over

  // Told by the flight model with its height-ray result.
  /// Nothing below: hides the shadow and stops the dust.
  void RaycastNone(const OmbreHit& h);
  /// Water below: the spray runs; the shadow shows above 1 m; no dust.
  void RaycastWatter(const OmbreHit& h);
  /// Ground below: the shadow shows; the dust runs while nearer than 20 m.
  void RaycastMap(const OmbreHit& h);

  /// Shadow alpha over ground at a hit distance of d m: 0.9 - 0.6 x min(d / 20, 1).
  static float groundAlpha(float d);
  /// Dust particles per second at a rotor speed: 25 x clamp(1.3 x speedPale / rotatePaleIdle, 0, 1).
  static float dustRate(float speedPale, float rotatePaleIdle);

 protected:
  void start() override;
  void update() override;

 private:
  void setDust(bool on);
  void applyAlpha(float alpha);
};
