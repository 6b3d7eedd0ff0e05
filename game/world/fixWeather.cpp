/*
 * Writes a map's weather into the global render settings, the lights and the cameras found by
 * name. It runs twice, at awake and at start, and sets fixed values instead of scaling them, so
 * the second run does not add to the first. Map 1 also keeps the camera it finds, which ruinCam
 * later needs.
 */
#include "game/world/fixWeather.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/flight/CameraMove.h"

QM_COMPONENT(fixWeather, qm::Behaviour) {
  type.field("fogColor", &fixWeather::fogColor);
  type.field("ambientColor", &fixWeather::ambientColor);
  type.field("fogDensity", &fixWeather::fogDensity);
  type.field("mapN", &fixWeather::mapN);
  type.field("mainCamera", &fixWeather::mainCamera);
  type.op("fix", &fixWeather::fix);
  type.op("ruinCam", &fixWeather::ruinCam);
  type.staticField("changeFog", &fixWeather::changeFog);
}

// The fog switch is also published as a record of its own, which the camera's fog objects still read by name.
void fixWeather::fix() {
  // Looked up afresh on each run, replacing any camera set in the scene data.
  if (mapN == 1) mainCamera = qm::find("Main Camera");
  changeFog = true;
  if (qm::GameObject* spot = qm::find("Spotlight")) qm::destroy(spot);
  qm::RenderSettings::fogColor = fogColor;
  qm::RenderSettings::fogDensity = fogDensity;
  qm::RenderSettings::ambientLight = ambientColor;
  if (mapN == 2)
    if (qm::GameObject* sun = qm::find("Directional light"))
      if (auto* light = sun->getComponent<qm::Light>()) light->intensity = kMap2LightIntensity;
  if (mapN == 1 && mainCamera)
    if (auto* cam = mainCamera->getComponent<qm::Camera>()) cam->setClear(qm::CameraClearFlags::Skybox);
  // Searched by name again because mainCamera is looked up only on map 1, while this applies to
  // every map.
  if (qm::GameObject* main = qm::find("Main Camera"))
    if (auto* move = main->getComponent<CameraMove>()) move->isTarget2 = false;
  // The marker is a one-time request: destroying it keeps later runs from moving the player again.
  if (qm::GameObject* marker = qm::find("FixLevel11(Clone)")) {
    if (qm::GameObject* player = qm::find("Player")) player->transform().setPosition({-2000.0f, -100.0f, 2000.0f});
    qm::destroy(marker);
  }
}

void fixWeather::ruinCam() {
  if (mapN == 1 && mainCamera)
    if (auto* cam = mainCamera->getComponent<qm::Camera>()) cam->setClear(qm::CameraClearFlags::DepthOnly);
}
