#pragma once
// The AI helicopter's body (on "AI"): a simple kinematic flight model driven by four accelerations (turn, climb,
// forward, strafe) that AiMove sets. Each physics step the climb, forward and sideways speeds follow their
// accelerations, capped and decaying, and become the body's velocity; each frame the turn rate turns the body about
// the vertical (or a scripted U-turn does), and the visible model "AIModele" tilts with the forward command and banks
// with the turn.
//
// Units: m, s, degrees (turn rates in degrees per second).
//
// Engine calls: awake (creation: the model), start (first active: the top speeds and accelerations scaled once).
// UpdateMe (each frame) and FixedUpdateMe (each physics step) are called by AiMove on the same object.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace qm {
class Body;
}

class AiPhysique : public qm::Behaviour {
 public:
  float ratioSpeed = 1.0f;                 ///< scale of the top speeds
  float MAXPSEED_ALTITUDE = 7.7f;          ///< m/s, top climb speed (× ratioSpeed at start)
  float MAXPSEED_ROTATION = 49.0f;         ///< degrees/s, top turn rate (× ratioSpeed)
  float MAXPSEED_TRANSLATION = 8.8f;       ///< m/s, top forward speed (× 1.02 × ratioSpeed)
  float MAXPSEED_STRAFE = 7.2f;            ///< m/s, top sideways speed (× ratioSpeed)
  float ATTENUATION_TRANSLATION = 6.25f;   ///< m/s², decay of the forward and sideways speeds
  float ATTENUATION_ALTITUDE = 5.8f;       ///< m/s², decay of the climb speed
  float ATTENUATION_ROTATION = 35.0f;      ///< degrees/s², decay of the turn rate
  float ACCELERATION_TRANSLATION = 25.0f;  ///< m/s² at command 1 (× 0.9 at start)
  float ACCELERATION_ALTITUDE = 15.0f;     ///< m/s² at command 1 (× 0.7 at start)
  float ACCELERATION_ROTATION = 139.0f;    ///< degrees/s² at command 1 (× 0.9 at start)
  float MAX_ROTATION_Z = 14.0f;            ///< degrees, largest nose-down tilt of the model
  float MAX_ROTATION_Y = 13.0f;            ///< degrees, largest bank of the model
  float MAX_ACCROTATION_HELIZ = 20.0f;     ///< degrees/s, largest tilt rate
  float MAX_ACCROTATION_HELIY = 15.0f;     ///< degrees/s, largest bank rate

  float forceX = 0.0f, forceY = 0.0f, forceZ = 0.0f, forceXZ = 0.0f;          ///< turn, climb, forward, strafe
  float vitesseX = 0.0f, vitesseY = 0.0f, vitesseZ = 0.0f, vitesseXZ = 0.0f;  ///< the same speeds
  qm::Vec3 moveVel;                   ///< m/s, the velocity given to the body at the last physics step
  qm::Ref<qm::GameObject> modelHeli;  ///< the visible model, "AIModele" below this object when not given

  int makeDemiTour = 0;                            ///< U-turn under way: +1 right, -1 left, 0 none
  float demiTourCount = 0.0f;                      ///< U-turn progress, 114 per second up to 165
  int demiTourOnce = 0;                            ///< 1 once the U-turn's first frame ran
  float lastposition = 0.0f;                       ///< degrees turned so far in the U-turn
  float rotHeliZ = 0.0f, rotHeliY = 0.0f;          ///< degrees, the model's tilt and bank
  float goalRotHeliZ = 0.0f, goalRotHeliY = 0.0f;  ///< degrees, what they move towards

  /// Sets one acceleration to its top value × `force`: `xyz` 1 turn, 2 climb, 3 forward, 4 strafe.
  void setForce(int xyz, float force);
  void setGoalRotY(float pitch) { goalRotHeliY = pitch; }
  void setGoalRotZ(float tmproll) { goalRotHeliZ = tmproll; }
  /// Starts a U-turn to the right (i > 0) or left (i < 0) unless one is under way.
  void fctMakeDemiTour(int i);
  /// The frame's turn (or U-turn) and the model's attitude.
  void UpdateMe();
  /// The physics step's speeds and the body's velocity.
  void FixedUpdateMe();

  /// The speeds after one step with acceleration `force` for `dt` s, capped at ±`cap` and decaying by `decay` × dt.
  static float accelerate(float speed, float force, float cap, float decay, float dt);

 protected:
  void awake() override;
  void start() override;

 private:
  qm::Body* body_ = nullptr;
};
