#pragma once
// The flying-cow mission's controller (on "Mission"). A cow has strayed from its farm. After the intro shot the
// player flies to it, enters the slow zone around it (the speed is capped; DockerBslow1 with ID 0) and hovers into
// the marked hover point above it (LadderCheck1): the cow is hooked at once and hangs in a sling on the rope under
// the helicopter. The player carries it back, taking the star pickups on the way (DockerBstar1), and lowers it into
// the drop place at the farm (CowEnter): the cow stands in the paddock and the mission is won there and then, without
// a landing. A template may give a delivery zone instead (DockerBend1): the cow is set down there and the player
// then lands on the armed end pad.
//
// Stars: the common rule on the pickups taken (Config::currentScore against the record's star3 and star2), on
// both paths. The end pad does not rate this kind, so on the pad path the stars are set when the pad is armed and
// set again for each pickup taken on the way to it.
//
// Phases (Step): 0 intro, 1 to the cow, 2 slow zone, 5 hooking (one frame), 6 carrying. Texts are fixed English.
// Counters: Config::currentScore (pickups), Config::currentScore2 (deliveries), Config::winScore.
// Engine calls: awake (creation: partners, the top speed), start (first active: the intro), update (each frame: the
// intro timer), fixedUpdate (each physics step: the rope rig follows the helicopter's winch point).

#include <string>

#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionIntro.h"
#include "game/missions/MissionPartners.h"

class CameraMove;
class HelicopterController;
class AnimalAnimation;

namespace qm {
class AudioSource;
}

class FlyingCowMission : public MissionController, public SecondButtonTarget {
 public:
  // Phases (Step).
  static constexpr int stepIntro = 0;
  static constexpr int stepGoCow = 1;
  static constexpr int stepSlowMode = 2;
  static constexpr int stepHooking = 5;
  static constexpr int stepCarry = 6;

  static constexpr MissionIntro kIntro{12.0f};  ///< the intro shot ends by itself after 12 s
  static constexpr float kHookDrag = 5.0f;      ///< 1/s, the helicopter's drag while the cow is hooked

  // --- partners ---
  qm::PartnerRef<MissionWriter> myWrite;      ///< on "Main Camera"
  qm::PartnerRef<MissionControls> myGui;      ///< on "GuiControl"
  qm::Ref<CameraMove> myCameraMove;           ///< on "Main Camera"
  qm::Ref<HelicopterController> myHeli;       ///< on "Player"
  qm::PartnerRef<EndPadBlinker> myWarn;       ///< on "EndMission", when the template has a pad
  qm::PartnerRef<MissionFlow> manageMission;  ///< on "Missions"

  // --- scene data ---
  qm::Ref<qm::AudioSource> audioOk;        ///< plays for a delivery
  qm::Ref<qm::AudioSource> cowSFX;         ///< the cow's moo
  qm::Ref<qm::GameObject> myAimant;        ///< the magnet's object, when the helicopter carries one (CargoMagnet)
  qm::Ref<qm::GameObject> CameraFirstPos;  ///< the intro shot's camera
  qm::Ref<qm::GameObject> Cow;             ///< the cow standing on the ground
  qm::Ref<qm::GameObject> cowNm;           ///< the cow hanging under the helicopter
  qm::Ref<qm::GameObject> cowPos;          ///< where the hanging cow is held (at the end of the rope)
  qm::Ref<qm::GameObject> cowRope;         ///< the rope lying by the cow
  qm::Ref<qm::GameObject> rope;            ///< the helicopter's rope
  qm::Ref<qm::GameObject> aimant;          ///< the helicopter's hook
  qm::Ref<qm::GameObject> ropeRig;         ///< holds rope, hook and cowPos; follows the winch point while hooked
  qm::Ref<qm::GameObject> CheckLadder;     ///< the hover point (a LadderCheck1 volume)
  qm::Ref<qm::GameObject> Beacon;          ///< the mission's beacon (at the cow, then at the farm)
  qm::Ref<qm::GameObject> Beacon2pos;      ///< where the beacon goes once the cow is hooked
  qm::Ref<qm::GameObject> slowModeGrab;    ///< the slow zone at the cow, off after its first entry
  qm::Ref<qm::GameObject> slowModeDrop;    ///< the hint zone at the farm, off after its first entry
  float yPosEnd = 0.0f;                    ///< m, world: the height at which the cow is set down

  // --- state ---
  bool isFinnished = false;  ///< delivered (won, or the pad armed)
  bool SlowMode = false;     ///< the speed is capped
  bool StepIntro = true;     ///< the intro shot runs
  float count = 0.0f;        ///< s of intro
  int Step = stepIntro;      ///< one of the step* constants
  bool once = false;         ///< the cow was hooked
  float maxSpeed = 0.0f;     ///< m/s, the helicopter's speed cap at creation

  /// A slow zone was entered: ID 0 the one at the cow (caps the speed), any other the hint zone at the farm.
  void EnterSlowMode(int id);
  /// Leaving a slow zone changes nothing.
  void ExitSlowMode() {}
  /// The helicopter's body reached the hover point (only in the slow zone): the cow is hooked.
  void EnterLadderCheck();
  /// The cow hangs under the helicopter: the way to the farm.
  void SafeInCopter();
  /// The hanging cow entered the drop place: it is set down and the mission won.
  void landCow();
  /// The hanging cow reached a delivery zone: it is set down and the pad armed.
  void OneMoreTrash();
  /// All delivered: the pad is armed and the stars set.
  void missionPREOK();
  /// Stars by the common rule on the pickups.
  void MissionOK() override;
  /// A star pickup was taken.
  void getStar();
  /// Drops what the magnet holds (the cow's sling is not the magnet's: this leaves the cow alone).
  void SecondBT() override;
  /// The slow zone's repeating call; nothing to write in this kind.
  void writeFire() {}

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void endIntro();
  void followWinch(bool snap);
  void setCowDown();
  qm::Ref<qm::GameObject> winch_;  // the helicopter's winch point ("PlayerLadder")
};
