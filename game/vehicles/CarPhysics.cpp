/*
 * Measures the car's forward speed each frame and carries out the loss of the mission on contact
 * with water. The references found at creation serve both paths, and each is checked before use,
 * so a missing body or splash still lets the failure text and the lost mission go through.
 */
#include "game/vehicles/CarPhysics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/core/VelkorUtils.h"

QM_COMPONENT(CarPhysics, qm::Behaviour) {
  type.field("thisRigidbody", &CarPhysics::thisRigidbody);
  type.field("heliSplash", &CarPhysics::heliSplash);
  type.field("Speed", &CarPhysics::Speed);
  type.field("bodyColor", &CarPhysics::bodyColor);
  type.op("FailedWater", &CarPhysics::FailedWater);
}

void CarPhysics::awake() {
  if (!thisRigidbody) thisRigidbody = gameObject().getComponent<qm::Body>();
  myWrite = world().findPartner<HudText>("Main Camera");
  manageMission = world().findPartner<MissionHost>("Missions");
  if (bodyColor) bodyColor->material().color = Config::COLORCAR;
}

void CarPhysics::update() {
  if (!thisRigidbody) return;
  // The projection leaves out sideways sliding and is negative when rolling backwards.
  Speed = qm::Vec3::dot(thisRigidbody->velocity(), transform().forward());
  // The record only rises, and only while MissionStep is 0; speeds reached in other steps leave it
  // alone.
  if (Speed > Config::MaxSpeed && Config::MissionStep == 0) Config::MaxSpeed = Speed;
}

void CarPhysics::FailedWater() {
  if (thisRigidbody) {
    // Two separate draws, so the signs about y and z are independent.
    const float s1 = static_cast<float>(VelkorUtils::nbRandomSens());
    const float s2 = static_cast<float>(VelkorUtils::nbRandomSens());
    thisRigidbody->addRelativeTorque(qm::Vec3(kSplashRoll, kSplashTwist * s1, kSplashTwist * s2),
                                     qm::ForceMode::Impulse);
  }
  if (qm::GameObject* t = heliSplash.empty() ? nullptr : world().loadTemplate(heliSplash))
    world().instantiate(*t, transform().position(), transform().rotation());
  if (myWrite) myWrite->explainFailure(kWaterFailure);
  if (manageMission) manageMission->LostMission();
}
