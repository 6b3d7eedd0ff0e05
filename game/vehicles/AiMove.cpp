/*
 * Translates flight commands into AiPhysique's accelerations and attitude goals, and drives that
 * model's per-frame and per-physics-step updates. Turn and strafe compete for the one bank goal,
 * so each stores its last command for the other to test. While a U-turn runs, it owns the bank
 * goal and the commands here leave it untouched.
 */
#include "game/vehicles/AiMove.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/flight/HeliRotate.h"
#include "game/vehicles/AiPhysique.h"

QM_COMPONENT(AiMove, qm::Behaviour) {
  type.field("aiPhysique", &AiMove::aiPhysique);
  type.field("thisAudio", &AiMove::thisAudio);
  type.field("rotatePale1", &AiMove::rotatePale1);
  type.field("rotatePale2", &AiMove::rotatePale2);
  type.field("rotYPadValue", &AiMove::rotYPadValue);
  type.field("rotYAccValue", &AiMove::rotYAccValue);
  type.field("coefForce", &AiMove::coefForce);
  type.op("AllStop", &AiMove::AllStop);
  type.op("Uturn", &AiMove::Uturn);
}

namespace {

// The rotor on the named object below the helicopter, or anywhere in the scene when the helicopter has none.
HeliRotate* rotorNamed(const qm::Transform& self, const char* name) {
  for (HeliRotate* r : self.gameObject().getComponentsInChildren<HeliRotate>(true))
    if (r->gameObject().name() == name) return r;
  return self.gameObject().world().findOptionalComponent<HeliRotate>(name);
}

}  // namespace

void AiMove::awake() {
  if (!aiPhysique) aiPhysique = gameObject().getComponent<AiPhysique>();
  if (!thisAudio) thisAudio = gameObject().getComponentInChildren<qm::AudioSource>();
  if (!rotatePale1) rotatePale1 = rotorNamed(transform(), "ai_pale1");
  if (!rotatePale2) rotatePale2 = rotorNamed(transform(), "ai_pale2");
}

void AiMove::update() {
  if (aiPhysique) aiPhysique->UpdateMe();
}

void AiMove::fixedUpdate() {
  if (aiPhysique) aiPhysique->FixedUpdateMe();
}

bool AiMove::inUturn() const { return aiPhysique && aiPhysique->makeDemiTour != 0; }

void AiMove::bankGoal(float force) {
  if (!aiPhysique || inUturn()) return;
  const float m = aiPhysique->MAX_ROTATION_Y;
  // A full command at the default coefForce asks for 0.7 * 19 = 13.3 degrees, then the model's own
  // limit applies.
  aiPhysique->setGoalRotY(std::clamp(coefForce * force * kBankPerCommand, -m, m));
}

void AiMove::Altitude(float force) {
  if (aiPhysique) aiPhysique->setForce(2, coefForce * force);
  // Sound and rotors take the raw command, not the one scaled by coefForce: -1 to 1 gives a pitch
  // of 0.5 to 1.5.
  if (thisAudio) thisAudio->pitch = force * 0.5f + 1.0f;
  if (rotatePale1) rotatePale1->setSpeed(force);
  if (rotatePale2) rotatePale2->setSpeed(force);
}

void AiMove::Avancer(float force) {
  if (!aiPhysique) return;
  aiPhysique->setForce(3, coefForce * force);
  const float m = aiPhysique->MAX_ROTATION_Z;
  aiPhysique->setGoalRotZ(std::clamp(coefForce * force * kTiltPerCommand, -m, m));
}

void AiMove::Tourner(float force) {
  if (aiPhysique) aiPhysique->setForce(1, coefForce * force);
  rotYPadValue = force;
  // A hard turn banks the model even while strafing; a gentle one only when the strafe does not bank it.
  if (std::fabs(force) > 0.6f || std::fabs(rotYAccValue) < 0.4f) bankGoal(force);
}

void AiMove::Strafe(float force) {
  if (aiPhysique) aiPhysique->setForce(4, coefForce * force);
  // Strafe banks the model only while the last turn command is gentle. With turn and strafe both
  // at 0.5 neither method sets the goal, and the previous one stays.
  if (std::fabs(rotYPadValue) < 0.4f) bankGoal(force);
  rotYAccValue = force;
}

void AiMove::Uturn(int sens) {
  if (aiPhysique) aiPhysique->fctMakeDemiTour(sens);
}

void AiMove::AllStop() {
  if (!aiPhysique) return;
  // This clears the accelerations, not the speeds, which then fade through AiPhysique's
  // attenuation, so the helicopter coasts to a halt.
  for (int axis = 1; axis <= 4; ++axis) aiPhysique->setForce(axis, 0.0f);
  if (!inUturn()) aiPhysique->setGoalRotY(0.0f);
  aiPhysique->setGoalRotZ(0.0f);
}
