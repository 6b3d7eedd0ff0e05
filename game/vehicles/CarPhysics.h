#pragma once
// The status of the player's own car (the object named "Player"): its forward speed, its paint, and the failure when
// it falls into water (the water surface's trigger calls FailedWater).
//
// Units: m/s, N·m·s (the torque impulse).
//
// Engine calls: awake (creation: the body, the writer on "Main Camera", the mission manager on "Missions", the
// paint), update (each frame: Speed and the recorded top speed).

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"

namespace qm {
class Body;
class MeshRenderer;
}  // namespace qm

class CarPhysics : public qm::Behaviour, public WaterFailure {
 public:
  /// The failure text shown with the lost mission (fixed, not translated).
  static constexpr const char* kWaterFailure = "Don't fall in the water !";
  /// The spin given when the car hits the water: about its own x, and ± about y and z (random signs), N·m·s.
  static constexpr float kSplashRoll = 300.0f, kSplashTwist = 200.0f;

  qm::Ref<qm::Body> thisRigidbody;            ///< the car's body, on this object
  qm::TemplateAddress heliSplash;             ///< the splash effect made where the car hits the water
  float Speed = 0.0f;                         ///< m/s along the car's forward direction
  qm::PartnerRef<HudText> myWrite;            ///< on "Main Camera"
  qm::PartnerRef<MissionHost> manageMission;  ///< the mission manager on "Missions"
  qm::Ref<qm::MeshRenderer> bodyColor;        ///< the painted part, coloured Config::COLORCAR at creation

  void FailedWater() override;

 protected:
  void awake() override;
  void update() override;
};
