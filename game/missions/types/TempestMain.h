#pragma once
// The storm mission's controller (type 38, on "Mission"): fetch the empty oxygen bottles from the mountain in bad
// weather. After the intro shot of the bottles the player flies up through the storm's gusts (StormGusts: the first
// 3.5 s after the intro, each lasting 2.5 or 3.5 s, the calm after it 0.7 or 1.7 s), enters the pickup zone around
// the bottles (the engine then stops at the next touchdown) and lands there; 3 s after touching down the bottles
// are aboard, the beacon moves to the way back and the end pad is armed. The player flies back through the gusts,
// taking the star pickups, and lands on the pad: the gusts stop and the stars are the pickups taken (common rule).
// The mission has no failure of its own: a crash loses it through the flight model. Leaving the zone after the
// touchdown does not undo the pickup.
//
// Engine calls: awake (creation: partners, the rainy sky), start (first active: the intro), update (each frame: the
// intro timer, the touchdown in the zone), fixedUpdate (each physics step: the gust), onDestroy (the fair weather
// back).

#include <string>

#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/MissionPartners.h"
#include "game/missions/types/StormGusts.h"

class CameraMove;

namespace qm {
class AudioSource;
}

class TempestMain : public MissionController, public StormGusts {
 public:
  static constexpr MissionIntro kIntro{12.0f};  ///< the intro shot ends by itself after 12 s
  static constexpr float kCalm = 0.7f;          ///< s, the shorter calm between two gusts
  static constexpr float kLoadTime = 3.0f;      ///< s on the ground in the zone until the bottles are aboard

  qm::PartnerRef<MissionWriter> myWrite;  ///< on "Main Camera"
  qm::PartnerRef<MissionControls> myGui;  ///< on "GuiControl"
  qm::Ref<CameraMove> myCameraMove;       ///< on "Main Camera"
  qm::PartnerRef<EndPadBlinker> myWarn;   ///< on "EndMission"

  bool isFinnished = false;                ///< the bottles are taken (the touchdown in the zone)
  qm::Ref<qm::AudioSource> audioOk;        ///< played when the bottles are aboard
  qm::Ref<qm::GameObject> myBeacon;        ///< the beacon the arrow points at
  qm::Ref<qm::GameObject> beaconPos2;      ///< where the beacon stands on the way back
  qm::Ref<qm::GameObject> CameraFirstPos;  ///< the intro shot's camera
  bool SlowMode = false;                   ///< the helicopter is inside the pickup zone
  bool StepIntro = true;                   ///< the intro shot runs
  float count = 0.0f;                      ///< s of intro
  qm::Ref<qm::GameObject> Colis;           ///< the bottles
  qm::Ref<qm::GameObject> Star2;           ///< the star pickups, shown after the intro

  TempestMain() : StormGusts(4500.0f, 4400.0f, kCalm) {}

  /// A layer-8 collider entered the pickup zone (not once taken, nor when already inside).
  void EnterSlowMode();
  /// The last layer-8 collider left the pickup zone.
  void ExitSlowMode();
  /// The bottles are aboard (run by name kLoadTime s after the touchdown): the way back.
  void missionPREOK();
  /// The pad's rating: the gusts stop; stars by the pickups taken.
  void MissionOK() override;
  /// A star pickup was taken.
  void getStar();
  /// A gust starts (run by name); it stops after 2.5 or 3.5 s.
  void ForceForce();
  /// The gust stops (run by name); the next starts after 0.7 or 1.7 s.
  void StopForce();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  void endIntro();
  bool lost_ = false;  // the lost screen came up: the gusts were stopped
};
