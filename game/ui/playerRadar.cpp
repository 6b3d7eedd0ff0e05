/*
 * Measures the distance from the camera to one target and drives the neighbouring radar's refresh
 * period with it. The clamped distance also decides whether sfxRadar makes a sound, so update and
 * sfxRadar share dist.
 */
#include "game/ui/playerRadar.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Vec3.h"
#include "game/ui/RadarController.h"

QM_COMPONENT(playerRadar, qm::Behaviour) {
  type.field("copter", &playerRadar::copter);
  type.field("car", &playerRadar::car);
  type.field("dist", &playerRadar::dist);
  type.field("maxdist", &playerRadar::maxdist);
  type.field("radar", &playerRadar::radar);
  type.field("minblip", &playerRadar::minblip);
  type.field("maxblip", &playerRadar::maxblip);
  type.field("blip", &playerRadar::blip);
  type.field("blipsound", &playerRadar::blipsound);
  type.field("sfx", &playerRadar::sfx);
  type.op("sfxRadar", &playerRadar::sfxRadar);
}

float playerRadar::period(float distance, float range, float minblip, float maxblip) {
  // Avoids dividing by a zero range.
  if (range <= 0.0f) return maxblip;
  const float d = std::min(distance, range);
  // With a range of 200 m and periods of 0.2 to 2 s, 50 m gives 0.5 s, while 10 m would give 0.1 s
  // and is raised to 0.2 s.
  return std::max(minblip, d / range * maxblip);
}

void playerRadar::start() {
  copter = world().find("Main Camera");
  radar = gameObject().getComponent<RadarController>();
  if (radar) maxdist = radar->RadarRange;
  if (!sfx) sfx = gameObject().getComponent<qm::AudioSource>();
  if (sfx) sfx->volume = kBeepVolume;
  // Counts as out of range, hence silent, until update has measured a distance.
  dist = maxdist;
}

void playerRadar::update() {
  if (!copter || !car) return;
  const float d = qm::Vec3::distance(copter->transform().position(), car->transform().position());
  dist = std::min(d, maxdist);
  blip = period(dist, maxdist, minblip, maxblip);
  if (radar) radar->RadarSpeed = blip;
}

void playerRadar::sfxRadar() {
  // The comparison is strict because dist is capped at maxdist, so equality means at or beyond
  // range.
  if (dist < maxdist && sfx && !blipsound.empty()) sfx->playOneShot(blipsound);
}
