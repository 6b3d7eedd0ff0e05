/*
 * Runs a speed camera's flash as a ramp that climbs and falls. activeFlash resets the progress and
 * the direction, and update moves timeFlash along, writes the flare's brightness and then tests
 * whether the player's car sets off the next flash.
 */
#include "game/missions/types/RadarFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/LensFlare.h"
#include "game/core/Config.h"
#include "game/vehicles/CarPhysics.h"

QM_COMPONENT(RadarFlash, qm::Behaviour) {
  type.field("white", &RadarFlash::white);
  type.field("maxBright", &RadarFlash::maxBright);
  type.field("enableFlash", &RadarFlash::enableFlash);
  type.field("timeFlash", &RadarFlash::timeFlash);
  type.field("sensFlash", &RadarFlash::sensFlash);
  type.field("lastTimeFlash", &RadarFlash::lastTimeFlash);
  type.field("myCar", &RadarFlash::myCar);
  type.field("myPlayer", &RadarFlash::myPlayer);
  type.op("activeFlash", &RadarFlash::activeFlash);
}

float RadarFlash::brightness(float t, float maxBright) { return std::clamp(t, 0.0f, 1.0f) * maxBright; }

void RadarFlash::start() {
  // A time far in the past lets the first car through fire at once instead of waiting out kRepeat.
  lastTimeFlash = -1000.0f;
  if (white) white->brightness = 0.0f;
  if (!myPlayer) myPlayer = world().find("Player");
  if (myPlayer && !myCar) myCar = myPlayer->getComponent<CarPhysics>();
}

void RadarFlash::update() {
  // The frame that takes timeFlash below 0 still writes the brightness, which clamps to 0, so the
  // flare ends dark.
  if (enableFlash) {
    timeFlash += qm::time().deltaTime * kRate * sensFlash;
    if (timeFlash > kPeak) sensFlash = -1.0f;
    if (timeFlash < 0.0f) enableFlash = false;
    if (white) white->brightness = brightness(timeFlash, maxBright);
  }
  if (!myCar || Config::refreshObjectQuality) return;
  const float now = static_cast<float>(qm::time().time);
  // activeFlash stamps lastTimeFlash whoever calls it, so a flash fired by the mission also holds
  // back the automatic ones.
  if (now - lastTimeFlash < kRepeat || !(myCar->Speed > kTriggerSpeed)) return;
  const qm::Vec3 a = transform().position(), b = myCar->transform().position();
  // Height is ignored. Offsets of 50 and 29 m sum to 79 and fire; 50 and 30 do not.
  if (std::abs(a.x - b.x) + std::abs(a.z - b.z) < kTriggerReach) activeFlash();
}

void RadarFlash::activeFlash() {
  lastTimeFlash = static_cast<float>(qm::time().time);
  enableFlash = true;
  timeFlash = 0.0f;
  sensFlash = 1.0f;
  if (qm::AudioSource* click = gameObject().getComponent<qm::AudioSource>()) click->play();
}
