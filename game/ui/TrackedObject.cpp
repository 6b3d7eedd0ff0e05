/*
 * Ties a world object's radar blip to its lifetime through the static queues of RadarController,
 * so the marker needs no reference to a radar.
 */
#include "game/ui/TrackedObject.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/RadarController.h"

QM_COMPONENT(TrackedObject, qm::Behaviour) {
  type.field("BlipType", &TrackedObject::BlipType);
  type.field("BlipSize", &TrackedObject::BlipSize);
  type.field("OverrideBlipColor", &TrackedObject::OverrideBlipColor);
  type.field("OverrideColor", &TrackedObject::OverrideColor);
  type.op("TrackObject", &TrackedObject::TrackObject);
  type.op("DoNotTrackObject", &TrackedObject::DoNotTrackObject);
}

void TrackedObject::start() { TrackObject(); }

void TrackedObject::onDestroy() { DoNotTrackObject(); }

void TrackedObject::TrackObject() { RadarController::RegisterTrackedObject(*this); }

// Also callable while the object lives; its destruction then queues the removal a second time.
void TrackedObject::DoNotTrackObject() { RadarController::UnregisterTrackedObject(*this); }
