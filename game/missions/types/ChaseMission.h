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
// active: the objective and the instruction), update (each frame: the chase).

#include <string>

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
class MeshRenderer;
class UIImage;
class UIText;
}  // namespace qm

class ChaseMission : public MissionController {
 public:
  static constexpr float kSirenCaught = 0.05f;  ///< the siren's volume once the robber is caught
  static constexpr float kOkDelay = 1.0f;       ///< s from the capture to audioOk

  /// Class-wide: the capture progress (0..100) and whether it is rising; reset when a controller is created.
  static inline float chasingProgress = 0.0f;
  static inline bool isCHASING = false;

  // --- partners ---
  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;          ///< on "Main Camera": the failure reason
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"
  qm::Ref<qm::GameObject> playerCamera;       ///< "Main Camera"
  qm::Ref<CameraMove> camMove;                ///< its CameraMove
  qm::Ref<qm::GameObject> beacon;             ///< "Beacon", on the robber's car

  // --- scene data ---
  qm::Ref<CarAIControlLighto> aicar;      ///< the robber's driver
  qm::Ref<qm::AudioSource> siren;         ///< the police siren (looping)
  float sirenDist = 150.0f;               ///< m within which the siren is heard
  qm::Ref<qm::AudioSource> audioOk;       ///< plays 1 s after the capture
  float minDistance = 45.0f;              ///< m, the capture range (camera to beacon)
  float speedAdd = 10.0f;                 ///< gauge points a second in range
  qm::Ref<qm::GameObject> targetUI;       ///< the marker over the car
  qm::Ref<qm::UIText> distanceText;       ///< the distance label
  qm::Ref<qm::GameObject> capturingText;  ///< the capturing label
  qm::Ref<qm::UIImage> gauge;             ///< the capture gauge's bar under the capturing label (optional)
  qm::Ref<captureTargeto> capture;        ///< keeps the marker over the beacon
  qm::Ref<qm::MeshRenderer> bodyFix;      ///< the car's body: the marker shows while it is on screen

  // --- state ---
  float mytime = 0.0f;       ///< s of chase
  float distance = 0.0f;     ///< m, camera to beacon, this frame
  bool isFinnished = false;  ///< caught (or the capture ended)
  bool isHide = false;       ///< the car's body was on screen last frame

  /// Rates the capture and ends the mission (CaptureFinish); the marker goes.
  void missionFin();

  /// The siren's volume for a distance (m) to the car: 0.5 at the car, falling to 0 at `sirenDist` and beyond.
  static float sirenVolume(float distance, float sirenDist);
  /// The distance label: whole metres and " M" ("57 M").
  static std::string distanceLabel(float distance);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void chaseStep(float dt);
};
