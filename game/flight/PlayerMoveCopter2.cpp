#include "game/flight/PlayerMoveCopter2.h"

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/core/Partners.h"
#include "game/flight/CameraMove.h"
#include "game/flight/ControlSettings.h"
#include "game/flight/HelicopterController.h"

QM_COMPONENT(PlayerMoveCopter2, qm::Behaviour) {
  type.field("copterPhysique", &PlayerMoveCopter2::copterPhysique);
  type.field("myCameraMove", &PlayerMoveCopter2::myCameraMove);
  type.field("myMap", &PlayerMoveCopter2::myMap);
  type.field("FORWARD_CURVE", &PlayerMoveCopter2::FORWARD_CURVE);
  type.field("TURN_CURVE", &PlayerMoveCopter2::TURN_CURVE);
  type.field("STRAFE_CURVE", &PlayerMoveCopter2::STRAFE_CURVE);
  type.field("THRUST_CURVE", &PlayerMoveCopter2::THRUST_CURVE);
  type.field("GYRO_CURVE", &PlayerMoveCopter2::GYRO_CURVE);
  type.field("forceAltitude", &PlayerMoveCopter2::forceAltitude);
  type.field("tmpForce", &PlayerMoveCopter2::tmpForce);
  type.field("myRescueHeli", &PlayerMoveCopter2::myRescueHeli);
  type.field("myCanadairMain", &PlayerMoveCopter2::myCanadairMain);
  type.field("myWreckMain", &PlayerMoveCopter2::myWreckMain);
  type.field("myDockerBoat", &PlayerMoveCopter2::myDockerBoat);
  type.field("myDemolitionMain", &PlayerMoveCopter2::myDemolitionMain);
  type.field("myEscapeRocket", &PlayerMoveCopter2::myEscapeRocket);
  type.field("myEscapeMagnet", &PlayerMoveCopter2::myEscapeMagnet);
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
                              float x = 0.0f, y = 0.0f;
                              std::istringstream in(arg);
                              in >> x >> y;
                              self.RotateView(x, y);
                            }));
  type.op("Reset", &PlayerMoveCopter2::Reset);
  type.op("Repair", &PlayerMoveCopter2::Repair);
}

namespace {

bool controlsLive() { return Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady; }

// The component or object held in a registered reference field of `c`, by the field's name.
qm::Object* referenceField(qm::Component& c, const std::string& name) {
  const qm::TypeInfo* info = c.typeInfo();
  if (!info) return nullptr;
  for (const qm::FieldInfo* f : info->allFields())
    if (f->name == name && (f->type->kind == qm::FieldKind::ComponentRef || f->type->kind == qm::FieldKind::ObjectRef))
      return static_cast<qm::RefBase*>(f->address(&c))->object();
  return nullptr;
}

// Calls `op` on a component, or on the first component of an object that offers it.
void callOn(qm::Object* target, const std::string& op) {
  if (auto* c = dynamic_cast<qm::Component*>(target)) {
    const qm::TypeInfo* info = c->typeInfo();
    if (const qm::OperationFn* fn = info ? info->findOperation(op) : nullptr) (*fn)(*c, "");
  } else if (auto* o = dynamic_cast<qm::GameObject*>(target)) {
    callOperation(o, op);
  }
}

}  // namespace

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
  myMap = world().find("MapButton");
}

HelicopterController* PlayerMoveCopter2::model() {
  if (!copterPhysique) copterPhysique = gameObject().getComponent<HelicopterController>();
  return copterPhysique.get();
}

float PlayerMoveCopter2::shaped(const qm::Curve& curve, float input) {
  const float magnitude = curve.evaluate(std::fabs(input));
  return input >= 0.0f ? magnitude : -magnitude;
}

bool PlayerMoveCopter2::gate(float force) {
  // "Not zero" is an exact test: a released stick reads exactly 0.
  if (Config::Step == Config::stepInGameButNotReady && force != 0.0f) {
    Config::Step = Config::stepInGame;
    return false;
  }
  return Config::Step == Config::stepInGame;
}

void PlayerMoveCopter2::Altitude(float force) {
  if (!gate(force)) return;
  forceAltitude = force;
  tmpForce = shaped(THRUST_CURVE, force);
  if (HelicopterController* h = model()) h->forceAltitude = tmpForce;
}

void PlayerMoveCopter2::Strafe(float force) {
  if (!gate(force)) return;
  // Climbing or descending hard takes the whole stick: no sideways drift with it.
  if (std::fabs(forceAltitude) > 0.5f) force = 0.0f;
  tmpForce = shaped(STRAFE_CURVE, force);
  if (HelicopterController* h = model()) h->forceStrafe = tmpForce;
}

void PlayerMoveCopter2::Forward(float force) {
  if (!gate(force)) return;
  tmpForce = shaped(Config::PadMode == 2 ? GYRO_CURVE : FORWARD_CURVE, force);
  if (HelicopterController* h = model()) h->forceForward = tmpForce;
}

void PlayerMoveCopter2::Turn(float force) {
  if (!gate(force)) return;
  tmpForce = shaped(Config::PadMode == 2 ? GYRO_CURVE : TURN_CURVE, force);
  if (HelicopterController* h = model()) h->forceRight = tmpForce;
}

void PlayerMoveCopter2::SecondBT() {
  switch (Config::currentMISSION.Type) {
    case Config::typeRescueHeli: callOn(myRescueHeli.get(), "SecondBT"); break;
    case Config::typeCanadair: callOn(myCanadairMain.get(), "SecondBT"); break;
    case Config::typeWreck: callOn(myWreckMain.get(), "SecondBT"); break;
    case Config::typeDockerBoat: callOn(myDockerBoat.get(), "SecondBT"); break;
    case Config::typeDemolitionCount: callOn(myDemolitionMain.get(), "SecondBT"); break;
    case Config::typeNoEscapeRocket:
      if (myEscapeRocket) callOn(referenceField(*myEscapeRocket, "myRockets"), "Launch");
      break;
    case Config::typeNoEscapeMagnet:
      if (myEscapeMagnet) callOn(referenceField(*myEscapeMagnet, "myRockets"), "DettachObj");
      break;
    default: break;
  }
}

void PlayerMoveCopter2::ShowMap(bool b) {
  if (!myMap) myMap = world().find("MapButton");
  callOperation(myMap.get(), controlsLive() && b ? "wholemapShow" : "wholemapHide");
}

CameraMove* PlayerMoveCopter2::camera() {
  if (!myCameraMove)
    if (qm::GameObject* cam = world().find("Main Camera")) myCameraMove = cam->getComponent<CameraMove>();
  return myCameraMove.get();
}

void PlayerMoveCopter2::ResetView(bool b) {
  if (!controlsLive()) return;
  if (CameraMove* cam = camera()) cam->isRetourAngleNormal = b;
}

void PlayerMoveCopter2::RotateView(float x, float y) {
  if (!controlsLive()) return;
  if (CameraMove* cam = camera()) cam->setRotate({x, y, 0.0f});
}

void PlayerMoveCopter2::Reset() {
  if (HelicopterController* h = model()) h->SetForceReset();
}

void PlayerMoveCopter2::Repair() {
  if (HelicopterController* h = model()) h->RepairRespawnHeli();
}
