#pragma once
// The flying lesson, on "Mission" of the tutorial template next to its CheckMain. It hides the three flight pads and
// brings them back one at a time; for each it points at the pad with an animated hand, types an explanation on the
// instruction panel, waits until the player has used that control (or a time limit passes), praises, and moves on.
// The rest of the mission (rings, pad, stars) is the CheckMain's.
//
// Steps: 0 welcome, 1 the three pads (a tap skips either), 2 look around (centre pad), 3 praise, 4 climb (left pad
// up and down; no strafing meanwhile), 5 praise, 6 strafe (left pad sideways), 7 praise, 8 turn (right pad sideways;
// no forward flight meanwhile), 9 praise, 10 forward (right pad up and down), 11 off you go, 12 the lesson is over.
// A control step ends once WAITCONTROL has passed with the control used, or after twice WAITCONTROL regardless.
// At the end the pads come back; a player who has not yet passed a ring is put at ForceHeliPos.
//
// Units: seconds; the hand's size and position in screen pixels. Engine calls: awake (hand at the origin), start
// (first active: texts, partners, pads hidden), update (the steps), onGui (the hand).

#include <memory>
#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "engine/math/Vec2.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class GameObject;
class Texture;
}  // namespace qm

class CameraMove;
class CheckMain;
class HelicopterController;

class Tutorial : public qm::Behaviour {
 public:
  static constexpr int kLastStep = 12;

  // --- scene data ---
  float WAITOK = 2.0f;                   ///< s the praise stays
  float WAITCONTROL = 6.0f;              ///< s a control step lasts at least (twice this at most)
  qm::TextureAddress guiHand;            ///< the hand picture
  qm::Ref<qm::GameObject> ForceHeliPos;  ///< where the helicopter goes at the end when no ring was passed

  // --- state ---
  bool isActive = true;  ///< the lesson runs
  int Step = 0;          ///< 0..12
  std::string msg1, msg2, msg22, msg3, msg4, msg5, msg6, msg7, msgOK;
  float handW = 0.0f;           ///< px
  float handH = 0.0f;           ///< px
  qm::Vec2 handPos;             ///< px, the hand's top-left corner
  bool handShown = false;       ///< the hand is drawn
  bool once = true;             ///< the step's entry actions are due
  bool checkControlOK = false;  ///< the step's control was used
  float count0 = 0.0f;          ///< s in the step
  qm::PartnerRef<MissionWriter> myWrite;
  qm::PartnerRef<MissionControls> myGui;
  qm::Ref<CameraMove> myCam;
  qm::Ref<HelicopterController> myHeli;
  qm::Ref<CheckMain> myCheck;

  /// A control input counts as used: it is not (approximately) zero.
  static bool used(float f);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onGui() override;

 private:
  void resetStep();
  void goStep(int step, bool sound);
  void controlWait(int next);
  void showHand(MissionControls::Pad pad, bool vertical);
  void centreHand();
  void finish();
  qm::Vec2 padAt(MissionControls::Pad pad) const;

  std::shared_ptr<qm::Texture> hand_;
  bool handLoaded_ = false;
};
