#pragma once
// The moving-deck landing's controller (type 36, on "Mission", which is the landing pad itself): a truck drives
// along a road (myCar, an AIMain checkpoint car) or a boat sails out of the harbour (myBoat, a BoatMove, when
// isBoat), carrying the pad. After the intro shot the player intercepts the vehicle and lands on the pad before the
// vehicle reaches the end of its route. The pad's own trigger volume is the slow zone (top speed capped, the engine
// set to stop at the next touchdown); touching down on the pad (its "Pad" child, TruckPad) wins: the vehicle stops
// and the stars are set by the landing time, or three at once when the helicopter faced backwards against the
// vehicle. The vehicle arriving first loses the mission.
//
// The pad copies the pose of myTruckPad (a place on the vehicle's deck) every physics step and every frame, also
// after the end, so that it is carried along with the vehicle.
//
// Config slots: currentScore2 = 1 while the helicopter faces backwards (more than 100 degrees off the vehicle's
// heading), else 0; winScore = the running time with one decimal, then the rated time.
//
// Engine calls: awake (creation: partners), start (first active: the objective, the intro), fixedUpdate and
// update (the pad follows the vehicle; each frame: the intro, the arrival, the backwards flag, the clock),
// onTriggerEnter / onTriggerExit (after a physics step: the slow zone).

#include <string>

#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/MissionPartners.h"

class AIMain;
class BoatMove;
class CameraMove;
class HelicopterController;

class TruckMain : public MissionController {
 public:
  static constexpr MissionIntro kIntro{12.0f};  ///< the intro shot ends by itself after 12 s
  static constexpr float kBackwards = 100.0f;   ///< degrees: a heading further off the vehicle's counts as backwards
  static constexpr float kFinDelay = 2.0f;      ///< s between the touchdown and the win
  static constexpr float kSoundDelay = 2.0f;    ///< s before the vehicle's engine sound starts

  qm::Ref<qm::GameObject> myPad;       ///< the controller's own object (the pad)
  qm::Ref<qm::GameObject> myTruckPad;  ///< the pad's place on the vehicle, facing its way (scene data)
  bool isBoat = false;                 ///< the boat variant (scene data)
  qm::Ref<AIMain> myCar;               ///< the truck's driver (scene data)
  qm::Ref<BoatMove> myBoat;            ///< the boat's driver (scene data, isBoat)

  qm::Ref<HelicopterController> myHeli;       ///< on "Player"
  qm::PartnerRef<MissionControls> myGui;      ///< on "GuiControl"
  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;          ///< on "Main Camera": keeps the failure reason
  qm::Ref<CameraMove> myCameraMove;           ///< on "Main Camera"
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"

  qm::Ref<qm::GameObject> CameraFirstPos;       ///< the intro shot's camera (scene data)
  qm::Ref<qm::GameObject> ForcePositionCopter;  ///< where the helicopter is put after the win (scene data)

  bool isFinnished = false;    ///< won or lost: contacts, zone entries and the clock stop
  bool StepIntro = true;       ///< the intro shot runs
  float count = 0.0f;          ///< s of intro
  float initSpeedHeli = 0.0f;  ///< m/s, the helicopter's top speed at start
  bool SlowMode = false;       ///< inside the slow zone
  int nbCol = 0;               ///< the helicopter's colliders inside the slow zone
  float mytime = 0.0f;         ///< s, the landing time (runs while Config::Step is stepInGame)

  /// Touchdown on the pad: rated, the vehicle stopped, the win after kFinDelay s.
  void missionOK();
  /// The vehicle arrived first: the mission is lost with its reason.
  void missionFAILED();
  /// The helicopter entered the slow zone: top speed 15 m/s (forward and backward), engine stop at touchdown.
  void EnterSlowMode();
  /// It left: the top speed it had at start comes back; the engine-stop request stays.
  void ExitSlowMode();
  /// The win, kFinDelay s after the touchdown.
  void fin();
  /// The pad's collider touches `other` (from TruckPad, each physics step): a landing when it is the helicopter's
  /// and the helicopter stands on the ground.
  void padContact(const qm::Collider& other);

  /// Whether the helicopter faces backwards: the signed difference of the headings (degrees) in (-180, 180] is
  /// more than kBackwards off.
  static bool facesBackwards(float vehicleHeading, float heliHeading);
  /// The stars of a landing after `rounded` s: 3 backwards, else 2 within star2, else 1.
  static int landingStars(float rounded, bool backwards, float star2);

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void update() override;
  void onTriggerEnter(qm::Collider& other) override;
  void onTriggerExit(qm::Collider& other) override;

 private:
  void followVehicle();
  bool vehicleArrived() const;
  /// The vehicle whose heading counts (its driver's object; the pad's place when there is no driver).
  const qm::GameObject* vehicle() const;
  std::string help(int index) const;
};
