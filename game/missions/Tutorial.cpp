/*
 * Runs the flying lesson as a state machine driven by Step. start() fetches the texts and partners
 * and hides the pads, then update() runs one case of its switch per frame. goStep() changes the
 * step and rearms the state the cases share: the clock count0, the entry flag once, handShown and
 * checkControlOK. The cases compute handPos, which onGui() draws, and send their texts to the
 * instruction panel. After the last step finish() clears isActive, and update() does nothing from
 * then on.
 */
#include "game/missions/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/render/Texture.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/CheckMain.h"
#include "game/missions/IntroTap.h"
#include "game/missions/MissionText.h"

QM_COMPONENT(Tutorial, qm::Behaviour) {
  type.field("WAITOK", &Tutorial::WAITOK);
  type.field("WAITCONTROL", &Tutorial::WAITCONTROL);
  type.field("guiHand", &Tutorial::guiHand);
  type.field("ForceHeliPos", &Tutorial::ForceHeliPos);
  type.field("isActive", &Tutorial::isActive);
  type.field("Step", &Tutorial::Step);
  type.field("handW", &Tutorial::handW);
  type.field("handH", &Tutorial::handH);
  type.field("handPos", &Tutorial::handPos);
  type.field("handShown", &Tutorial::handShown);
  type.field("once", &Tutorial::once);
  type.field("checkControlOK", &Tutorial::checkControlOK);
  type.field("count0", &Tutorial::count0);
}

namespace {

using Pad = MissionControls::Pad;

}  // namespace

// The fixed bound, about 9.4e-38, decides the result, since 1e-6 * a stays below a for any
// ordinary value. Exact zero fails, 0.01 passes (0.01 >= 1e-8), and NaN fails because comparisons
// with it are false.
bool Tutorial::used(float f) {
  const float a = std::fabs(f);
  return a >= std::max(1e-6f * a, std::numeric_limits<float>::min() * 8.0f);
}

void Tutorial::awake() {
  handPos = {0.0f, 0.0f};
  myCheck = gameObject().getComponent<CheckMain>();
}

void Tutorial::start() {
  // The flags are cleared and saved before the first step runs, and no later step touches them, so
  // leaving the lesson halfway keeps them cleared.
  Config::PadMode = 0;
  Config::missionTutorial = false;
  stored::tutorial.write(0);
  qm::prefs().save();

  const char* key = "level_help_message_tutorial";
  // The order must match the text array: index 2 fills msg22 and index 8 fills msgOK, so a text
  // inserted in the middle shifts those behind it.
  std::string* texts[] = {&msg1, &msg2, &msg22, &msg3, &msg4, &msg5, &msg6, &msg7, &msgOK};
  for (int i = 0; i < 9; ++i) *texts[i] = missionArrayText(key, i);

  myHeli = world().findComponent<HelicopterController>("Player");
  myCam = world().findComponent<CameraMove>("Main Camera");
  myGui = world().findPartner<MissionControls>("GuiControl");
  myWrite = world().findPartner<MissionWriter>("Main Camera");
  resetStep();
  Step = 0;

  if (myGui) {
    for (Pad p : {Pad::Left, Pad::Right, Pad::Center}) myGui->showPad(p, false);
    handW = 0.72f * myGui->buttonSize();
    handH = myGui->buttonSize();
  }
  if (myWrite) myWrite->InstructionBegin();
}

void Tutorial::resetStep() {
  count0 = 0.0f;
  handShown = false;
  once = true;
  checkControlOK = false;
}

// Setting once again makes the new step run its entry actions on the next update(), or in the same
// one when a tap brought us here ahead of the switch.
void Tutorial::goStep(int step, bool sound) {
  Step = step;
  resetStep();
  if (!sound) return;
  if (auto* audio = gameObject().getComponent<qm::AudioSource>()) audio->play();
}

// With WAITCONTROL at 6: a control used at 2 s still waits until 6 s have passed, one first used
// at 9 s moves on at once, and an unused one moves on after 12 s.
void Tutorial::controlWait(int next) {
  if ((count0 > WAITCONTROL && checkControlOK) || count0 > 2.0f * WAITCONTROL) goStep(next, true);
}

qm::Vec2 Tutorial::padAt(Pad pad) const { return myGui ? myGui->padPosition(pad) : qm::Vec2{0.0f, 0.0f}; }

// The swing covers 100 px either way and takes about 5.2 s, starting from the middle because
// count0 is 0 on entry. With a pad at (0, 400), a hand of 144 x 200 and wave at 100, the vertical
// case gives (28, 400).
void Tutorial::showHand(Pad pad, bool vertical) {
  const qm::Vec2 p = padAt(pad);
  const float wave = 100.0f * std::sin(1.2f * count0);
  if (vertical)
    handPos = {p.x + 100.0f - 0.5f * handW, p.y + 100.0f + wave - handH};
  else
    handPos = {p.x + 100.0f + wave - 0.5f * handH, p.y + 100.0f - handH};
}

void Tutorial::centreHand() {
  handPos = {padAt(Pad::Center).x, 50.0f * std::sin(1.2f * count0) + 100.0f - 0.7f * handW};
}

void Tutorial::update() {
  if (!isActive) return;
  // Once a result is up the lesson is silent.
  if (Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission) return;
  // This must come before once is read below, so that a tapped step shows its text in the same
  // frame.
  if (introTapped() && (Step == 0 || Step == 1)) goStep(Step + 1, false);

  const float dt = qm::time().deltaTime;
  HelicopterController* heli = myHeli.get();
  const bool entering = once;
  auto say = [&](const std::string& msg, float delay) {
    if (myWrite) myWrite->InstructionMsg(msg, 0.0f, delay);
    once = false;
  };
  auto bringBack = [&](Pad pad) {
    if (myGui) myGui->showPad(pad, true);
    handShown = true;
  };

  switch (Step) {
    case 0:
      // once stays true until say() clears it, so the entry condition holds through the first
      // second and the welcome is still given only once.
      if (entering && count0 > 1.0f) say(msg1, 0.3f);
      count0 += dt;
      if (count0 > 8.0f) goStep(1, false);
      break;
    case 1:
      if (entering) say(msg2, 0.3f);
      count0 += dt;
      if (count0 > 8.0f) goStep(2, false);
      break;
    case 2:
      if (entering) {
        bringBack(Pad::Center);
        say(msg22, 0.3f);
      }
      count0 += dt;
      centreHand();
      // One frame of camera rotation is enough: the flag stays set until goStep() clears it.
      if (myCam && !(myCam->rotateView == qm::Vec3{})) checkControlOK = true;
      controlWait(3);
      break;
    case 4:
      if (entering) {
        bringBack(Pad::Left);
        say(msg3, 0.3f);
      }
      count0 += dt;
      showHand(Pad::Left, true);
      if (heli) {
        if (used(heli->forceAltitude)) checkControlOK = true;
        heli->forceStrafe = 0.0f;
      }
      controlWait(5);
      break;
    case 6:
      // The left pad is already visible from step 4; only the hand has to return, because goStep()
      // hid it.
      if (entering) {
        handShown = true;
        say(msg4, 0.3f);
      }
      count0 += dt;
      showHand(Pad::Left, false);
      if (heli && used(heli->forceStrafe)) checkControlOK = true;
      controlWait(7);
      break;
    case 8:
      if (entering) {
        bringBack(Pad::Right);
        say(msg5, 0.3f);
      }
      count0 += dt;
      showHand(Pad::Right, false);
      if (heli) {
        if (used(heli->forceRight)) checkControlOK = true;
        heli->forceForward = 0.0f;
      }
      controlWait(9);
      break;
    case 10:
      if (entering) {
        handShown = true;
        say(msg6, 0.3f);
      }
      count0 += dt;
      showHand(Pad::Right, true);
      if (heli && used(heli->forceRight)) checkControlOK = true;
      controlWait(11);
      break;
    case 3:
    case 5:
    case 7:
    case 9:
      if (entering) say(msgOK, 0.15f);
      count0 += dt;
      // Praise steps are the odd numbers between the control steps, so adding one leads to the
      // next control, as from 3 to 4.
      if (count0 > WAITOK) goStep(Step + 1, false);
      break;
    case 11:
      if (entering) say(msg7, 0.15f);
      count0 += dt;
      if (count0 > WAITCONTROL) goStep(kLastStep, false);
      break;
    default: finish(); break;
  }
}

void Tutorial::finish() {
  if (myWrite) myWrite->EndInstruction();
  isActive = false;
  handShown = false;
  if (myGui)
    for (Pad p : {Pad::Left, Pad::Right, Pad::Center}) myGui->showPad(p, true);
  // The panel and pads are restored for everyone; only the camera release and the move to
  // ForceHeliPos are skipped for a player who has passed the first check.
  if (myCheck && myCheck->passFirstCheck) return;
  if (myCam) myCam->StopDecroche(true);
  if (ForceHeliPos && myHeli) {
    qm::Transform& heli = myHeli->transform();
    heli.setRotation(ForceHeliPos->transform().rotation());
    heli.setPosition(ForceHeliPos->transform().position());
  }
}

void Tutorial::onGui() {
  if (!handShown || guiHand.empty()) return;
  if (!handLoaded_) {
    handLoaded_ = true;  // a missing picture is reported once, not every frame
    hand_ = qm::Texture::load(guiHand);
  }
  if (hand_) qm::Gui::drawTexture({handPos.x, handPos.y, handW, handH}, hand_);
}
