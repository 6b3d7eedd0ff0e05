#pragma once
// The winch-rescue mission's controller (type 34, on "Mission"). A person waits in the landscape. After the intro
// shot the player flies to the beacon, enters the slow zone (the speed is capped and the second button lowers and
// raises the ladder), and hovers into the marked hover point: the helicopter is then held there, the ladder comes
// down by itself, the person walks under it and climbs aboard. The player flies back to the armed landing pad,
// taking the star pickups on the way; on the pad the person steps out and the stars are the pickups taken (common
// rule). Hitting the person with the helicopter before they set off loses the mission.
//
// The second button (type 34) reaches SecondBT through PlayerMoveCopter2::myRescueHeli, set at creation.
//
// Engine calls: awake (creation: partners, registration with the player), start (first active: the intro),
// update (each frame: the intro timer, the hold while the person climbs).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/MissionPartners.h"

class CameraMove;
class HelicopterController;
class Ladder;
class ManBrain;

class RescueHeli : public MissionController, public SecondButtonTarget {
 public:
  // Rescue phases (Step).
  static constexpr int stepIntro = 0;
  static constexpr int stepGoBeacon = 1;
  static constexpr int stepSlowMode = 2;
  static constexpr int stepManClimbLadder = 5;
  static constexpr int stepGoBack = 6;

  static constexpr MissionIntro kIntro{10.0f};  ///< the intro shot ends by itself after 10 s
  static constexpr float kClimbDrag = 5.0f;     ///< 1/s, the helicopter's drag while the person climbs
  /// m: the ladder's bottom must hang no higher than this above the person's feet for them to set off.
  static constexpr float kLadderReach = 1.0f;

  bool isFinnished = false;  ///< won or lost: every phase operation and the per-frame work stop

  qm::PartnerRef<MissionControls> myGui;      ///< on "GuiControl"
  qm::Ref<CameraMove> myCameraMove;           ///< on "Main Camera"
  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<HudText> myFailure;          ///< on "Main Camera": keeps the failure reason
  qm::Ref<HelicopterController> myHeli;       ///< on "Player"
  qm::PartnerRef<EndPadBlinker> myWarn;       ///< on "EndMission"
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"

  bool SecondBTOn = false;                    ///< the ladder toggle of the second button
  qm::Ref<qm::GameObject> CameraFirstPos;     ///< the intro shot's camera
  bool moveFirstCamera = false;               ///< intro framing: drift sideways looking above the person
  qm::Ref<qm::GameObject> CameraClimbLadder;  ///< the camera while the person climbs
  qm::Ref<ManBrain> myMan;                    ///< the person
  qm::Ref<Ladder> myLadder;                   ///< the rope ladder
  qm::Ref<qm::GameObject> CheckLadder;        ///< the hover point (a LadderCheck volume)
  int Step = stepIntro;                       ///< the rescue phase, one of the step* constants
  float count = 0.0f;                         ///< s of intro
  qm::Ref<qm::GameObject> Beacon;             ///< the mission's beacon
  qm::Ref<qm::GameObject> Beacon1pos;         ///< where the beacon stands on the way out
  qm::Ref<qm::GameObject> Beacon2pos;         ///< where it stands on the way back
  qm::Ref<qm::GameObject> Beacon2bpos;        ///< the point the helicopter is turned to once the person is aboard
  bool once = false;                          ///< the person has not yet been sent to the ladder
  float initSpeedHeli = 0.0f;                 ///< m/s, the helicopter's speed cap at start
  std::string manwoman = "man";               ///< "woman" when the record's opt1 is 1
  qm::Ref<qm::GameObject> Star2;              ///< the star pickups of the way back
  std::string m1, m2, m3, m4;                 ///< intro, slow-zone hint, way back, failure reason

  /// The slow zone was entered (only on the way to the beacon).
  void EnterSlowMode();
  /// The helicopter's body reached the hover point (only in the slow zone).
  void EnterLadderCheck();
  /// The person is aboard (only while they climb).
  void SafeInCopter();
  /// The person died: the mission is lost.
  void DeathMan();
  /// Lowers or raises the ladder.
  void SecondBT() override;
  /// A star pickup was taken.
  void getStar();
  /// The pad's rating: the person steps out; stars by the pickups taken.
  void MissionOK() override;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  static bool resultShown();
  void endIntro();
  bool ladderReachesMan() const;
  void showSecondButton(bool show);
};
