/*
 * Swaps the scene to a stormy sky, shakes the helicopter with gusts and puts everything back
 * afterwards. beginStorm saves the sky colours, camera clearing, fog, ambient and sun that
 * endStorm restores, so it has to run before the storm changes any of them. In between, startGust
 * and stopGust choose the force directions and the roll target, and pushHelicopter applies them.
 */
#include "game/missions/types/StormGusts.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/core/VelkorUtils.h"
#include "game/flight/HelicopterController.h"

namespace {
qm::Light* stormSunLight() {
  qm::GameObject* sun = qm::find("Directional light");
  return sun ? sun->getComponent<qm::Light>() : nullptr;
}
}  // namespace

void StormGusts::beginStorm(qm::World& world) {
  if (qm::GameObject* box = world.find("SkyBox")) {
    if (qm::Transform* t = box->transform().find("SkyNorm")) skyNorm = &t->gameObject();
    if (qm::Transform* t = box->transform().find("SkyRain")) skyRain = &t->gameObject();
  }
  if (skyNorm) skyNorm->setActive(false);
  if (skyRain) {
    skyRain->setActive(true);
    // A lighting preset of the mission may tint the rainy sky's layers: their own colours come back with the sun.
    for (qm::Transform* layer : skyRain->transform().children())
      if (auto* r = layer->gameObject().getComponent<qm::MeshRenderer>()) {
        // The two lists grow together: endStorm pairs layer and colour by index.
        rainLayers_.push_back(r);
        rainColors_.push_back(r->material().color);
      }
    // With no normal sky to switch back to, the camera's clearing is changed too, and the old
    // flags are kept for endStorm.
    if (!skyNorm)
      if (auto* cam = world.findOptionalComponent<qm::Camera>("Main Camera")) {
        camera_ = cam;
        cameraClear_ = cam->clearFlags;
        cam->setClear(qm::CameraClearFlags::DepthOnly);
      }
  }
  myHeli = world.findComponent<HelicopterController>("Player");
  fogColor_ = qm::RenderSettings::fogColor;
  ambient_ = qm::RenderSettings::ambientLight;
  if (qm::Light* sun = stormSunLight()) {
    sunColor_ = sun->color;
    hadSun_ = true;
  }
}

float StormGusts::startGust() {
  isForceForceUP = VelkorUtils::nbRandomSens();
  const int a = VelkorUtils::nbRandomSens();
  isForceForce = a;
  isForceRoll = rollforce * static_cast<float>(a);
  return static_cast<float>(VelkorUtils::nbRandom(2)) + 2.5f;
}

// Only the targets drop to zero here; the roll itself eases back in pushHelicopter.
float StormGusts::stopGust() {
  isForceForceUP = isForceForce = 0;
  isForceRoll = 0.0f;
  return static_cast<float>(VelkorUtils::nbRandom(2)) + calmBase_;
}

void StormGusts::pushHelicopter() {
  if (!myHeli || myHeli->IsOnGround) return;
  // A zero side force means calm and skips the vertical push as well.
  if (isForceForce != 0)
    if (qm::Body* body = myHeli->HelicopterRigid.get())
      body->addRelativeForce(
          qm::Vec3(static_cast<float>(isForceForce) * gustSide, static_cast<float>(isForceForceUP) * gustUp, 0.0f));
  float& roll = myHeli->tempestRight;
  // Moves one step towards the target without passing it: with a step of 0.1, a roll of 0.45 and a
  // target of 0.5, min gives 0.5 and not 0.55.
  roll = roll < isForceRoll ? std::min(roll + kRollStep, isForceRoll) : std::max(roll - kRollStep, isForceRoll);
}

void StormGusts::endStorm() {
  // The rainy sky stays on when there is no normal one, or no sky would be left.
  if (skyRain) skyRain->setActive(skyNorm.get() == nullptr);
  if (skyNorm) skyNorm->setActive(true);
  if (camera_) camera_->clearFlags = cameraClear_;
  for (std::size_t i = 0; i < rainLayers_.size(); ++i)
    if (rainLayers_[i]) rainLayers_[i]->material().color = rainColors_[i];
  if (myHeli) myHeli->tempestRight = 0.0f;
  qm::RenderSettings::fogColor = fogColor_;
  qm::RenderSettings::ambientLight = ambient_;
  // The colour is written back only if beginStorm found a sun to read it from.
  if (hadSun_)
    if (qm::Light* sun = stormSunLight()) sun->color = sunColor_;
}
