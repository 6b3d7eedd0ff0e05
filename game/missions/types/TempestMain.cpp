/*
 * Moves the mission along with flags tested in a fixed order each frame: the lost screen first,
 * then isFinnished, then StepIntro, and last SlowMode, which the pickup zone sets and which arms
 * the touchdown test. Delayed steps are requested by method name, so renaming a method means
 * changing its string too. ForceForce and StopForce schedule each other, so once the intro has
 * started the chain it renews itself until cancelInvoke breaks it.
 */
#include "game/missions/types/TempestMain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/CommonStars.h"
#include "game/missions/MissionText.h"

QM_COMPONENT(TempestMain, MissionController) {
  StormGusts::registerGustFields(type);
  type.field("isFinnished", &TempestMain::isFinnished);
  type.field("audioOk", &TempestMain::audioOk);
  type.field("myBeacon", &TempestMain::myBeacon);
  type.field("beaconPos2", &TempestMain::beaconPos2);
  type.field("CameraFirstPos", &TempestMain::CameraFirstPos);
  type.field("SlowMode", &TempestMain::SlowMode);
  type.field("StepIntro", &TempestMain::StepIntro);
  type.field("count", &TempestMain::count);
  type.field("Colis", &TempestMain::Colis);
  type.field("Star2", &TempestMain::Star2);
  type.op("EnterSlowMode", &TempestMain::EnterSlowMode);
  type.op("ExitSlowMode", &TempestMain::ExitSlowMode);
  type.op("missionPREOK", &TempestMain::missionPREOK);
  type.op("MissionOK", &TempestMain::MissionOK);
  type.op("getStar", &TempestMain::getStar);
  type.op("ForceForce", &TempestMain::ForceForce);
  type.op("StopForce", &TempestMain::StopForce);
}

namespace {

std::string stormHelp(int line) { return missionArrayText("level_help_message_tempest", line); }

}  // namespace

void TempestMain::awake() {
  qm::World& w = world();
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myGui = w.findPartner<MissionControls>("GuiControl");
  myCameraMove = w.findComponent<CameraMove>("Main Camera");
  myWarn = w.findPartner<EndPadBlinker>("EndMission");
  isFinnished = false;
  beginStorm(w);
}

void TempestMain::start() {
  setShown(Star2, false);
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
  if (myGui) myGui->RefreshSecondBTTexture(false);
  StepIntro = true;
  count = 0.0f;
  // Written while the beacon still shows, so the arrow takes it as its target.
  if (myWrite) {
    myWrite->ecrireTopLeft(missionText("msg_go_mountain"), 0, true);
    myWrite->InstructionMsg(stormHelp(0), 0.0f, 0.5f);
  }
  if (myCameraMove && CameraFirstPos && Colis) {
    const qm::Transform& cam = CameraFirstPos->transform();
    const qm::Transform& bottles = Colis->transform();
    myCameraMove->DecrocheAndGo(cam.position(), bottles.position() + bottles.up() * 2.0f, cam.right());
  }
  showFlightControls(myGui, false);
  setShown(myBeacon, false);
}

void TempestMain::update() {
  if (Config::Step == Config::stepFinFailed) {
    // Lost (a crash): the storm stops pushing the wreck, and nothing more is reported.
    if (!lost_) {
      // The flag makes this run once. cancelInvoke also drops a pending missionPREOK, so a crash
      // within 3 s of the touchdown brings no bottles aboard; the calm returned by stopGust is
      // ignored, so no further gust is timed.
      lost_ = true;
      cancelInvoke();
      stopGust();
    }
    return;
  }
  if (isFinnished) return;
  if (StepIntro) {
    if (kIntro.advance(count)) endIntro();
    return;
  }
  if (SlowMode && myHeli && myHeli->IsOnGround) {
    // Set at the touchdown, not when loading ends: otherwise each frame of the 3 s wait would
    // queue another missionPREOK. It also freezes SlowMode, as both zone methods test it.
    isFinnished = true;
    invoke("missionPREOK", kLoadTime);
  }
}

void TempestMain::endIntro() {
  StepIntro = false;
  MissionIntro::finish(myWrite, myCameraMove, myGui);
  setShown(myBeacon, true);
  setShown(Star2, true);
  // The gust chain starts here and not in awake, so an intro that runs its full 12 s puts the
  // first gust 15.5 s after its start.
  invoke("ForceForce", kFirstGust);
}

void TempestMain::EnterSlowMode() {
  if (isFinnished || SlowMode) return;
  SlowMode = true;
  if (myWrite) {
    myWrite->ecrireTopLeft(missionText("msg_land_oxygen"), 0, true);
    myWrite->InstructionMsg(stormHelp(1), 6.0f, 0.3f);
  }
  if (myHeli) myHeli->ForceStopEngine = true;
}

void TempestMain::ExitSlowMode() {
  // Only the flag is cleared; ForceStopEngine stays as EnterSlowMode left it.
  if (!isFinnished) SlowMode = false;
}

void TempestMain::missionPREOK() {
  setShown(Colis, false);
  if (audioOk) audioOk->play();
  if (myBeacon && beaconPos2) myBeacon->transform().setPosition(beaconPos2->transform().position());
  if (myWrite) {
    myWrite->ecrireTopLeft(missionText("msg_land_pad"), 2, true);
    myWrite->InstructionMsg(stormHelp(2), 7.0f, 0.3f);
  }
  if (myWarn) myWarn->setWarning(true);
}

void TempestMain::MissionOK() {
  // The pending call has to go as well as the current gust, or a waiting ForceForce would start
  // the cycle again.
  cancelInvoke();
  stopGust();
  rateCurrentScore();
}

void TempestMain::getStar() {
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
  Config::currentScore += 1.0f;
}

// startGust both begins the gust and gives its length, which becomes the delay. From one gust's
// start to the next takes 2.5 + 0.7 = 3.2 s at the shortest and 3.5 + 1.7 = 5.2 s at the longest.
void TempestMain::ForceForce() { invoke("StopForce", startGust()); }

void TempestMain::StopForce() { invoke("ForceForce", stopGust()); }

void TempestMain::fixedUpdate() { pushHelicopter(); }

void TempestMain::onDestroy() { endStorm(); }
