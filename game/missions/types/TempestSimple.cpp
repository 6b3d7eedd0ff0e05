#include "game/missions/types/TempestSimple.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/VelkorUtils.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/types/RescueHeli.h"

QM_COMPONENT(TempestSimple, qm::Behaviour) {
  type.field("rollforce", &TempestSimple::rollforce);
  type.field("isForceForce", &TempestSimple::isForceForce);
  type.field("isForceForceUP", &TempestSimple::isForceForceUP);
  type.field("isForceRoll", &TempestSimple::isForceRoll);
  type.field("gustSide", &TempestSimple::gustSide);
  type.field("gustUp", &TempestSimple::gustUp);
  type.field("myMission", &TempestSimple::myMission);
  type.field("findMission", &TempestSimple::findMission);
  type.op("ForceForce", &TempestSimple::ForceForce);
  type.op("StopForce", &TempestSimple::StopForce);
}

namespace {
qm::Light* sunLight() {
  qm::GameObject* sun = qm::find("Directional light");
  return sun ? sun->getComponent<qm::Light>() : nullptr;
}
}  // namespace

void TempestSimple::awake() {
  if (qm::GameObject* box = world().find("SkyBox")) {
    if (qm::Transform* t = box->transform().find("SkyNorm")) skyNorm = &t->gameObject();
    if (qm::Transform* t = box->transform().find("SkyRain")) skyRain = &t->gameObject();
  }
  if (skyNorm) skyNorm->setActive(false);
  if (skyRain) skyRain->setActive(true);
  myHeli = world().findComponent<HelicopterController>("Player");
  fogColor_ = qm::RenderSettings::fogColor;
  ambient_ = qm::RenderSettings::ambientLight;
  if (qm::Light* sun = sunLight()) {
    sunColor_ = sun->color;
    hadSun_ = true;
  }
  invoke("ForceForce", 3.5f);
}

void TempestSimple::ForceForce() {
  isForceForceUP = VelkorUtils::nbRandomSens();
  const int a = VelkorUtils::nbRandomSens();
  isForceForce = a;
  isForceRoll = rollforce * static_cast<float>(a);
  invoke("StopForce", static_cast<float>(VelkorUtils::nbRandom(2)) + 2.5f);
}

void TempestSimple::StopForce() {
  isForceForceUP = isForceForce = 0;
  isForceRoll = 0.0f;
  invoke("ForceForce", static_cast<float>(VelkorUtils::nbRandom(2)) + 1.0f);
}

bool TempestSimple::gustsHeld() const {
  return findMission || (myMission && myMission->Step == RescueHeli::stepManClimbLadder);
}

void TempestSimple::fixedUpdate() {
  if (gustsHeld() || !myHeli || myHeli->IsOnGround) return;
  if (isForceForce != 0)
    if (qm::Body* body = myHeli->HelicopterRigid.get())
      body->addRelativeForce(
          qm::Vec3(static_cast<float>(isForceForce) * gustSide, static_cast<float>(isForceForceUP) * gustUp, 0.0f));
  float& roll = myHeli->tempestRight;
  roll = roll < isForceRoll ? std::min(roll + 0.02f, isForceRoll) : std::max(roll - 0.02f, isForceRoll);
}

void TempestSimple::onDestroy() {
  if (skyRain) skyRain->setActive(skyNorm.get() == nullptr);
  if (skyNorm) skyNorm->setActive(true);
  if (myHeli) myHeli->tempestRight = 0.0f;
  qm::RenderSettings::fogColor = fogColor_;
  qm::RenderSettings::ambientLight = ambient_;
  if (hadSun_)
    if (qm::Light* sun = sunLight()) sun->color = sunColor_;
}
