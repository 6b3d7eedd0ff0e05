#pragma once
// The AI helicopter's command layer (on "AI", beside AiPhysique): four commands in [-1, 1] (turn, climb, forward,
// strafe), each scaled by coefForce, set the body's accelerations and the model's tilt and bank goals; the climb
// command also sets the engine sound's pitch and the rotors' speed. A U-turn, once begun, runs to its end.
//
// Engine calls: awake (creation: the body model, the sound, the rotors on "ai_pale1" and "ai_pale2"), update (each
// frame: AiPhysique::UpdateMe), fixedUpdate (each physics step: AiPhysique::FixedUpdateMe).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class AudioSource;
}
class AiPhysique;
class HeliRotate;

class AiMove : public qm::Behaviour {
 public:
  qm::Ref<AiPhysique> aiPhysique;      ///< on this object
  qm::Ref<qm::AudioSource> thisAudio;  ///< the engine sound (on this object or below it)
  qm::Ref<HeliRotate> rotatePale1;     ///< the main rotor, on "ai_pale1"
  qm::Ref<HeliRotate> rotatePale2;     ///< the tail rotor, on "ai_pale2"
  float rotYPadValue = 0.0f;           ///< the last turn command
  float rotYAccValue = 0.0f;           ///< the last strafe command
  float coefForce = 0.7f;              ///< scale of every command

  static constexpr float kTiltPerCommand = 25.0f;  ///< degrees of model tilt per unit of forward command
  static constexpr float kBankPerCommand = 19.0f;  ///< degrees of model bank per unit of turn or strafe command

  void Altitude(float force);  ///< climb (+) or descend (-)
  void Strafe(float force);    ///< sideways, + to the right
  void Avancer(float force);   ///< forward (+) or back (-)
  void Tourner(float force);   ///< turn, + to the right
  /// Starts a U-turn to the right (sens > 0) or left; ignored while one is under way.
  void Uturn(int sens);
  /// All four commands to 0, the model's goals level (the bank is kept during a U-turn).
  void AllStop();

 protected:
  void awake() override;
  void update() override;
  void fixedUpdate() override;

 private:
  bool inUturn() const;
  void bankGoal(float force);
};
