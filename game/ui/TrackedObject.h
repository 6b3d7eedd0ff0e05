#pragma once
// The radar marker of a world object: while the object exists, every radar of the scene shows it as a blip of the
// marker's shape and colour. The marker queues itself for the radars when first active and for removal when it is
// destroyed (RadarController::RegisterTrackedObject / UnregisterTrackedObject); the radar applies the queues at the
// end of its next frame update.
//
// Engine calls: start (first active: queued for tracking), onDestroy (queued for removal).

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

class TrackedObject : public qm::Behaviour {
 public:
  int BlipType = 0;                     ///< BlipTypes: the symbol's shape
  float BlipSize = 1.0f;                ///< uniform scale of the symbol once revealed
  bool OverrideBlipColor = false;       ///< use OverrideColor instead of the radar's default colour
  qm::Color OverrideColor{0, 1, 0, 1};  ///< the marker's own colour

  /// Queues the marker for tracking (again: a marker tracked twice keeps one blip).
  void TrackObject();
  /// Queues the marker for removal from the radars.
  void DoNotTrackObject();

 protected:
  void start() override;
  void onDestroy() override;
};
