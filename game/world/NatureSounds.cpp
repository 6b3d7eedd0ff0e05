/*
 * Switches an ambient sound between idle and active, with work holding the state across frames.
 * Each update deals with a pause first, then makes sure there is a helicopter, then checks for a
 * landing, and last sets the volume from the distance.
 */
#include "game/world/NatureSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/flight/HelicopterController.h"

QM_COMPONENT(NatureSounds, qm::Behaviour) {
  type.field("audi", &NatureSounds::audi);
  type.field("pointStop", &NatureSounds::pointStop);
  type.field("distancePoint", &NatureSounds::distancePoint);
  type.field("maxDist", &NatureSounds::maxDist);
  type.field("Player", &NatureSounds::Player);
  type.field("helicontrol", &NatureSounds::helicontrol);
  type.field("work", &NatureSounds::work);
}

void NatureSounds::awake() {
  if (!audi) audi = gameObject().getComponent<qm::AudioSource>();
  if (!pointStop) pointStop = &gameObject();
}

void NatureSounds::start() { findPlayer(); }

void NatureSounds::findPlayer() {
  Player = qm::find("Player");
  helicontrol = Player ? Player->getComponent<HelicopterController>() : nullptr;
}

void NatureSounds::update() {
  if (!audi) return;
  // The negated test also counts a NaN time scale as paused.
  if (!(qm::time().timeScale > 0.0f)) {
    audi->volume = 0.0f;
    return;
  }
  // The helicopter is placed by start-up after its model has loaded, and a new one replaces it after a garage
  // visit: look again while there is none.
  if (!helicontrol) findPlayer();
  if (!helicontrol || !pointStop) return;
  const qm::Vec3 heli = helicontrol->transform().position();
  if (!work) {
    if (helicontrol->GroundDistance >= kLandedHeight) return;
    pointStop->transform().setPosition(heli);
    audi->play();
    // Carries on below in the same frame with distance 0, so the sound starts at full volume if
    // maxDist is above 0.
    work = true;
  }
  distancePoint = qm::Vec3::distance(heli, pointStop->transform().position());
  if (distancePoint < maxDist) {
    // Here maxDist is greater than a distance of at least 0, so the division is never by zero.
    // With maxDist 200, a distance of 50 gives volume 0.75.
    audi->volume = 1.0f - distancePoint / maxDist;
    if (!audi->isPlaying()) audi->play();
  } else {
    audi->volume = 0.0f;
    if (audi->isPlaying()) audi->stop();
    // Re-arms the landing test: from the next frame on, a helicopter below kLandedHeight sets a
    // new point.
    work = false;
  }
}
