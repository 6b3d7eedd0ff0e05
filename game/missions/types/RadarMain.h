#pragma once
// The arrest mission's controller (on "Mission"). A speed camera flashes a car as it races past; the chase camera
// looks sideways at the scene, swings back, and the helicopter's emergency lights and siren come on. The player
// must then stay in contact with the fleeing car (RadarCollide, its contact box) for TimeToArrest seconds in all:
// the contact time is kept when the touch breaks. At 100 % the car stops and the mission is won at once, rated by
// the common rule on the star pickups taken on the way (RadarStar). The car reaching the end of its route, or being
// wrecked, loses the mission ("Criminal got away!").
//
// The progress shows on progressText ("ARREST 41 %") from the first contact on.
// Counters: Config::currentScore (pickups), Config::currentScore2 (arrest progress, whole percent),
// Config::winScore. Texts are fixed English.
// Engine calls: awake (creation: partners, the speed camera), start (first active: the opening sequence), update
// (each frame: the opening's camera hold, the car's escape), onDestroy (the mission cleared: lights and siren off).

#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionPartners.h"

class AIMain;
class CameraMove;
class GyroManage;
class RadarFlash;
namespace qm {
class UIText;
}

class RadarMain : public MissionController {
 public:
  static constexpr float kCreationWait = 2.4f;  ///< s the opening holds the turned view (waitBeforeStart)
  static constexpr float kOpeningTurn = 80.0f;  ///< degrees the chase camera's view turns sideways at the opening

  // --- partners ---
  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;          ///< on "Main Camera": keeps the failure reason
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"
  qm::Ref<CameraMove> myCameraMove;           ///< on "Main Camera"
  qm::Ref<GyroManage> myGyro;                 ///< on "Player": emergency lights and siren
  qm::Ref<RadarFlash> myRadar;  ///< the speed camera: the manager's Radar1/2/3 by the record's opt1 (1, 2, other),
                                ///< else the one the template gives

  // --- scene data ---
  float waitBeforeStart = 5.0f;      ///< s the turned view is held (2.4 at creation)
  float waitCoef = 1.0f;             ///< scales the opening sequence
  float TimeToArrest = 5.0f;         ///< s of contact that arrest the car
  qm::Ref<AIMain> myAICar;           ///< the fleeing car's driver
  qm::Ref<qm::UIText> progressText;  ///< shows the arrest progress once contact began (optional)

  // --- state ---
  float timeArrest = 0.0f;   ///< s of contact so far
  bool isFinnished = false;  ///< arrested or lost

  /// The arrest progress in whole percent after `timeArrest` s of contact (the ceiling is taken).
  static int arrestPercent(float timeArrest, float timeToArrest);

  /// One physics step of contact with the fleeing car (from its contact box).
  void currentlyCollide();
  /// The opening sequence, run by name: the flash, the view swinging back, the lights and siren.
  void FlashRadar();
  void RetourCam();
  void ActiveGyro();
  /// Stops the car, rates the pickups by the common rule and wins at once.
  void MissionOK() override;
  /// The car got away: lost with the reason shown.
  void MissionFailed();
  /// A star pickup was taken.
  void getStar();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  bool gyroOn_ = false;  // this mission switched the light bar on
};
