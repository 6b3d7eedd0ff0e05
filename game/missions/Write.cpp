/*
 * Shows the in-flight texts by splitting the work between callers, update() and onGui(). Callers
 * only record texts and flags; update() turns them into the arrow's angle, the wrong-way state and
 * the typed letters, and onGui() draws the notice and refreshes the objective widgets.
 * isInstruction links the two sides: while it is set the typewriter runs and the objective line is
 * not refreshed. AwakeME() prepares the pace, the colours and the arrow's origin, and finishes
 * with Clear().
 */
#include "game/missions/Write.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSkin.h"
#include "engine/gui/UIText.h"
#include "engine/gui/Utf8.h"
#include "engine/math/Scalar.h"
#include "game/core/Config.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/MissionText.h"

QM_COMPONENT(Write, qm::Behaviour) {
  type.field("msgTopLeft", &Write::msgTopLeft);
  type.field("colorTopLeft", &Write::colorTopLeft);
  type.field("isPause", &Write::isPause);
  type.field("labelRectLeft", &Write::labelRectLeft);
  type.field("hasFailedExplication", &Write::hasFailedExplication);
  type.field("failedExplication", &Write::failedExplication);
  type.field("labelTopLeft", &Write::labelTopLeft);
  type.field("initLabelTopLeft", &Write::initLabelTopLeft);
  type.field("labelMission", &Write::labelMission);
  type.field("msgMission", &Write::msgMission);
  type.field("colorMission", &Write::colorMission);
  type.field("colorRouge", &Write::colorRouge);
  type.field("colorVert", &Write::colorVert);
  type.field("RadarTexture", &Write::RadarTexture);
  type.field("missionText", &Write::missionText);
  type.field("hasRadar", &Write::hasRadar);
  type.field("radarTarget", &Write::radarTarget);
  type.field("radarFrom", &Write::radarFrom);
  type.field("myParam2Point", &Write::myParam2Point);
  type.field("labelLimit", &Write::labelLimit);
  type.field("msgLimit", &Write::msgLimit);
  type.field("radarAlert", &Write::radarAlert);
  type.field("beginCountAlert", &Write::beginCountAlert);
  type.field("activeAlert", &Write::activeAlert);
  type.field("isInstruction", &Write::isInstruction);
  type.field("audioTypeWriter", &Write::audioTypeWriter);
  type.field("InstructionCanvas", &Write::InstructionCanvas);
  type.field("InstructionText", &Write::InstructionText);
  type.field("msgInstruction", &Write::msgInstruction);
  type.field("countLettreInstruction", &Write::countLettreInstruction);
  type.field("countTotalInstruction", &Write::countTotalInstruction);
  type.field("countDelayInstruction", &Write::countDelayInstruction);
  type.field("countTimeInstruction", &Write::countTimeInstruction);
  type.field("delayInstruction", &Write::delayInstruction);
  type.field("waitTime", &Write::waitTime);
  type.field("isArabic", &Write::isArabic);

  type.op("AwakeME", &Write::AwakeME);
  type.op("Clear", &Write::Clear);
  type.op("InstructionBegin", &Write::InstructionBegin);
  type.op("InstructionEnd", &Write::InstructionEnd);
  type.op("ecrirePause", &Write::ecrirePause);
  type.op("clearPause", &Write::clearPause);
  type.op("changeTextFin", &Write::changeTextFin);
  // Scripted and button calls carry one text: the objective in white with its arrow, a notice (empty: off), an
  // instruction that stays until ended, a white mission message, a target named in the world.
  type.op("ecrireTopLeft", std::function<void(Write&, const std::string&)>(
                               [](Write& w, const std::string& msg) { w.ecrireTopLeft(msg, 0, true); }));
  type.op("ecrireLimit", std::function<void(Write&, const std::string&)>(
                             [](Write& w, const std::string& msg) { w.ecrireLimit(!msg.empty(), msg); }));
  type.op("InstructionMsg", std::function<void(Write&, const std::string&)>(
                                [](Write& w, const std::string& msg) { w.InstructionMsg(msg, 0.0f, 0.0f); }));
  type.op("ecrireMission", std::function<void(Write&, const std::string&)>(
                               [](Write& w, const std::string& msg) { w.ecrireMission(msg, 0); }));
  // An empty name drops the target; update() and onGui() then leave the arrow's angle as it was
  // until a new target is set.
  type.op("changeBeacon", std::function<void(Write&, const std::string&)>([](Write& w, const std::string& name) {
            w.changeBeacon(name.empty() ? nullptr : w.world().find(name));
          }));
}

namespace {

// The first n code points of a text (characters, not bytes: the typewriter must never cut a letter in two).
std::string firstCharacters(const std::string& text, int n) {
  // Byte offset of the next unread character; utf8::next moves it past one whole code point at a
  // time.
  std::size_t pos = 0;
  for (int i = 0; i < n && pos < text.size(); ++i) qm::utf8::next(text, pos);
  return text.substr(0, pos);
}

}  // namespace

// An empty reference is ignored, so a scene may leave a widget out.
void Write::show(const qm::Ref<qm::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

void Write::AwakeME() {
  // Either localization flag turns typing off: the text then appears in one piece, and waitTime is
  // 0 to match.
  const bool whole = FPLocalization::replaceFonts || FPLocalization::laterByLater;
  waitTime = whole ? 0.0f : kTypingWait;
  isArabic = whole;
  colorRouge = {0.88f, 0.0f, 0.0f, 1.0f};
  colorVert = {0.0f, 0.88f, 0.0f, 1.0f};
  colorTopLeft = qm::Color::white();
  labelRectLeft = {};
  radarFrom = world().find("Player");
  myParam2Point = Param2Point{};
  isPause = false;
  isInstruction = false;
  show(InstructionCanvas, false);
  Clear();
}

// Dropping labelMission lets the layer draw again after a result. Pause, the radar target and the
// objective text are left alone.
void Write::Clear() {
  labelTopLeft = false;
  labelMission = false;
  labelLimit = false;
  msgLimit.clear();
  // The watch's count goes with it, so the next race does not open with a stale notice.
  radarAlert = false;
  activeAlert = false;
  beginCountAlert = 0.0f;
  failedExplication.clear();
  InstructionEnd();
}

// Must be called before ecrireMission(), which joins the reason to its message at the moment it is
// called. The flag stays set until clearFailedExplication().
void Write::explainFailure(const std::string& reason) {
  failedExplication = reason;
  hasFailedExplication = true;
}

void Write::ecrireTopLeft(const std::string& msg, int color, bool radar) {
  hasRadar = radar;
  radarAlert = Config::currentMISSION.Type == kRaceType;
  // Without a "Beacon" the former target stays. A caller that wants another target has to call
  // setRadarTarget() after this, or the beacon replaces it.
  if (qm::GameObject* beacon = world().find("Beacon")) radarTarget = beacon;
  msgTopLeft = msg;
  if (color == 2)
    colorTopLeft = colorVert;
  else if (color == 1)
    colorTopLeft = colorRouge;
  else if (color == 0)
    colorTopLeft = qm::Color::white();
  labelTopLeft = true;
  // Makes the next onGui() that reaches the objective line push the new text into its widget.
  initLabelTopLeft = false;
}

void Write::setRadarTarget(qm::GameObject* target) { radarTarget = target; }

void Write::ecrireLimit(bool write, const std::string& msg) {
  msgLimit = msg;
  labelLimit = write;
}

// Restarts the panel from nothing, so a new message may replace one still being typed. A time of 0
// becomes kInstructionForever, which leaves the closing to InstructionEnd() or a later message.
void Write::InstructionMsg(const std::string& msg, float time, float delay) {
  countLettreInstruction = 0;
  countDelayInstruction = 0.0f;
  countTimeInstruction = 0.0f;
  delayInstruction = delay;
  countTotalInstruction = time == 0.0f ? kInstructionForever : time;
  msgInstruction = msg;
  isInstruction = true;
  if (InstructionText) InstructionText->setText("");
  show(InstructionCanvas, true);
}

// With an empty message typeInstruction() returns before its clock moves, so this state lasts
// until a message or InstructionEnd() arrives. It does not open the canvas; it only keeps the
// objective line from being refreshed.
void Write::InstructionBegin() {
  isInstruction = true;
  msgInstruction.clear();
}

void Write::InstructionEnd() {
  isInstruction = false;
  show(InstructionCanvas, false);
  // update() no longer reaches the typewriter once isInstruction is false, so a sound still
  // playing has to be stopped here.
  stopTyping();
}

void Write::ecrireMission(const std::string& msg, int color) {
  // The panel is closed first, because update() would otherwise go on typing and sounding behind
  // the result.
  InstructionEnd();
  colorMission = color != 0 ? colorRouge : qm::Color::white();
  labelMission = true;
  msgMission = hasFailedExplication ? msg + "\n" + failedExplication : msg;
}

void Write::clearPause() {
  isPause = false;
  initLabelTopLeft = false;
}

void Write::update() {
  const float dt = qm::time().deltaTime;
  // Needs both ends: if the target or the player is missing, the last angle stays and the
  // wrong-way watch stands still.
  if (hasRadar && radarTarget && radarFrom) {
    const qm::Transform& from = radarFrom->transform();
    myParam2Point.calculParam(from.position(), radarTarget->transform().position(), from.eulerAngles().y);
    // The watch counts only during play, so time spent in other game steps does not raise the
    // notice.
    if (radarAlert && Config::Step == Config::stepInGame) watchWrongWay(dt);
  }
  if (isInstruction) typeInstruction(dt);
}

// The count gives the notice inertia. It is raised after just over 2 s facing away, then stops
// counting; facing the target drains it at 1.5 per second, so the notice clears after about 1.3 s.
// One second away followed by half a second facing leaves 0.25, not 0. At exactly 90 degrees the
// count holds.
void Write::watchWrongWay(float dt) {
  const float a = std::fabs(myParam2Point.angleXZ);
  if (a > 90.0f && !activeAlert) {
    beginCountAlert += dt;
    if (beginCountAlert > kWrongWayRaise) activeAlert = true;
  } else if (a < 90.0f && beginCountAlert > 0.0f) {
    beginCountAlert -= kWrongWayDecay * dt;
    if (beginCountAlert <= 0.0f) activeAlert = false;
  }
  // The leading :: is needed because the member missionText hides the function of that name. Text
  // and flag are rewritten on each watched frame, so the watch owns the notice line while it runs.
  msgLimit = "!! " + ::missionText("wrong_way") + " !!";
  labelLimit = activeAlert;
}

void Write::typeInstruction(float dt) {
  if (msgInstruction.empty()) return;
  // The clock starts with the message, so a timed panel's duration includes the delay before the
  // first letter.
  if (countDelayInstruction < countTotalInstruction) {
    countDelayInstruction += dt;
    if (countDelayInstruction < delayInstruction) return;
    if (countDelayInstruction > countTotalInstruction) {
      InstructionEnd();
      return;
    }
  }
  // Also reached only after the delay, so whole texts appear when typing would have begun.
  if (isArabic) {
    if (InstructionText) InstructionText->setText(msgInstruction);
    stopTyping();
    return;
  }
  const int length = static_cast<int>(qm::utf8::length(msgInstruction));
  // The count runs one past the length: a 5-letter text is complete at 5, and 6 leads to the
  // branch that stops the sound.
  if (countLettreInstruction <= length) {
    countTimeInstruction += dt;
    if (InstructionText) InstructionText->setText(firstCharacters(msgInstruction, countLettreInstruction));
    if (countTimeInstruction > waitTime) {
      // Subtracting instead of zeroing keeps the average pace. With frames of 0.033 s the second
      // reaches 0.066, shows one more letter and carries 0.006 over. At most one letter is added
      // per frame, so a slow frame's surplus is used up by later ones.
      countTimeInstruction -= waitTime;
      ++countLettreInstruction;
      playTyping();
    }
  } else {
    stopTyping();
  }
}

// Called for each letter, but a sound already playing is not restarted, so the clicks run on
// instead of stuttering.
void Write::playTyping() {
  if (audioTypeWriter && audioTypeWriter->isActiveAndEnabled() && !audioTypeWriter->isPlaying())
    audioTypeWriter->play();
}

void Write::stopTyping() {
  if (audioTypeWriter && audioTypeWriter->isPlaying()) audioTypeWriter->stop();
}

// Height and font grow by the same ratio, so the text keeps its fit: at a WidthRatio of 1.5 the
// line is 75 px high with a 48 px font. Only the vertical position follows the screen height, such
// as 162 px on a 1080 px screen.
qm::Rect Write::limitRect(float screenWidth, float screenHeight) {
  return {0.0f, 0.15f * screenHeight, screenWidth, Config::WidthRatio * 50.0f};
}

int Write::limitFontSize() { return qm::math::roundToInt(Config::WidthRatio * 32.0f); }

void Write::onGui() {
  if (Config::guiskin) qm::Gui::setSkin(Config::guiskin);
  qm::Gui::setDepth(1);
  if (isPause || labelMission) return;

  // Drawn ahead of the next test, so a notice still shows while the instruction panel is up or the
  // HUD is hidden.
  if (labelLimit) {
    qm::GuiStyle& style = qm::Gui::skin().style("GameLabelLimit");
    // Set on each pass because the size depends on Config::WidthRatio; the skin has to be selected
    // first, as the style is looked up in it.
    style.fontSize = limitFontSize();
    qm::Gui::label(limitRect(qm::Gui::screenWidth(), qm::Gui::screenHeight()), msgLimit, style);
  }
  if (isInstruction || !Config::showGUI) return;

  if (labelTopLeft) {
    // The widget keeps its text between passes, so it is written only after a change or an
    // unpause.
    if (!initLabelTopLeft) {
      initLabelTopLeft = true;
      if (missionText) {
        missionText->gameObject().setActive(true);
        missionText->setText(msgTopLeft);
      }
    }
    if (hasRadar && radarTarget && RadarTexture) {
      RadarTexture->setActive(true);
      RadarTexture->transform().setLocalEulerAngles({0.0f, 0.0f, -myParam2Point.angleXZ});
    }
  } else {
    show(RadarTexture, false);
    if (missionText) missionText->gameObject().setActive(false);
  }
}
