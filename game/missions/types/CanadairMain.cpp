/*
 * Runs the firefighting flight from the intro shot to the landing pad and keeps the bucket's
 * water. update fills FillwaterCL while the bucket is in water and drains it while isVidange is
 * set. SecondBT flips isVidange, the fires read it to lose life, and update then reads their
 * isLife to recount them. When none burns, missionPREOK sends the player to the pad, and MissionOK
 * rates what getStar has added to Config::currentScore. onGui draws the gauge from FillwaterCL and
 * takes its position from the writer's label.
 */
#include "game/missions/types/CanadairMain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/math/Scalar.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/flight/Bucket.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/CommonStars.h"
#include "game/missions/MissionText.h"
#include "game/missions/Write.h"
#include "game/missions/types/CanadairFire.h"

QM_COMPONENT(CanadairMain, MissionController) {
  type.field("isFinnished", &CanadairMain::isFinnished);
  type.field("allChildren", &CanadairMain::allChildren);
  type.field("myBucket", &CanadairMain::myBucket);
  type.field("FillwaterCL", &CanadairMain::FillwaterCL);
  type.field("isVidange", &CanadairMain::isVidange);
  type.field("WaterFall", &CanadairMain::WaterFall);
  type.field("audioWaterfall", &CanadairMain::audioWaterfall);
  type.field("nbFireExtinguish", &CanadairMain::nbFireExtinguish);
  type.field("SlowMode", &CanadairMain::SlowMode);
  type.field("initSpeedHeli", &CanadairMain::initSpeedHeli);
  type.field("StepIntro", &CanadairMain::StepIntro);
  type.field("count", &CanadairMain::count);
  type.field("invokeOnce", &CanadairMain::invokeOnce);
  type.field("myBeacon", &CanadairMain::myBeacon);
  type.field("CameraFirstPos", &CanadairMain::CameraFirstPos);
  type.field("isFireInVillage", &CanadairMain::isFireInVillage);
  type.field("isCarAccident", &CanadairMain::isCarAccident);
  type.field("JaugeWater", &CanadairMain::JaugeWater);
  type.field("JaugeFill", &CanadairMain::JaugeFill);
  type.field("rectTexture", &CanadairMain::rectTexture);
  type.field("rectTextureFill", &CanadairMain::rectTextureFill);
  type.field("fillwaterMin", &CanadairMain::fillwaterMin);
  type.field("fillwaterMax", &CanadairMain::fillwaterMax);
  type.op("SecondBT", &CanadairMain::SecondBT);
  type.op("EnterSlowMode", &CanadairMain::EnterSlowMode);
  type.op("ExitSlowMode", &CanadairMain::ExitSlowMode);
  type.op("writeFire", &CanadairMain::writeFire);
  type.op("missionPREOK", &CanadairMain::missionPREOK);
  type.op("MissionOK", &CanadairMain::MissionOK);
  type.op("getStar", &CanadairMain::getStar);
}

namespace {

bool fireMissionStopped() { return Config::Step == Config::stepFin || Config::Step == Config::stepFinFailed; }

}  // namespace

void CanadairMain::awake() {
  qm::World& w = world();
  myGui = w.findPartner<MissionControls>("GuiControl");
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myCameraMove = w.findComponent<CameraMove>("Main Camera");
  myHeli = w.findComponent<HelicopterController>("Player");
  myWarn = w.findPartner<EndPadBlinker>("EndMission");
  writer_ = w.findOptionalComponent<Write>("Main Camera");
  // The list is rebuilt from the children of "AllFire", so entries already in it are dropped.
  allChildren.clear();
  if (qm::Transform* fires = transform().find("AllFire"))
    for (CanadairFire* fire : fires->gameObject().getComponentsInChildren<CanadairFire>(true))
      allChildren.emplace_back(fire);
  if (audioWaterfall) audioWaterfall->volume = kPourVolume;
  isFinnished = false;
  nbFireExtinguish = 0;
  if (auto* player = w.findComponent<PlayerMoveCopter2>("Player")) player->myCanadairMain = this;
}

void CanadairMain::start() {
  if (WaterFall) WaterFall->emissionEnabled = false;
  // Kept before any slow zone can change the cap, because ExitSlowMode sets this value again.
  if (myHeli) initSpeedHeli = myHeli->FORWARD_MAXSPEED;
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
  if (myWrite) myWrite->ecrireTopLeft(missionText("msg_get_water"), 0, false);

  const float w = Config::WidthRatio;
  fillwaterMin = 8.0f * w;
  // The fill is narrower than its frame: at a WidthRatio of 1 it is 135 px wide and ends 8 px from
  // the right edge, which leaves 7 px at the left of the 150 px frame.
  fillwaterMax = 150.0f * w - 15.0f * w;
  // The top of 0 is provisional; onGui places the frame again whenever it draws.
  rectTexture = qm::Rect(qm::Gui::screenWidth() - 150.0f * w, 0.0f, 150.0f * w, 18.0f * w);

  // The village text wins when both variant flags are set.
  const char* help = isFireInVillage ? "level_help_message_fire_village"
                     : isCarAccident ? "level_help_message_fire_cars"
                                     : "level_help_message_fire_forest";
  if (myWrite) myWrite->InstructionMsg(missionArrayText(help, 0), 0.0f, 0.5f);

  if (myGui) myGui->RefreshSecondBTTexture(false);
  StepIntro = true;
  count = 0.0f;
  // The shot is aimed 2 m above the first fire, along the fire's own up axis. With no camera
  // object or no fire this step is skipped, but the intro still runs its time and ends through
  // endIntro.
  if (myCameraMove && CameraFirstPos && !allChildren.empty() && allChildren.front()) {
    const qm::Transform& cam = CameraFirstPos->transform();
    const qm::Transform& fire = allChildren.front()->transform();
    myCameraMove->DecrocheAndGo(cam.position(), fire.position() + fire.up() * 2.0f, cam.right());
  }
  showFlightControls(myGui, false);
  // The beacon stays hidden during the intro and comes back in endIntro.
  setShown(myBeacon, false);
}

void CanadairMain::endIntro() {
  StepIntro = false;
  MissionIntro::finish(myWrite, myCameraMove, myGui);
  setShown(myBeacon, true);
}

void CanadairMain::update() {
  if (Config::Step == Config::stepInGameButNotReady) Config::Step = Config::stepInGame;
  // Tested before the water and the fires, so an ended mission neither drains the bucket nor
  // recounts, and the repeating progress line stops.
  if (fireMissionStopped()) {
    stopPouring();
    cancelInvoke();
    return;
  }
  const float dt = qm::time().deltaTime;
  if (StepIntro && kIntro.advance(count)) endIntro();
  if (myBucket && myBucket->isWatter && FillwaterCL < 1.0f) {
    // invokeOnce is not lowered again here, so later refills do not start a second progress timer.
    if (!invokeOnce) {
      invokeOnce = true;
      invokeRepeating("writeFire", kProgressFirst, kProgressEvery);
    }
    // A 0.02 s frame adds 0.0028. The clamp holds the level at 1, which keeps the gauge's fill
    // inside its frame.
    FillwaterCL = qm::math::clamp(FillwaterCL + kFillRate * dt, 0.0f, 1.0f);
  }
  if (isVidange && FillwaterCL > 0.0f) {
    FillwaterCL -= kPourRate * dt;
    // The last step can overshoot, for example from 0.0005 by 0.0008, so the level is put back to
    // exactly 0 before the stream is cut.
    if (FillwaterCL <= 0.0f) {
      FillwaterCL = 0.0f;
      stopPouring();
    }
    // Dipped back into the water: the stream stops while it refills.
    if (myBucket && myBucket->isWatter) stopPouring();
  }
  // Filling and pouring go on above even after the last fire is out; just the recount and the call
  // to missionPREOK end here.
  if (isFinnished) return;

  // The count and the flag are built afresh each frame, so they follow the fires without being
  // told of changes.
  bool burning = false;
  nbFireExtinguish = 0;
  Config::currentScore2 = 0.0f;
  for (const qm::Ref<CanadairFire>& fire : allChildren) {
    if (!fire) continue;
    if (fire->isLife > 0.0f)
      burning = true;
    else
      nbFireExtinguish += 1;
    if (fire->isPlayerIn) Config::currentScore2 = 1.0f;
  }
  // missionPREOK raises isFinnished, so the return above keeps it from being called again on the
  // next frame.
  if (!burning) missionPREOK();
}

void CanadairMain::stopPouring() {
  isVidange = false;
  if (audioWaterfall) audioWaterfall->pause();
  if (WaterFall) WaterFall->emissionEnabled = false;
  if (myGui) myGui->RefreshSecondBTTexture(false);
}

// One button does both jobs: it stops a running stream, or starts one if there is any water. The
// sound, the stream, isVidange and the button picture change together, so they must stay in step
// with stopPouring.
void CanadairMain::SecondBT() {
  bool pouring = false;
  if (isVidange) {
    if (audioWaterfall) audioWaterfall->pause();
  } else if (FillwaterCL > 0.0f) {
    if (audioWaterfall) audioWaterfall->play();
    pouring = true;
  } else {
    return;  // an empty bucket: nothing to pour
  }
  if (WaterFall) {
    WaterFall->emissionEnabled = pouring;
    if (pouring && !WaterFall->isPlaying()) WaterFall->play();
  }
  isVidange = pouring;
  if (myGui) myGui->RefreshSecondBTTexture(pouring);
}

// SlowMode pairs the two calls: a second entry, or an exit without an entry, changes nothing.
void CanadairMain::EnterSlowMode() {
  if (isFinnished || SlowMode) return;
  SlowMode = true;
  if (myHeli) myHeli->setTopSpeed(kSlowSpeed);
  // The slow-zone hint is the second line of the car-accident help in every variant.
  if (myWrite) myWrite->InstructionMsg(missionArrayText("level_help_message_fire_cars", 1), 5.0f, 0.3f);
}

void CanadairMain::ExitSlowMode() {
  if (isFinnished || !SlowMode) return;
  SlowMode = false;
  if (myHeli) myHeli->setTopSpeed(initSpeedHeli);
}

// With 2 of 5 fires out the counted part reads "2 / 5" before its digits are localized.
// nbFireExtinguish is the value of update's latest recount.
void CanadairMain::writeFire() {
  if (!myWrite) return;
  const std::string counted = std::to_string(nbFireExtinguish) + " / " + std::to_string(allChildren.size());
  myWrite->ecrireTopLeft(missionText("msg_fire_ext") + " : " + FPLocalization::NumberToLocalizedString(counted), 0,
                         true);
}

void CanadairMain::missionPREOK() {
  isFinnished = true;
  // Stops the progress timer, so its line cannot follow the landing text.
  cancelInvoke();
  qm::GameObject* pad = world().find("EndMission");
  if (myWrite) {
    myWrite->ecrireTopLeft(missionText("msg_land_pad"), 2, true);
    myWrite->setRadarTarget(pad);
  }
  setShown(myBeacon, false);
  if (myWarn) myWarn->setWarning(true);
}

void CanadairMain::MissionOK() { rateCurrentScore(); }

void CanadairMain::playMissionSound() {
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
}

// A star is counted here alone: CanadairFire calls playMissionSound directly, so putting out a
// fire gives the sound without adding to the score.
void CanadairMain::getStar() {
  playMissionSound();
  Config::currentScore += 1.0f;
}

void CanadairMain::onGui() {
  if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
  // The gauge gives way while an instruction is on screen.
  if (myWrite && myWrite->instructionActive()) return;
  const float w = Config::WidthRatio;
  // Under the objective line's anchor (the writer's labelRectLeft, at the top).
  float top = 0.0f;
  if (const Write* writer = writer_.get()) top = writer->labelRectLeft.y + writer->labelRectLeft.height;
  const float y = top + 4.0f * w;
  const float screen = qm::Gui::screenWidth();
  // The right end stays fixed and the fill grows to the left. At a WidthRatio of 1, an 800 px
  // screen and a half-full bucket, it is 67.5 px wide and spans 724.5 to 792.
  const float fillWidth = fillwaterMax * FillwaterCL;
  rectTextureFill = qm::Rect(screen - fillwaterMin - fillWidth, y, fillWidth, 18.0f * w);
  rectTexture = qm::Rect(screen - 150.0f * w, y, 150.0f * w, 18.0f * w);
  // Each texture is loaded at the first draw that needs it and then kept.
  if (!frameTexture_ && !JaugeWater.empty()) frameTexture_ = qm::Texture::load(JaugeWater);
  if (!fillTexture_ && !JaugeFill.empty()) fillTexture_ = qm::Texture::load(JaugeFill);
  // The fill is drawn first, so the frame lies over it.
  if (fillWidth > 0.0f) qm::Gui::drawTexture(rectTextureFill, fillTexture_);
  qm::Gui::drawTexture(rectTexture, frameTexture_);
}
