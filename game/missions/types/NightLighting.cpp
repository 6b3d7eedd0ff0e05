/*
 * Swaps the sun's intensity and the global render settings for night values, and later puts the
 * old ones back. saved_ ties the two calls together: the first apply takes the snapshot, restore
 * uses it up, and an apply after that takes a fresh one.
 */
#include "game/missions/types/NightLighting.h"

#include "engine/render/Light.h"

void NightLighting::apply(qm::Light* sun, const Look& look, bool nightVision) {
  using qm::RenderSettings;
  // Runs before any write below; a repeated apply would otherwise store the night values as the
  // ones to give back.
  if (!saved_) {
    saved_ = true;
    sun_ = sun;
    intensity_ = sun ? sun->intensity : 1.0f;
    look_ = RenderSettings::snapshot();
  }
  if (sun) sun->intensity = kMoonIntensity;
  // The snapshot and the dimmed sun are already in place here, so restore still has work to do
  // after a night vision start.
  if (nightVision) return;
  RenderSettings::fog = true;
  RenderSettings::fogMode = qm::FogMode::ExponentialSquared;
  RenderSettings::fogColor = look.fogColor;
  RenderSettings::fogDensity = look.fogDensity;
  RenderSettings::ambientLight = look.ambientColor;
  // A day sky over a night landscape gives it away: the sky takes the fog's colour, a little darker overhead.
  RenderSettings::skyHorizonColor = look.fogColor;
  RenderSettings::skyGroundColor = look.fogColor;
  RenderSettings::skyZenithColor =
      qm::Color(look.fogColor.r * 0.5f, look.fogColor.g * 0.5f, look.fogColor.b * 0.5f, 1.0f);
  RenderSettings::sun = false;
}

void NightLighting::restore() {
  using qm::RenderSettings;
  if (!saved_) return;
  saved_ = false;
  if (sun_) sun_->intensity = intensity_;
  RenderSettings::restore(look_);
}
