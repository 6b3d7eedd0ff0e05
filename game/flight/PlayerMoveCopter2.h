#pragma once
// The control dispatcher on the player helicopter ("Player"). Every input path (touch pads, tilt, keyboard) ends
// here: four command operations, each taking a raw input in [-1, 1], shape it with a response curve and write it to
// the flight model, but only while the game is in flight (Config::Step 1). While the controls are shown and the
// helicopter waits (Step 5), the first non-zero input switches to flight and is itself dropped, so the helicopter
// reacts from the next frame on. It also dispatches the second action button to the running mission's tool, shows
// and hides the full map and turns the chase camera's view.
//
// Engine calls: awake (creation: finds the flight model, the camera and the map, copies the curves).

#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "engine/math/Curve.h"
#include "game/core/Partners.h"

class CameraMove;
class HelicopterController;

class PlayerMoveCopter2 : public qm::Behaviour {
 public:
  qm::Ref<HelicopterController> copterPhysique;  ///< the flight model on this object
  qm::Ref<CameraMove> myCameraMove;              ///< the chase camera on "Main Camera"
  qm::PartnerRef<MapScreen> myMap;               ///< the map screen on "MapButton"

  // Response curves, copied at creation from the ControlSettings on "Main Camera" (straight lines without one).
  qm::Curve FORWARD_CURVE = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  qm::Curve TURN_CURVE = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  qm::Curve STRAFE_CURVE = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  qm::Curve THRUST_CURVE = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  qm::Curve GYRO_CURVE = qm::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);

  float forceAltitude = 0.0f;  ///< the last raw climb input, -1..1
  float tmpForce = 0.0f;       ///< the last command sent, -1..1

  // Targets of the second button: each mission controller with a second action stores itself in its field when
  // it is created; the button goes to the one of the running mission's type.
  qm::PartnerRef<SecondButtonTarget> myRescueHeli;      ///< type 34, RescueHeli
  qm::PartnerRef<SecondButtonTarget> myCanadairMain;    ///< type 35, CanadairMain
  qm::PartnerRef<SecondButtonTarget> myWreckMain;       ///< type 37, WreckMain
  qm::PartnerRef<SecondButtonTarget> myDockerBoat;      ///< type 39, DockerBoat
  qm::PartnerRef<SecondButtonTarget> myDemolitionMain;  ///< type 30, DemolitionHeli
  qm::PartnerRef<SecondButtonTarget> myEscapeRocket;    ///< type 40, NoEscapeRocket (its launcher fires)
  qm::PartnerRef<SecondButtonTarget> myEscapeMagnet;    ///< type 41, NoEscapeMagnet (its magnet lets go)

  // --- commands (raw input -1..1) ---
  void Altitude(float force);
  void Forward(float force);
  void Turn(float force);
  void Strafe(float force);

  /// The running mission's tool action, by the current mission's type.
  void SecondBT();
  /// While Step is 1 or 5, true shows the full map; otherwise (or false) it is hidden.
  void ShowMap(bool b);
  /// While Step is 1 or 5: whether the camera's orbit swings back to the default view.
  void ResetView(bool b);
  /// While Step is 1 or 5: turns the camera's orbit by (x pitch, y yaw) degrees.
  void RotateView(float x, float y);
  /// All flight commands to 0.
  void Reset();
  /// Re-arms the helicopter after a crash or a respawn.
  void Repair();

  /// Command for a raw input: the curve at |input|, with the input's sign (+ for 0).
  static float shaped(const qm::Curve& curve, float input);

 protected:
  void awake() override;

 private:
  // Step 5 -> 1 on the first non-zero input; true when the command may be applied.
  bool gate(float force);
  HelicopterController* model();
  CameraMove* camera();
};
