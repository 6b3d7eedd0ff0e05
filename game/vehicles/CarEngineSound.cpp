/*
 * Maps the car's revolutions linearly onto the playback rate of the audio source on its own
 * object, each frame; at the default pitches, revs of 0.5 give 1.3.
 */
#include "game/vehicles/CarEngineSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Scalar.h"
#include "game/vehicles/CarControllerLighto.h"

QM_COMPONENT(CarEngineSound, qm::Behaviour) {
  type.field("lowPitch", &CarEngineSound::lowPitch);
  type.field("highPitch", &CarEngineSound::highPitch);
  type.field("car", &CarEngineSound::car);
}

float CarEngineSound::pitchFor(float revsFactor) const { return qm::math::lerp(lowPitch, highPitch, revsFactor); }

void CarEngineSound::awake() {
  if (!car) car = gameObject().getComponentInParent<CarControllerLighto>();
}

void CarEngineSound::update() {
  if (!car) return;
  // The source is looked up each frame, so an object without one is simply skipped.
  if (auto* source = gameObject().getComponent<qm::AudioSource>()) source->pitch = pitchFor(car->RevsFactor());
}
