#pragma once
// A car's engine sound, beside its looping audio source on a child of the car: the pitch follows the controller's
// RevsFactor (low at idle and at the bottom of each gear, high near each shift), so the gears can be heard.
//
// Engine calls: awake (creation: the car controller on the parent, the source), update (each frame: the pitch).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class CarControllerLighto;

class CarEngineSound : public qm::Behaviour {
 public:
  float lowPitch = 0.7f;             ///< playback rate at RevsFactor 0
  float highPitch = 1.9f;            ///< playback rate at RevsFactor 1
  qm::Ref<CarControllerLighto> car;  ///< on this object or a parent, found at creation when not given

  /// The pitch for `revsFactor` 0..1.
  float pitchFor(float revsFactor) const;

 protected:
  void awake() override;
  void update() override;
};
