#include "game/world/RealSky.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/VelkorUtils.h"

QM_COMPONENT(RealSky, qm::Behaviour) {
  type.field("skySpeed", &RealSky::skySpeed);
  type.field("syncSky", &RealSky::syncSky);
  type.field("cameras", &RealSky::cameras);
  type.field("skyBoxLayer", &RealSky::skyBoxLayer);
  type.field("skyCamera", &RealSky::skyCamera);
}

void RealSky::awake() {
  if (skySpeed > 0.0f) {
    if (syncSky)
      startCoroutine(rotateSky());
    else
      VelkorUtils::Log("The RealSky sky rotation has been disabled because you have syncSky disabled!");
  }
  if (cameras.empty()) VelkorUtils::Log("No cameras are attached to RealSky! Disabling RealSky..");
  if (skyBoxLayer < 0 || skyBoxLayer > 31) {
    qm::log::error("RealSky on '" + gameObject().name() + "': skyBoxLayer " + std::to_string(skyBoxLayer) +
                   " is not a layer (0..31); no sky camera");
    return;
  }
  gameObject().setLayer(skyBoxLayer);

  qm::GameObject& camObject = world().createObject("SkyboxCamera");
  auto& cam = camObject.addComponent<qm::Camera>();
  cam.depth = kSkyCameraDepth;
  cam.setClear(qm::CameraClearFlags::SolidColor);
  cam.cullingMask = 1 << skyBoxLayer;
  camObject.transform().setPosition(transform().position());
  camObject.transform().setParent(&transform(), true);
  skyCamera = &camObject;

  for (const qm::Ref<qm::Camera>& c : cameras)
    if (c) c->setClear(qm::CameraClearFlags::DepthOnly);
}

// After update and the routines: the world cameras have been placed and the dome has turned for this frame. The
// rotation taken is the one each camera is drawn with (between its physics-step poses when it is smoothed), so the
// sky never lags the world by part of a step.
void RealSky::lateUpdate() {
  if (!skyCamera) return;
  for (const qm::Ref<qm::Camera>& c : cameras) {
    if (!c || !c->isActiveAndEnabled()) continue;
    qm::Vec3 position;
    qm::Quat rotation;
    c->renderPose(position, rotation);
    skyCamera->transform().setRotation(rotation);
  }
}

qm::Coroutine RealSky::rotateSky() {
  for (;;) {
    transform().rotate(qm::Vec3::up(), qm::time().deltaTime * skySpeed, qm::Space::World);
    co_await qm::nextFrame();
  }
}
