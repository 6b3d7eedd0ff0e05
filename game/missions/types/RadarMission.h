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
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

class CameraMove;
class CarAIControlLighto;
class captureTargeto;
namespace qm {
class AudioSource;
class Camera;
class MeshRenderer;
class UIImage;
}  // namespace qm

class RadarMission : public MissionController {
 public:
  // --- partners ---
  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;          ///< on "Main Camera": keeps the failure reason
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"
  qm::Ref<qm::GameObject> playerCamera;       ///< "Main Camera"
  qm::Ref<CameraMove> camMove;                ///< its CameraMove
  qm::Ref<qm::GameObject> beacon;             ///< "Beacon", on the robber's car

  // --- scene data ---
  qm::Ref<qm::AudioSource> audioOk;       ///< plays 1 s after the capture
  float minDistance = 20.0f;              ///< m, camera to beacon, within which the gauge fills
  float speedAdd = 10.0f;                 ///< gauge points a second
  qm::Ref<CarAIControlLighto> aicar;      ///< the robber's car
  qm::Ref<qm::GameObject> targetUI;       ///< the marker over the car
  qm::Ref<captureTargeto> capture;        ///< keeps the marker over its object
  qm::Ref<qm::MeshRenderer> bodyFix;      ///< the car's body: on screen or not
  qm::Ref<qm::GameObject> Radar;          ///< the radar display
  qm::Ref<qm::GameObject> capturingText;  ///< the capturing label, shown while the gauge rises (optional)
  qm::Ref<qm::UIImage> gauge;             ///< the gauge\'s bar, filled by the progress (optional)

  // --- state ---
  float mytime = 0.0f;                         ///< s of chase
  float distance = 0.0f;                       ///< m, camera to beacon
  bool isHide = false;                         ///< the car's body was drawn on screen in the last frame
  bool isFinnished = false;                    ///< captured (or lost)
  static inline float chasingProgress = 0.0f;  ///< the capture gauge, 0..100
  static inline bool isCHASING = false;        ///< the gauge is rising

  /// Rates the capture and ends the mission.
  void missionFin();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void setShown(const qm::Ref<qm::GameObject>& o, bool shown);
};
