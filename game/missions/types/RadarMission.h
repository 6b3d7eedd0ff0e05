#pragma once
// The radar search's controller (on "Mission"). A robber's car drives off somewhere on the map; the player has no
// arrow to it, only the radar screen (the scene object `Radar`: a RadarController with a playerRadar beeping
// faster as the car comes closer, and its RadarScreen in the HUD). Once the camera is within minDistance of the
// car's "Beacon", the capture gauge fills by speedAdd points a second (CaptureGauge); out of range it drains twice
// as fast. At 100 the car stops and the mission is won at once, rated by the capture time in whole seconds against
// the record's star3 and star2; a capture time of 0 loses ("robber are escaped...").
//
// While the gauge rises the chase camera frames the car (CameraMove::setTarget2) and the marker targetUI is shown
// over it whenever it is on screen, with the capturing label and its gauge bar. No siren, no distance label. Texts
// are fixed English.
//
// Counters: Config::currentScore (the capture time, s), Config::winScore (the running time, one decimal; the whole
// seconds once won). Class-wide: chasingProgress (0..100) and isCHASING, reset when a controller is created.
// Engine calls: awake (creation: partners, the camera, the beacon), start (first active: the objective), update
// (each frame: the chase), onDestroy (the mission cleared: the camera frames the helicopter alone again).

#include "engine/core/Object.h"
#include "game/missions/types/CaptureChase.h"

class CarAIControlLighto;

class RadarMission : public CaptureChase {
 public:
  static inline float chasingProgress = 0.0f;  ///< the capture gauge, 0..100
  static inline bool isCHASING = false;        ///< the gauge is rising

  RadarMission() : CaptureChase(chasingProgress, isCHASING) {}

  // --- scene data (with CaptureChase's: its bodyFix is the car's body) ---
  float minDistance = 20.0f;          ///< m, camera to beacon, within which the gauge fills
  qm::Ref<CarAIControlLighto> aicar;  ///< the robber's car
  qm::Ref<qm::GameObject> Radar;      ///< the radar display

 protected:
  void awake() override;
  void start() override;
  /// Not CaptureChase's step rules: the chase runs until the capture or the lost screen (which takes the radar
  /// away).
  void update() override;
  void chaseStep(float dt) override;
  void onDestroy() override;
};
