/*
 * Keeps the pad on the vehicle's deck and judges the landing against the vehicle's arrival. Each
 * frame update moves the pad, then tests the lost screen, isFinnished, the intro and the arrival,
 * and only then refreshes the heading flag and the clock that missionOK later rates. Trigger
 * events switch the slow zone, while contacts come in through padContact and lead to missionOK
 * and, after a delay, fin. isFinnished is the shared latch: a win or a loss sets it, and later
 * contacts and zone changes are then ignored.
 */
#include "game/missions/types/TruckMain.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/core/NumberText.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/CheckMain.h"
#include "game/missions/MissionText.h"
#include "game/vehicles/AIMain.h"
#include "game/vehicles/BoatMove.h"

QM_COMPONENT(TruckMain, MissionController) {
  type.field("myPad", &TruckMain::myPad);
  type.field("myTruckPad", &TruckMain::myTruckPad);
  type.field("isBoat", &TruckMain::isBoat);
  type.field("myCar", &TruckMain::myCar);
  type.field("myBoat", &TruckMain::myBoat);
  type.field("CameraFirstPos", &TruckMain::CameraFirstPos);
  type.field("ForcePositionCopter", &TruckMain::ForcePositionCopter);
  type.field("isFinnished", &TruckMain::isFinnished);
  type.field("StepIntro", &TruckMain::StepIntro);
  type.field("count", &TruckMain::count);
  type.field("initSpeedHeli", &TruckMain::initSpeedHeli);
  type.field("SlowMode", &TruckMain::SlowMode);
  type.field("nbCol", &TruckMain::nbCol);
  type.field("mytime", &TruckMain::mytime);
  type.op("missionOK", &TruckMain::missionOK);
  type.op("missionFAILED", &TruckMain::missionFAILED);
  type.op("EnterSlowMode", &TruckMain::EnterSlowMode);
  type.op("ExitSlowMode", &TruckMain::ExitSlowMode);
  type.op("fin", &TruckMain::fin);
}

namespace {

// Both variants share the truck's hint list for the slow-zone hint and the failure.
constexpr const char* kTruckHelp = "level_help_message_land_truck";

}  // namespace

// The difference is taken around the circle: headings 350 and 10 are 20 degrees apart, not 340, so
// that is not backwards. Headings 10 and 200 are 170 apart, which is. Exactly 100 does not count.
bool TruckMain::facesBackwards(float vehicleHeading, float heliHeading) {
  return std::fabs(qm::math::deltaAngle(vehicleHeading, heliHeading)) > kBackwards;
}

int TruckMain::landingStars(float rounded, bool backwards, float star2) {
  // Tested before the time, so a backwards landing earns 3 stars however late it is. Otherwise the
  // limit itself still counts: with star2 at 30, a time of 30.0 gives 2 stars and 30.1 gives 1.
  if (backwards) return 3;
  return rounded <= star2 ? 2 : 1;
}

void TruckMain::awake() {
  qm::World& w = world();
  myPad = &gameObject();
  myGui = w.findPartner<MissionControls>("GuiControl");
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findPartner<HudText>("Main Camera");
  myCameraMove = w.findComponent<CameraMove>("Main Camera");
  myHeli = w.findComponent<HelicopterController>("Player");
  manageMission = w.findPartner<MissionFlow>("Missions");
  isFinnished = false;
}

std::string TruckMain::help(int index) const {
  // Only hint 0 has a boat text; the other indices read the truck's list in both variants.
  return missionArrayText(index == 0 && isBoat ? "level_help_message_land_boat" : kTruckHelp, index);
}

void TruckMain::start() {
  mytime = 0.0f;
  // Read before the slow zone can lower the cap, since ExitSlowMode restores this value; read
  // later, it could be the capped speed.
  if (myHeli) initSpeedHeli = myHeli->FORWARD_MAXSPEED;
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
  if (myGui) myGui->RefreshSecondBTTexture(false);
  followVehicle();
  if (myWrite) {
    myWrite->ecrireTopLeft(missionText(isBoat ? "msg_land_boat" : "msg_land_truck"), 0, true);
    myWrite->InstructionMsg(help(0), 0.0f, 0.5f);
  }
  StepIntro = true;
  count = 0.0f;
  if (myCameraMove && CameraFirstPos && myTruckPad) {
    const qm::Transform& cam = CameraFirstPos->transform();
    const qm::Transform& pad = myTruckPad->transform();
    myCameraMove->DecrocheAndGo(cam.position(), pad.position() - pad.up() * 2.0f, -cam.right());
  }
  showFlightControls(myGui, false);
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->playDelayed(kSoundDelay);
}

void TruckMain::followVehicle() {
  if (!myTruckPad || !myPad) return;
  const qm::Transform& place = myTruckPad->transform();
  myPad->transform().setPositionAndRotation(place.position(), place.rotation());
}

// Can return null when neither the driver nor myTruckPad is set, so update tests the result before
// using it.
const qm::GameObject* TruckMain::vehicle() const {
  if (isBoat && myBoat) return &myBoat->gameObject();
  if (!isBoat && myCar) return &myCar->gameObject();
  // The pad's place rides on the vehicle facing its way.
  return myTruckPad.get();
}

bool TruckMain::vehicleArrived() const {
  if (isBoat) return myBoat && myBoat->isFinnish;
  return myCar && myCar->isFinnish;
}

void TruckMain::fixedUpdate() {
  // The slow zone and the pad are where the deck is when the physics step runs, not a frame behind it.
  followVehicle();
}

void TruckMain::update() {
  followVehicle();
  // Tested ahead of isFinnished on purpose: after a touchdown the win is still pending for
  // kFinDelay s, and a loss in that time must cancel the queued fin.
  if (Config::Step == Config::stepFinFailed) {
    // The lost screen (a crash, or the vehicle first): quiet, and no second result.
    if (auto* sound = gameObject().getComponent<qm::AudioSource>(); sound && sound->isPlaying()) sound->stop();
    cancelInvoke();
    isFinnished = true;
    return;
  }
  if (isFinnished) return;
  // There is no return here, so the arrival and the heading are checked during the intro too.
  if (StepIntro && kIntro.advance(count)) {
    StepIntro = false;
    MissionIntro::finish(myWrite, myCameraMove, myGui);
  }
  if (vehicleArrived()) {
    missionFAILED();
    return;
  }
  // Refreshed until isFinnished is set, so missionOK rates the heading from the last frame before
  // the touchdown.
  if (const qm::GameObject* v = vehicle(); v && myHeli)
    Config::currentScore2 =
        facesBackwards(v->transform().eulerAngles().y, myHeli->transform().eulerAngles().y) ? 1.0f : 0.0f;
  if (Config::Step == Config::stepInGame) {
    mytime += qm::time().deltaTime;
    Config::winScore = CheckMain::oneDecimal(mytime);
  }
}

void TruckMain::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  nbCol += 1;
  // Called for each collider that enters; the SlowMode test inside makes the repeats harmless.
  EnterSlowMode();
}

void TruckMain::onTriggerExit(qm::Collider& other) {
  if (other.gameObject().layer() != layer::kPlayer) return;
  nbCol -= 1;
  // With two colliders inside, the first to leave brings the count to 1 and the zone stays active;
  // the second brings it to 0 and ends it. Resetting to 0 keeps an exit without a counted entry
  // from leaving -1, which would make the next count too low.
  if (nbCol <= 0) {
    ExitSlowMode();
    nbCol = 0;
  }
}

void TruckMain::EnterSlowMode() {
  if (isFinnished || SlowMode) return;
  SlowMode = true;
  if (myHeli) {
    myHeli->FORWARD_MAXSPEED = kSlowSpeed;
    myHeli->ChangeAllMaxspeed();
    myHeli->ChangeBackwardMaxspeed();
    myHeli->ForceStopEngine = true;
  }
  if (myWrite) myWrite->InstructionMsg(missionArrayText(kTruckHelp, 1), 5.0f, 0.3f);
}

void TruckMain::ExitSlowMode() {
  // After a win or a loss the speed cap is left as it stands.
  if (isFinnished || !SlowMode) return;
  SlowMode = false;
  if (myHeli) {
    myHeli->FORWARD_MAXSPEED = initSpeedHeli;
    myHeli->ChangeAllMaxspeed();
  }
}

void TruckMain::padContact(const qm::Collider& other) {
  if (isFinnished || other.gameObject().layer() != layer::kPlayer) return;
  // A touch alone is not a landing. Contacts are reported again each physics step, so one refused
  // while the helicopter is not yet on the ground is accepted later.
  if (myHeli && myHeli->IsOnGround) missionOK();
}

void TruckMain::missionOK() {
  // Set before the vehicle is stopped, so update returns before asking vehicleArrived again and
  // the forced stop cannot turn the win into a loss.
  isFinnished = true;
  if (myHeli) myHeli->SetForceReset();
  showFlightControls(myGui, false);
  if (isBoat) {
    if (myBoat) myBoat->ForceFinnish();
  } else if (myCar) {
    myCar->ForceFinnish();
  }
  // Rounded once and used for both the stars and the text, so the time shown is the time that was
  // rated.
  const float t = CheckMain::roundedTenths(mytime);
  Config::winNbStar = landingStars(t, Config::currentScore2 == 1.0f, Config::currentMISSION.star2);
  Config::winScore = floatText(t);
  // Without this object both Config values keep what they held before.
  if (ForcePositionCopter) {
    Config::ForcePositionCopter = ForcePositionCopter->transform().position();
    Config::ForceRotationCopter = ForcePositionCopter->transform().rotation();
  }
  invoke("fin", kFinDelay);
}

void TruckMain::fin() {
  if (manageMission) manageMission->WinMission();
}

void TruckMain::missionFAILED() {
  isFinnished = true;
  // The reason is handed over before the loss is declared.
  if (myFailure) myFailure->explainFailure(missionArrayText(kTruckHelp, 2));
  if (manageMission) manageMission->LostMission();
}
