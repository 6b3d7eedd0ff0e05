/*
 * Each of the four axis commands follows one path: gate decides whether the input counts, shaped
 * bends it, and model() supplies the flight model whose field receives the result. Altitude also
 * keeps its raw input, which Strafe reads, so the value Strafe sees is the one from the last
 * accepted Altitude call. The map and view requests check Config::controlsLive instead of gate.
 * References to the flight model, camera and map that are still empty are looked up again on use,
 * and a request whose target cannot be found is dropped.
 */
#include "game/flight/PlayerMoveCopter2.h"

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/ControlSettings.h"
#include "game/flight/HelicopterController.h"

QM_COMPONENT(PlayerMoveCopter2, qm::Behaviour) {
  type.field("copterPhysique", &PlayerMoveCopter2::copterPhysique);
  type.field("myCameraMove", &PlayerMoveCopter2::myCameraMove);
  type.field("FORWARD_CURVE", &PlayerMoveCopter2::FORWARD_CURVE);
  type.field("TURN_CURVE", &PlayerMoveCopter2::TURN_CURVE);
  type.field("STRAFE_CURVE", &PlayerMoveCopter2::STRAFE_CURVE);
  type.field("THRUST_CURVE", &PlayerMoveCopter2::THRUST_CURVE);
  type.field("GYRO_CURVE", &PlayerMoveCopter2::GYRO_CURVE);
  type.field("forceAltitude", &PlayerMoveCopter2::forceAltitude);
  type.field("tmpForce", &PlayerMoveCopter2::tmpForce);
  type.op("Altitude", &PlayerMoveCopter2::Altitude);
  type.op("Forward", &PlayerMoveCopter2::Forward);
  type.op("Turn", &PlayerMoveCopter2::Turn);
  type.op("Strafe", &PlayerMoveCopter2::Strafe);
  type.op("SecondBT", &PlayerMoveCopter2::SecondBT);
  type.op("ShowMap", &PlayerMoveCopter2::ShowMap);
  type.op("ResetView", &PlayerMoveCopter2::ResetView);
  // "x y": pitch and yaw in degrees.
  type.op("RotateView", std::function<void(PlayerMoveCopter2&, const std::string&)>(
                            [](PlayerMoveCopter2& self, const std::string& arg) {
                              // Both start at 0 because a read that begins at the end of the text
                              // leaves its variable untouched: "15" gives pitch 15 and yaw 0.
                              float x = 0.0f, y = 0.0f;
                              std::istringstream in(arg);
                              in >> x >> y;
                              self.RotateView(x, y);
                            }));
  type.op("Reset", &PlayerMoveCopter2::Reset);
  type.op("Repair", &PlayerMoveCopter2::Repair);
}

namespace {

void press(const qm::PartnerRef<SecondButtonTarget>& tool) {
  if (tool) tool->SecondBT();
}

}  // namespace

// The curves are copied only here. If the camera or its ControlSettings is absent at this moment,
// the linear defaults stay, even when camera() finds the camera later.
void PlayerMoveCopter2::awake() {
  copterPhysique = gameObject().getComponent<HelicopterController>();
  if (qm::GameObject* cam = world().find("Main Camera")) {
    myCameraMove = cam->getComponent<CameraMove>();
    if (const ControlSettings* s = cam->getComponent<ControlSettings>()) {
      FORWARD_CURVE = s->FORWARD_CURVE;
      TURN_CURVE = s->TURN_CURVE;
      STRAFE_CURVE = s->STRAFE_CURVE;
      THRUST_CURVE = s->THRUST_CURVE;
      GYRO_CURVE = s->GYRO_CURVE;
    }
  }
  myMap = world().findOptionalPartner<MapScreen>("MapButton");
}

HelicopterController* PlayerMoveCopter2::model() {
  if (!copterPhysique) copterPhysique = gameObject().getComponent<HelicopterController>();
  return copterPhysique.get();
}

// The curve is sampled at the magnitude alone, so one curve from 0 to 1 serves both directions.
// With the default linear curve, -0.4 is evaluated at 0.4 and comes back as -0.4.
float PlayerMoveCopter2::shaped(const qm::Curve& curve, float input) {
  const float magnitude = curve.evaluate(std::fabs(input));
  return input >= 0.0f ? magnitude : -magnitude;
}

// Config::Step is shared, so once one axis has made the switch, the next command passes, whichever
// axis it comes from. A zero input while waiting changes nothing and is refused.
bool PlayerMoveCopter2::gate(float force) {
  // "Not zero" is an exact test: a released stick reads exactly 0.
  if (Config::Step == Config::stepInGameButNotReady && force != 0.0f) {
    Config::Step = Config::stepInGame;
    return false;
  }
  // Zero passes too while in flight; that is how a released axis overwrites its previous command.
  return Config::Step == Config::stepInGame;
}

void PlayerMoveCopter2::Altitude(float force) {
  if (!gate(force)) return;
  // Stored before shaping because Strafe compares the stick position, not the curve's output. A
  // refused input leaves the earlier value in place.
  forceAltitude = force;
  tmpForce = shaped(THRUST_CURVE, force);
  if (HelicopterController* h = model()) h->forceAltitude = tmpForce;
}

void PlayerMoveCopter2::Strafe(float force) {
  if (!gate(force)) return;
  // Climbing or descending hard takes the whole stick: no sideways drift with it.
  if (std::fabs(forceAltitude) > 0.5f) force = 0.0f;
  // A suppressed strafe is still written, so it replaces the previous command instead of leaving
  // it active. With a climb input of 0.6, a strafe of 0.8 is sent as the curve's value at 0; at
  // exactly 0.5 it would still go through.
  tmpForce = shaped(STRAFE_CURVE, force);
  if (HelicopterController* h = model()) h->forceStrafe = tmpForce;
}

void PlayerMoveCopter2::Forward(float force) {
  if (!gate(force)) return;
  // Pad mode 2 swaps the curve for Forward and Turn only; Altitude and Strafe use their own curves
  // in every mode.
  tmpForce = shaped(Config::PadMode == 2 ? GYRO_CURVE : FORWARD_CURVE, force);
  if (HelicopterController* h = model()) h->forceForward = tmpForce;
}

void PlayerMoveCopter2::Turn(float force) {
  if (!gate(force)) return;
  tmpForce = shaped(Config::PadMode == 2 ? GYRO_CURVE : TURN_CURVE, force);
  if (HelicopterController* h = model()) h->forceRight = tmpForce;
}

void PlayerMoveCopter2::SecondBT() {
  // Only the field matching the mission type is tried, so a tool stored for another type is not
  // triggered, and types not listed ignore the button.
  switch (Config::currentMISSION.Type) {
    case Config::typeRescueHeli: press(myRescueHeli); break;
    case Config::typeCanadair: press(myCanadairMain); break;
    case Config::typeWreck: press(myWreckMain); break;
    case Config::typeDockerBoat: press(myDockerBoat); break;
    case Config::typeDemolitionCount: press(myDemolitionMain); break;
    case Config::typeNoEscapeRocket: press(myEscapeRocket); break;
    case Config::typeNoEscapeMagnet: press(myEscapeMagnet); break;
    default: break;
  }
}

void PlayerMoveCopter2::ShowMap(bool b) {
  if (!myMap) myMap = world().findOptionalPartner<MapScreen>("MapButton");
  if (!myMap) return;
  // Hiding does not depend on live controls, so a map left open can still be closed after the game
  // leaves those steps.
  if (Config::controlsLive() && b) {
    myMap->wholemapShow();
  } else {
    myMap->wholemapHide();
  }
}

CameraMove* PlayerMoveCopter2::camera() {
  if (!myCameraMove)
    if (qm::GameObject* cam = world().find("Main Camera")) myCameraMove = cam->getComponent<CameraMove>();
  return myCameraMove.get();
}

void PlayerMoveCopter2::ResetView(bool b) {
  if (!Config::controlsLive()) return;
  // Both true and false are passed on. When the controls are not live the flag keeps its last
  // value.
  if (CameraMove* cam = camera()) cam->isRetourAngleNormal = b;
}

void PlayerMoveCopter2::RotateView(float x, float y) {
  if (!Config::controlsLive()) return;
  if (CameraMove* cam = camera()) cam->setRotate({x, y, 0.0f});
}

// Reset and Repair bypass gate, so they work in any step and do not start the flight.
void PlayerMoveCopter2::Reset() {
  if (HelicopterController* h = model()) h->SetForceReset();
}

void PlayerMoveCopter2::Repair() {
  if (HelicopterController* h = model()) h->RepairRespawnHeli();
}
