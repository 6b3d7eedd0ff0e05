/*
 * Takes a winch rescue through its phases. Step only moves forward: endIntro, EnterSlowMode,
 * EnterLadderCheck and SafeInCopter each set the next phase, and the last three ignore calls made
 * in any phase but their own. update does the timed work in between, which is the intro count and
 * the wait for the ladder to reach the person. DeathMan and MissionOK end it by setting
 * isFinnished.
 */
#include "game/missions/types/RescueHeli.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/Ladder.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "game/missions/CommonStars.h"
#include "game/missions/MissionText.h"
#include "game/missions/types/ManBrain.h"

QM_COMPONENT(RescueHeli, MissionController) {
  type.field("isFinnished", &RescueHeli::isFinnished);
  type.field("SecondBTOn", &RescueHeli::SecondBTOn);
  type.field("CameraFirstPos", &RescueHeli::CameraFirstPos);
  type.field("moveFirstCamera", &RescueHeli::moveFirstCamera);
  type.field("CameraClimbLadder", &RescueHeli::CameraClimbLadder);
  type.field("myMan", &RescueHeli::myMan);
  type.field("myLadder", &RescueHeli::myLadder);
  type.field("CheckLadder", &RescueHeli::CheckLadder);
  type.field("Step", &RescueHeli::Step);
  type.field("count", &RescueHeli::count);
  type.field("Beacon", &RescueHeli::Beacon);
  type.field("Beacon1pos", &RescueHeli::Beacon1pos);
  type.field("Beacon2pos", &RescueHeli::Beacon2pos);
  type.field("Beacon2bpos", &RescueHeli::Beacon2bpos);
  type.field("once", &RescueHeli::once);
  type.field("initSpeedHeli", &RescueHeli::initSpeedHeli);
  type.field("manwoman", &RescueHeli::manwoman);
  type.field("Star2", &RescueHeli::Star2);
  type.op("EnterSlowMode", &RescueHeli::EnterSlowMode);
  type.op("EnterLadderCheck", &RescueHeli::EnterLadderCheck);
  type.op("SafeInCopter", &RescueHeli::SafeInCopter);
  type.op("DeathMan", &RescueHeli::DeathMan);
  type.op("SecondBT", &RescueHeli::SecondBT);
  type.op("getStar", &RescueHeli::getStar);
  type.op("MissionOK", &RescueHeli::MissionOK);
}

namespace {

// Does nothing if either object is missing, and copies the position only, so the moved object
// keeps its rotation.
void moveTo(qm::GameObject* object, const qm::GameObject* place) {
  if (object && place) object->transform().setPosition(place->transform().position());
}

}  // namespace

void RescueHeli::awake() {
  qm::World& w = world();
  myGui = w.findPartner<MissionControls>("GuiControl");
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findPartner<HudText>("Main Camera");
  myCameraMove = w.findComponent<CameraMove>("Main Camera");
  myHeli = w.findComponent<HelicopterController>("Player");
  myWarn = w.findPartner<EndPadBlinker>("EndMission");
  manageMission = w.findPartner<MissionFlow>("Missions");
  if (auto* player = w.findComponent<PlayerMoveCopter2>("Player")) player->myRescueHeli = this;
}

void RescueHeli::start() {
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
  // Must be read before EnterSlowMode lowers the cap; SafeInCopter puts this value back.
  if (myHeli) initSpeedHeli = myHeli->FORWARD_MAXSPEED;
  if (myGui) myGui->RefreshSecondBTTexture(false);
  if (Star2) Star2->setActive(false);
  if (CheckLadder) CheckLadder->setActive(false);
  if (Config::currentMISSION.opt1 == 1.0f) manwoman = "woman";
  isFinnished = false;
  count = 0.0f;
  Step = stepIntro;

  // The moving shot looks at a point 2 m above the person's origin and passes the camera's right
  // as direction; the other looks at the person and passes the camera's backward direction.
  if (myCameraMove && CameraFirstPos && myMan) {
    const qm::Transform& cam = CameraFirstPos->transform();
    const qm::Transform& man = myMan->transform();
    if (moveFirstCamera)
      myCameraMove->DecrocheAndGo(cam.position(), man.position() + man.up() * 2.0f, cam.right());
    else
      myCameraMove->DecrocheAndGo(cam.position(), man.position(), -cam.forward());
  }
  showFlightControls(myGui, false);
  setShown(Beacon, false);

  // Depends on manwoman being settled above: opt1 of 1 gives "level_help_message_rescue_woman",
  // whose entries 0 to 3 fill m1 to m4.
  const std::string help = "level_help_message_rescue_" + manwoman;
  m1 = missionArrayText(help, 0);
  m2 = missionArrayText(help, 1);
  m3 = missionArrayText(help, 2);
  m4 = missionArrayText(help, 3);
  if (myWrite) myWrite->InstructionMsg(m1, 0.0f, 1.0f);
  showSecondButton(false);
}

// Reads Config::Step, the game-wide state, which is separate from this class's own Step.
bool RescueHeli::resultShown() {
  return Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission;
}

void RescueHeli::update() {
  if (isFinnished || resultShown()) return;
  if (Step == stepIntro) {
    if (kIntro.advance(count)) endIntro();
  } else if (Step == stepManClimbLadder) {
    if (myHeli) myHeli->SetForceReset();
    // Tested again every frame, so a ladder that hangs too high just delays the person until it is
    // lowered. once is cleared first, which sends them a single time per climb.
    if (myLadder && myLadder->isLadderReady && once && ladderReachesMan()) {
      once = false;
      if (myMan) myMan->GoLadder();
    }
  }
}

void RescueHeli::endIntro() {
  Step = stepGoBeacon;
  count = 0.0f;
  MissionIntro::finish(myWrite, myCameraMove, myGui);
  if (Beacon) {
    Beacon->setActive(true);
    moveTo(Beacon.get(), Beacon1pos.get());
  }
  if (myWrite) myWrite->ecrireTopLeft(missionText("msg_help_" + manwoman), 0, true);
}

bool RescueHeli::ladderReachesMan() const {
  // A ladder hauled in (the last order done the other way) or a hover point set too high would have the person
  // climb the air: they set off only once the bottom rung hangs within reach of their feet.
  if (!myMan || !myLadder || !myLadder->Target) return true;
  // With the target at height 30 and 12 m paid out, the bottom is at 18: feet at 17.2 are 0.8 m
  // below and in reach, feet at 16.5 are not. A bottom below the feet gives a negative gap and
  // passes.
  const float bottom = myLadder->Target->transform().position().y - myLadder->paidOutLength();
  return bottom - myMan->transform().position().y <= kLadderReach;
}

void RescueHeli::EnterSlowMode() {
  if (isFinnished || Step != stepGoBeacon) return;
  Step = stepSlowMode;
  if (myHeli) myHeli->setTopSpeed(kSlowSpeed);
  if (myWrite) myWrite->InstructionMsg(m2, 7.0f, 0.3f);
  showSecondButton(true);
  setShown(Beacon, false);
  // start switched the hover point off; it becomes active only now that the slow zone has been
  // entered.
  if (CheckLadder) CheckLadder->setActive(true);
}

void RescueHeli::EnterLadderCheck() {
  if (isFinnished || Step != stepSlowMode) return;
  // From here update resets the helicopter's forces each frame and watches the ladder.
  Step = stepManClimbLadder;
  if (myLadder) myLadder->ExtandRope();
  showFlightControls(myGui, false);
  Config::showGUI = false;
  showSecondButton(false);
  once = true;
  if (myHeli && CheckLadder) {
    const qm::Transform& hover = CheckLadder->transform();
    myHeli->transform().setPositionAndRotation(hover.position(), hover.rotation());
    // Snapped into the hover: the helicopter comes to rest there rather than sliding on with its approach speed.
    if (qm::Body* body = myHeli->HelicopterRigid.get()) {
      body->setVelocity(qm::Vec3());
      body->setAngularVelocity(qm::Vec3());
    }
  }
  // Comes after the snap, because the aim, 4 m below and 8 m ahead of the helicopter, is taken
  // from its new position.
  if (myCameraMove && CameraClimbLadder && myHeli) {
    const qm::Transform& heli = myHeli->transform();
    myCameraMove->DecrocheAndGo(CameraClimbLadder->transform().position(),
                                heli.position() - heli.up() * 4.0f + heli.forward() * 8.0f, qm::Vec3());
  }
  // Stays in force through the climb until SafeInCopter sets it back to 0.
  if (myHeli) myHeli->ForceDrag = kClimbDrag;
  if (CheckLadder) CheckLadder->setActive(false);
}

// Undoes the hold set up by EnterLadderCheck, giving back the controls, camera, drag, speed cap
// and GUI, then points the player to the way home.
void RescueHeli::SafeInCopter() {
  if (isFinnished || Step != stepManClimbLadder) return;
  Step = stepGoBack;
  showFlightControls(myGui, true);
  if (myLadder) myLadder->RetractRope();
  if (myCameraMove) myCameraMove->StopDecroche(true);
  if (myHeli) myHeli->ForceDrag = 0.0f;
  if (myWarn) myWarn->setWarning(true);
  if (Beacon) {
    moveTo(Beacon.get(), Beacon2pos.get());
    Beacon->setActive(true);
  }
  if (myWrite) {
    myWrite->InstructionMsg(m3, 5.0f, 1.0f);
    myWrite->ecrireTopLeft(m3, 0, true);
  }
  if (myHeli) myHeli->setTopSpeed(initSpeedHeli);
  Config::showGUI = true;
  if (myHeli && Beacon2bpos) {
    qm::Transform& heli = myHeli->transform();
    const qm::Vec3 target = Beacon2bpos->transform().position();
    // The target takes the helicopter's own height, so it turns towards the point without pitching
    // up or down.
    heli.lookAt(qm::Vec3(target.x, heli.position().y, target.z));
  }
  if (Star2) Star2->setActive(true);
}

void RescueHeli::DeathMan() {
  // A crash that also hit the person has already lost the mission: one result only.
  if (isFinnished || resultShown()) return;
  // Set before the loss is reported, so a second hit cannot report it again.
  isFinnished = true;
  if (myFailure) myFailure->explainFailure(m4);
  if (manageMission) manageMission->LostMission();
}

// Acts on the old value and flips it last: the first press finds false, lets the ladder out and
// leaves true, and the next one hauls it in.
void RescueHeli::SecondBT() {
  if (myGui) myGui->RefreshSecondBTTexture(SecondBTOn);
  if (myLadder) {
    if (SecondBTOn)
      myLadder->RetractRope();
    else
      myLadder->ExtandRope();
  }
  SecondBTOn = !SecondBTOn;
}

void RescueHeli::getStar() {
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
  Config::currentScore += 1.0f;
}

// Stops update and the phase calls, then rates the pickups counted in Config::currentScore. Unlike
// DeathMan, it makes no call on manageMission itself.
void RescueHeli::MissionOK() {
  isFinnished = true;
  if (myMan) myMan->OutCopter();
  rateCurrentScore();
}

void RescueHeli::showSecondButton(bool show) {
  if (myGui) myGui->showSecondButton(show);
}
