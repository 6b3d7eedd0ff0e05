/*
 * Resets, copies and puts back the scene-wide look, which lives in static members shared by the
 * whole program, so a restore also undoes changes other code made since the snapshot.
 */
#include "engine/render/RenderSettings.h"

namespace qm {

void RenderSettings::reset() {
  // These repeat the initialisers in the header; change both together.
  fog = false;
  fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
  fogMode = FogMode::ExponentialSquared;
  fogDensity = 0.01f;
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
  ambientLight = {0.21f, 0.23f, 0.26f, 1.0f};
  skyZenithColor = {0.28f, 0.46f, 0.78f, 1.0f};
  skyHorizonColor = {0.72f, 0.82f, 0.92f, 1.0f};
  skyGroundColor = {0.36f, 0.37f, 0.36f, 1.0f};
  sunSize = 0.04f;
  sun = true;
}

RenderSettings::Snapshot RenderSettings::snapshot() {
  // Values are matched to Snapshot's members by position: two floats swapped here would still
  // compile.
  return {fog,          fogColor,       fogMode,         fogDensity,     fogStartDistance, fogEndDistance,
          ambientLight, skyZenithColor, skyHorizonColor, skyGroundColor, sunSize,          sun};
}

void RenderSettings::restore(const Snapshot& s) {
  fog = s.fog;
  fogColor = s.fogColor;
  fogMode = s.fogMode;
  fogDensity = s.fogDensity;
  fogStartDistance = s.fogStartDistance;
  fogEndDistance = s.fogEndDistance;
  ambientLight = s.ambientLight;
  skyZenithColor = s.skyZenithColor;
  skyHorizonColor = s.skyHorizonColor;
  skyGroundColor = s.skyGroundColor;
  sunSize = s.sunSize;
  sun = s.sun;
}

}  // namespace qm
