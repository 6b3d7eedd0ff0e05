#pragma once
// The robber chase's controller (on "Mission"). A robber's car flees along the roads with a police car behind it;
// the player must stay within `minDistance` of it (measured from the camera to the "Beacon" the car carries) until
// the capture gauge is full. The gauge fills by `speedAdd` points a second while in range and drains twice as fast
// while out of it (CaptureGauge); the siren grows louder as the player closes in. At 100 the car stops and the
// mission is won by itself, rated by the capture time (CaptureFinish). No intro shot, no star pickups, no pad.
//
// The HUD: a marker over the car while it is on screen (`targetUI`, kept there by `capture`), the distance label
// while out of range and the capturing label while in it; the chase camera frames the car while capturing.
//
// Units: m, s, gauge points (0..100).
// Engine calls: awake (creation: partners, the gauge reset, the camera's second target, the marker), start (first
// active: the objective and the instruction), update (each frame: the chase, CaptureChase's step rules).

#include <string>

#include "engine/core/Object.h"
#include "game/missions/types/CaptureChase.h"

class CarAIControlLighto;

namespace qm {
class AudioSource;
class UIText;
}  // namespace qm

class ChaseMission : public CaptureChase {
 public:
  static constexpr float kSirenCaught = 0.05f;  ///< the siren's volume once the robber is caught

  /// Class-wide: the capture progress (0..100) and whether it is rising; reset when a controller is created.
  static inline float chasingProgress = 0.0f;
  static inline bool isCHASING = false;

  ChaseMission() : CaptureChase(chasingProgress, isCHASING) {}

  // --- scene data (with CaptureChase's) ---
  qm::Ref<CarAIControlLighto> aicar;  ///< the robber's driver
  qm::Ref<qm::AudioSource> siren;     ///< the police siren (looping)
  float sirenDist = 150.0f;           ///< m within which the siren is heard
  float minDistance = 45.0f;          ///< m, the capture range (camera to beacon)
  qm::Ref<qm::UIText> distanceText;   ///< the distance label

  /// The siren's volume for a distance (m) to the car: 0.5 at the car, falling to 0 at `sirenDist` and beyond.
  static float sirenVolume(float distance, float sirenDist);
  /// The distance label: whole metres and " M" ("57 M").
  static std::string distanceLabel(float distance);

 protected:
  void awake() override;
  void start() override;
  void chaseStep(float dt) override;
  void onChaseOver() override;
};
