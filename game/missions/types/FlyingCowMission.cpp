/*
 * Runs the cow rescue as a chain of phases held in Step, advanced by the volumes the helicopter or
 * the cow enters. EnterSlowMode caps the speed, EnterLadderCheck swaps the standing cow for the
 * hanging one and calls SafeInCopter, which starts the carry. From there landCow wins at once,
 * while OneMoreTrash goes through missionPREOK to the end pad. Both share setCowDown, and
 * isFinnished closes the mission to further deliveries. Two cow objects stand for one animal, so
 * they are shown and hidden in opposite ways at each swap.
 */
#include "game/missions/types/FlyingCowMission.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/CommonStars.h"
#include "game/missions/types/AnimalAnimation.h"

QM_COMPONENT(FlyingCowMission, MissionController) {
  type.field("audioOk", &FlyingCowMission::audioOk);
  type.field("cowSFX", &FlyingCowMission::cowSFX);
  type.field("myAimant", &FlyingCowMission::myAimant);
  type.field("CameraFirstPos", &FlyingCowMission::CameraFirstPos);
  type.field("Cow", &FlyingCowMission::Cow);
  type.field("cowNm", &FlyingCowMission::cowNm);
  type.field("cowPos", &FlyingCowMission::cowPos);
  type.field("cowRope", &FlyingCowMission::cowRope);
  type.field("rope", &FlyingCowMission::rope);
  type.field("aimant", &FlyingCowMission::aimant);
  type.field("ropeRig", &FlyingCowMission::ropeRig);
  type.field("CheckLadder", &FlyingCowMission::CheckLadder);
  type.field("Beacon", &FlyingCowMission::Beacon);
  type.field("Beacon2pos", &FlyingCowMission::Beacon2pos);
  type.field("slowModeGrab", &FlyingCowMission::slowModeGrab);
  type.field("slowModeDrop", &FlyingCowMission::slowModeDrop);
  type.field("yPosEnd", &FlyingCowMission::yPosEnd);
  type.field("isFinnished", &FlyingCowMission::isFinnished);
  type.field("SlowMode", &FlyingCowMission::SlowMode);
  type.field("StepIntro", &FlyingCowMission::StepIntro);
  type.field("count", &FlyingCowMission::count);
  type.field("Step", &FlyingCowMission::Step);
  type.field("once", &FlyingCowMission::once);
  type.field("maxSpeed", &FlyingCowMission::maxSpeed);
  type.op("EnterSlowMode", &FlyingCowMission::EnterSlowMode);
  type.op("ExitSlowMode", &FlyingCowMission::ExitSlowMode);
  type.op("EnterLadderCheck", &FlyingCowMission::EnterLadderCheck);
  type.op("SafeInCopter", &FlyingCowMission::SafeInCopter);
  type.op("landCow", &FlyingCowMission::landCow);
  type.op("OneMoreTrash", &FlyingCowMission::OneMoreTrash);
  type.op("missionPREOK", &FlyingCowMission::missionPREOK);
  type.op("MissionOK", &FlyingCowMission::MissionOK);
  type.op("getStar", &FlyingCowMission::getStar);
  type.op("SecondBT", &FlyingCowMission::SecondBT);
  type.op("writeFire", &FlyingCowMission::writeFire);
}

namespace {

void playSound(const qm::Ref<qm::AudioSource>& s) {
  if (s) s->play();
}

}  // namespace

void FlyingCowMission::awake() {
  qm::World& w = world();
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myGui = w.findPartner<MissionControls>("GuiControl");
  myCameraMove = w.findComponent<CameraMove>("Main Camera");
  myHeli = w.findComponent<HelicopterController>("Player");
  myWarn = w.findOptionalPartner<EndPadBlinker>("EndMission");
  manageMission = w.findPartner<MissionFlow>("Missions");
  isFinnished = false;
  if (myHeli) {
    // Kept from before the slow zone caps the speed; SafeInCopter gives this value back.
    maxSpeed = myHeli->FORWARD_MAXSPEED;
    if (qm::Transform* t = myHeli->transform().find("PlayerLadder")) winch_ = &t->gameObject();
  }
}

void FlyingCowMission::start() {
  Config::winScore = "0";
  // The counters live in Config, outside this object, so values left there would otherwise count
  // towards this mission's stars.
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
  Config::currentScore3 = 0.0f;
  if (myGui) myGui->RefreshSecondBTTexture(false);
  Step = stepIntro;
  StepIntro = true;
  count = 0.0f;
  // The sling hangs under the helicopter only once the cow is hooked.
  setShown(cowNm, false);
  setShown(rope, false);
  setShown(aimant, false);
  if (myWrite) {
    myWrite->ecrireTopLeft("Go to the Cow", 0, true);
    myWrite->InstructionMsg("Help the villagers rescue the lost cow", 13.0f, 0.5f);
  }
  if (myCameraMove && CameraFirstPos && Cow) {
    const qm::Transform& cam = CameraFirstPos->transform();
    myCameraMove->DecrocheAndGo(cam.position(), Cow->transform().position() + qm::Vec3::up() * 2.0f, cam.right());
  }
  showFlightControls(myGui, false);
}

void FlyingCowMission::update() {
  // This kind does not wait in the not-ready step: the next update turns it into flight.
  if (Config::Step == Config::stepInGameButNotReady) Config::Step = Config::stepInGame;
  if (Config::Step == Config::stepFin || Config::Step == Config::stepFinFailed) {
    // Ends the repeating writeFire call that EnterSlowMode started.
    cancelInvoke();
    return;
  }
  if (StepIntro && kIntro.advance(count)) endIntro();
}

void FlyingCowMission::endIntro() {
  StepIntro = false;
  count = 0.0f;
  // The player may already have entered the slow zone during the intro. Step is then 2 and must
  // stay so: putting it back to 1 would make EnterLadderCheck refuse the hook.
  if (Step == stepIntro) Step = stepGoCow;
  MissionIntro::finish(myWrite, myCameraMove, myGui);
}

void FlyingCowMission::fixedUpdate() { followWinch(false); }

void FlyingCowMission::followWinch(bool snap) {
  if (!ropeRig || !rope || !rope->activeSelf() || !myHeli) return;
  // The rig hangs straight down from the winch, turned with the helicopter's heading only, so the cow does not
  // tilt with the helicopter as it banks.
  const qm::Transform& heli = myHeli->transform();
  // Without a "PlayerLadder" child the rope starts 1.25 m below the helicopter's origin, along its
  // own down axis.
  const qm::Vec3 top = winch_ ? winch_->transform().position() : heli.position() - heli.up() * 1.25f;
  // Only the yaw is taken: a helicopter heading 90 degrees and banked 20 gives a rig turned 90
  // degrees with no bank.
  const qm::Quat heading = qm::Quat::euler(qm::Vec3(0.0f, heli.eulerAngles().y, 0.0f));
  qm::Body* body = ropeRig->getComponent<qm::Body>();
  // A rig with a body is moved through the body, in step with physics; without one, or with snap,
  // the transform is written directly.
  if (body && !snap) {
    body->movePosition(top);
    body->moveRotation(heading);
  } else {
    ropeRig->transform().setPositionAndRotation(top, heading);
  }
}

void FlyingCowMission::EnterSlowMode(int id) {
  if (isFinnished) return;
  // The hint zone only writes its message and switches itself off; it touches neither Step nor the
  // speed cap.
  if (id != 0) {
    if (myWrite) myWrite->InstructionMsg("Good work, now put the cow in the designated place", 6.0f, 0.3f);
    setShown(slowModeDrop, false);
    return;
  }
  // The zone at the cow counts on the way to it, the intro shot included (the helicopter flies meanwhile); the
  // zone is off once entered, and a hooked cow is not hooked again.
  if (Step >= stepHooking) return;
  SlowMode = true;
  // The cap stays until SafeInCopter lifts it, since leaving the zone does nothing.
  if (myHeli) myHeli->setTopSpeed(kSlowSpeed);
  Step = stepSlowMode;
  if (myWrite) myWrite->InstructionMsg("Great, now go to the checkpoint", 6.0f, 0.25f);
  invokeRepeating("writeFire", 1.0f, 1.0f);
  setShown(slowModeGrab, false);
}

// Hooks the cow in one call: hides the cow and rope on the ground, shows the hanging set, puts the
// helicopter on the hover point and moves the beacon. The exact test on stepSlowMode means the
// hover point does nothing before the slow zone was entered, and cannot hook a second time once
// Step has moved on.
void FlyingCowMission::EnterLadderCheck() {
  if (isFinnished || Step != stepSlowMode) return;
  setShown(cowRope, false);
  setShown(Cow, false);
  followWinch(true);
  setShown(rope, true);
  setShown(aimant, true);
  setShown(cowNm, true);
  Step = stepHooking;
  showFlightControls(myGui, false);
  Config::showGUI = false;
  if (myGui) myGui->showSecondButton(false);
  once = true;
  if (myHeli && CheckLadder) {
    const qm::Transform& hover = CheckLadder->transform();
    myHeli->transform().setPositionAndRotation(hover.position(), hover.rotation());
    if (qm::Body* body = myHeli->HelicopterRigid.get()) {
      // The helicopter is placed by its transform, which leaves the body's motion as it was;
      // without zeroing both velocities it would drift or spin off the hover point.
      body->setVelocity(qm::Vec3());
      body->setAngularVelocity(qm::Vec3());
    }
    myHeli->ForceDrag = kHookDrag;
  }
  setShown(CheckLadder, false);
  if (Beacon && Beacon2pos) Beacon->transform().setPosition(Beacon2pos->transform().position());
  // Called directly, so stepHooking lasts only within this call. SafeInCopter also undoes the
  // temporary state set above: the drag returns to 0, and the controls and Config::showGUI come
  // back on.
  SafeInCopter();
}

void FlyingCowMission::SafeInCopter() {
  // EnterLadderCheck is what sets stepHooking, so a call from elsewhere at another time changes
  // nothing.
  if (Step != stepHooking) return;
  if (cowNm && cowPos) {
    // Parented while inactive, so its collider joins the rig's body when it shows.
    const bool shown = cowNm->activeSelf();
    cowNm->setActive(false);
    // The false argument goes with the two local resets below: the cow takes its place from cowPos
    // instead of keeping its old world pose, and ends exactly on the holding point.
    cowNm->transform().setParent(&cowPos->transform(), false);
    cowNm->transform().setLocalPosition(qm::Vec3());
    cowNm->transform().setLocalRotation(qm::Quat::identity());
    cowNm->setActive(shown);
    if (auto* anim = cowNm->getComponentInChildren<AnimalAnimation>()) anim->Play("hang");
  }
  Step = stepCarry;
  showFlightControls(myGui, true);
  if (myCameraMove) myCameraMove->StopDecroche(true);
  if (myHeli) myHeli->ForceDrag = 0.0f;
  if (myWrite) {
    myWrite->InstructionMsg("Go back to the base", 6.0f, 0.25f);
    myWrite->ecrireTopLeft("Go back to the base", 0, true);
  }
  Config::showGUI = true;
  if (myHeli && Beacon2pos) {
    qm::Transform& heli = myHeli->transform();
    const qm::Vec3 target = Beacon2pos->transform().position();
    // The target takes the helicopter's own height, so it turns towards the farm without pitching:
    // from a height of 30 to a beacon at 5, it looks at a point at 30.
    heli.lookAt(qm::Vec3(target.x, heli.position().y, target.z));
  }
  playSound(cowSFX);
  SlowMode = false;
  if (myHeli) myHeli->setTopSpeed(maxSpeed);
}

// Swaps the hanging cow back for the standing one, for both ways of delivering. The position is
// read while cowNm still hangs in the sling. Only x, z and the heading carry over: a cow hanging
// at (120, 14, -40) with yPosEnd 3 stands at (120, 3, -40), upright whatever its tilt.
void FlyingCowMission::setCowDown() {
  if (Cow && cowNm) {
    const qm::Vec3 at = cowNm->transform().position();
    const float heading = cowNm->transform().eulerAngles().y;
    Cow->transform().setPositionAndRotation(qm::Vec3(at.x, yPosEnd, at.z),
                                            qm::Quat::euler(qm::Vec3(0.0f, heading, 0.0f)));
    if (auto* anim = Cow->getComponentInChildren<AnimalAnimation>()) anim->Play("idle1");
  }
  setShown(Cow, true);
  setShown(cowNm, false);
  setShown(aimant, false);
  setShown(rope, false);
  if (cowSFX && Cow) {
    // The sound source moves to the cow first, so the moo comes from where it now stands.
    cowSFX->transform().setPosition(Cow->transform().position());
    cowSFX->play();
  }
  // Out of the sling: the hanging cow no longer follows the rope.
  if (cowNm) cowNm->transform().setParent(&transform(), true);
}

void FlyingCowMission::landCow() {
  // Only a carried cow can be landed. MissionOK sets isFinnished, so a second entry into the drop
  // place does not win again.
  if (isFinnished || Step != stepCarry) return;
  setCowDown();
  // Rated before the win is reported, so Config already holds this mission's stars when WinMission
  // runs.
  MissionOK();
  if (manageMission) manageMission->WinMission();
}

void FlyingCowMission::OneMoreTrash() {
  if (isFinnished) return;
  if (auto magnet = qm::PartnerRef<CargoMagnet>::on(myAimant.get())) magnet->DettachObj();
  playSound(audioOk);
  setCowDown();
  // Counts the delivery only; the stars come from currentScore, the pickups.
  Config::currentScore2 += 1.0f;
  missionPREOK();
}

void FlyingCowMission::missionPREOK() {
  // Set before the pad is armed: from here another delivery is ignored, and getStar rates again at
  // each pickup.
  isFinnished = true;
  cancelInvoke();
  if (myWrite) {
    myWrite->ecrireTopLeft("Good Job ! Land on the pad", 2, true);
    myWrite->setRadarTarget(world().find("EndMission"));
  }
  // The pad only confirms the win for this kind: the stars stand from here (and grow with pickups on the way).
  rateCurrentScore();
  if (myWarn) myWarn->setWarning(true);
}

void FlyingCowMission::MissionOK() {
  isFinnished = true;
  rateCurrentScore();
}

void FlyingCowMission::getStar() {
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
  Config::currentScore += 1.0f;
  // Before the delivery a pickup only raises the counter, as the rating is still to come.
  // Afterwards the stars must be worked out again, but only in flight, so that a result already up
  // is not changed.
  if (isFinnished && Config::Step == Config::stepInGame) rateCurrentScore();
}

void FlyingCowMission::SecondBT() {
  // The magnet is looked up at each press and may be absent; nothing happens then.
  if (auto magnet = qm::PartnerRef<CargoMagnet>::on(myAimant.get())) magnet->DettachObj();
}
