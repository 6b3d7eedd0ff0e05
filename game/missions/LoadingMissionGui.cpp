/*
 * Runs the waiting screen in two variants chosen by typeLoading: 0 is a mission's briefing, 1 the
 * refuel screen. showLoadingMission opens the dialog, fills the panel of the chosen variant and
 * calls startWaiting, which hides the go button and sets updating. update then animates the dots
 * and, for refuelling, the progress bar until the wait is over, when it swaps the loading button
 * for the go button. Closing clears updating, so an unfinished wait stops there.
 */
#include "game/missions/LoadingMissionGui.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Platform.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIText.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "game/core/Config.h"
#include "game/core/StartUp.h"
#include "game/core/StoredKeys.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/GoalLines.h"
#include "game/missions/ManageDialog.h"
#include "game/missions/MissionText.h"
#include "game/missions/StarRow.h"

namespace {

// "true 1", "1 0", "false": whether to open, then the variant (0 when left out).
void showFromText(LoadingMissionGui& gui, const std::string& arg) {
  // Words are split at white space; an empty text leaves act empty and ends in the first warning.
  std::istringstream in(arg);
  std::string act;
  int type = 0;
  in >> act;
  if (act != "true" && act != "false" && act != "1" && act != "0") {
    qm::log::warning("LoadingMissionGui.showLoadingMission: '" + arg + "' is not \"true|false [0|1]\"");
    return;
  }
  // A second word that is not a number counts as left out, so "true x" opens the briefing.
  if (!(in >> type)) type = 0;
  if (type != 0 && type != 1) {
    qm::log::warning("LoadingMissionGui.showLoadingMission: variant " + std::to_string(type) + " is not 0 or 1");
    return;
  }
  gui.showLoadingMission(act == "true" || act == "1", type);
}

// An unset reference is skipped, so a scene may leave out any of the labels; setActive does the
// same for objects.
void setText(const qm::Ref<qm::UIText>& t, const std::string& s) {
  if (t) t->setText(s);
}

void setActive(const qm::Ref<qm::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

// The map being flown, as the scene's start-up object numbers it (1 when the scene has none).
int currentMap() {
  const StartUp* startUp = qm::world().findObjectOfType<StartUp>(true);
  return startUp ? startUp->MapN : 1;
}

// Formats first and localizes the digits afterwards: 12.34 with 1 decimal becomes "12.3", and with
// 0 decimals the point disappears as well.
std::string fixed(float value, int decimals) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(decimals);
  out << value;
  return FPLocalization::NumberToLocalizedString(out.str());
}

}  // namespace

QM_COMPONENT(LoadingMissionGui, qm::Behaviour) {
  type.field("myDialog", &LoadingMissionGui::myDialog);
  type.field("UILoadingMission", &LoadingMissionGui::UILoadingMission);
  type.field("UIRefuel", &LoadingMissionGui::UIRefuel);
  type.field("NbMission", &LoadingMissionGui::NbMission);
  type.field("NameMission", &LoadingMissionGui::NameMission);
  type.field("Objective", &LoadingMissionGui::Objective);
  type.field("Label1", &LoadingMissionGui::Label1);
  type.field("Label2", &LoadingMissionGui::Label2);
  type.field("Label3", &LoadingMissionGui::Label3);
  type.field("goalScore1", &LoadingMissionGui::goalScore1);
  type.field("goalScore2", &LoadingMissionGui::goalScore2);
  type.field("goalScore3", &LoadingMissionGui::goalScore3);
  type.field("Star1", &LoadingMissionGui::Star1);
  type.field("Star2", &LoadingMissionGui::Star2);
  type.field("Star3", &LoadingMissionGui::Star3);
  type.field("StarOn", &LoadingMissionGui::StarOn);
  type.field("StarOff", &LoadingMissionGui::StarOff);
  type.field("Loading", &LoadingMissionGui::Loading);
  type.field("LoadingFUEL", &LoadingMissionGui::LoadingFUEL);
  type.field("KMtext", &LoadingMissionGui::KMtext);
  type.field("Speedtext", &LoadingMissionGui::Speedtext);
  type.field("Startext", &LoadingMissionGui::Startext);
  type.field("BtGo", &LoadingMissionGui::BtGo);
  type.field("BtLoading", &LoadingMissionGui::BtLoading);
  type.field("BtGoFUEL", &LoadingMissionGui::BtGoFUEL);
  type.field("BtLoadingFUEL", &LoadingMissionGui::BtLoadingFUEL);
  type.field("foregroundProgress", &LoadingMissionGui::foregroundProgress);
  type.field("typeLoading", &LoadingMissionGui::typeLoading);
  type.field("countLoading", &LoadingMissionGui::countLoading);
  type.field("countLoading2", &LoadingMissionGui::countLoading2);
  type.field("StepLoading", &LoadingMissionGui::StepLoading);
  type.field("updating", &LoadingMissionGui::updating);
  type.op("showLoadingMission", std::function<void(LoadingMissionGui&, const std::string&)>(showFromText));
}

const char* LoadingMissionGui::dotsOf(int step) {
  // The dots grow to three and shrink again, so step 5 (".") leads smoothly back to step 0 (none).
  // A step outside 0 to 5 gives no dots.
  static const char* const kDots[6] = {"", ".", "..", "...", "..", "."};
  return step >= 0 && step < 6 ? kDots[step] : "";
}

void LoadingMissionGui::awake() {
  if (!myDialog) myDialog = ManageDialog::of(world());
}

ManageDialog* LoadingMissionGui::dialog() {
  // Tries again when awake found no dialog. The result can still be null, so callers test it.
  if (!myDialog) myDialog = ManageDialog::of(world());
  return myDialog.get();
}

void LoadingMissionGui::showLoadingMission(bool act, int type) {
  if (!act) {
    if (ManageDialog* d = dialog()) d->showLoadingMission(false);
    typeLoading = type;
    // Stops update from carrying on a wait whose screen has been closed.
    updating = false;
    if (type == 1) {
      // Undoes the pause made by openRefuel, unless the player has muted everything.
      if (!Config::muteAll) qm::Platform::setAudioPaused(false);
      // The menu's full-screen advertisement comes back after every second refuel.
      if (Config::nbMissionRefuel % 2 == 0) Config::menHangar = 0;
      // Raised after the test above: starting from 0, the first close clears menHangar, the second
      // leaves it and the third clears it again.
      ++Config::nbMissionRefuel;
    }
    return;
  }
  if (ManageDialog* d = dialog()) d->showLoadingMission(true);
  // Must be set before startWaiting, which picks its buttons and text by this value.
  typeLoading = type;
  if (type == 1) {
    openRefuel();
  } else {
    openBriefing();
  }
  startWaiting();
}

void LoadingMissionGui::openBriefing() {
  setActive(UILoadingMission, true);
  setActive(UIRefuel, false);
  const OneMission& m = Config::currentMISSION;
  // Titles are stored from 0, so mission 2 uses entry 1 and mission 40 entry 39. Missions 1 and 41
  // share entry 0.
  setText(NbMission, missionArrayText("level_titles", m.Id == 1 || m.Id == 41 ? 0 : m.Id - 1));
  setText(NameMission, "");
  // Shows the best result stored for this mission, not the result of the last flight.
  showStarRow({Star1.get(), Star2.get(), Star3.get()}, stored::mission.read(bestStarsId(m.Id)), StarOn, StarOff);
  const GoalLines goals = goalLinesOf(m);
  setText(goalScore3, goals.three);
  setText(goalScore2, goals.two);
  setText(goalScore1, goals.one);
  // Follows the same numbering as the title: missions 1 and 41 both read "level_description_0".
  // Its element 0 is the objective and elements 1 to 3 are the labels.
  const std::string description = "level_description_" + std::to_string(m.Id == 41 ? 0 : m.Id - 1);
  setText(Objective, missionArrayText(description, 0));
  setText(Label1, missionArrayText(description, 1));
  setText(Label2, missionArrayText(description, 2));
  setText(Label3, missionArrayText(description, 3));
}

void LoadingMissionGui::openRefuel() {
  // Sound stays paused until showLoadingMission closes this variant.
  qm::Platform::setAudioPaused(true);
  setActive(UIRefuel, true);
  setActive(UILoadingMission, false);
  setText(KMtext, missionText("total_dist") + " " + fixed(Config::DistanceKM, 1) + " " + missionText("km"));
  // The speed is scaled by SpeedAdjust and printed without decimals.
  setText(Speedtext, missionText("max_speed_tips") + " " + fixed(Config::MaxSpeed * Config::SpeedAdjust, 0) + " " +
                         missionText("km/h"));
  setText(Startext, missionText("bonus_stars_tips") + " " +
                        FPLocalization::NumberToLocalizedString(stored::findstars.read(currentMap())) + " / 10");
}

void LoadingMissionGui::startWaiting() {
  // The screen object is reused, so a total left from the last wait would end the new one on its
  // first frame.
  countLoading = 0.0f;
  countLoading2 = 0.0f;
  StepLoading = 0;
  const bool refuel = typeLoading == 1;
  // Only the buttons of the current variant are switched; those of the other sit in the panel that
  // was just hidden.
  setActive(refuel ? BtGoFUEL : BtGo, false);
  setActive(refuel ? BtLoadingFUEL : BtLoading, true);
  setText(refuel ? LoadingFUEL : Loading, missionText(refuel ? "refuel_caps" : "loading"));
  if (refuel && foregroundProgress) foregroundProgress->setFillAmount(0.0f);
  updating = true;
}

void LoadingMissionGui::update() {
  const bool refuel = typeLoading == 1;
  const qm::Ref<qm::GameObject>& go = refuel ? BtGoFUEL : BtGo;
  // The shown go button takes Enter as it takes a click (the go button only shows once the wait is over).
  if (!updating && go && go->activeInHierarchy() && qm::Input::getKeyDown(qm::Key::Return))
    if (auto* button = go->getComponent<qm::UIButton>()) button->click();
  // Comes after the Enter check, which has to work once the wait is over and updating is false.
  if (!updating) return;

  const float dt = qm::time().deltaTime;
  countLoading += dt;
  // A second clock, restarted at each change of dots, while countLoading runs on to the end of the
  // wait.
  countLoading2 += dt;
  if (countLoading2 > kDotSeconds) {
    countLoading2 = 0.0f;
    setText(refuel ? LoadingFUEL : Loading, missionText(refuel ? "refuel_caps" : "loading") + dotsOf(StepLoading));
    // Moves on after the text is set, so the first change still shows no dots, the next one shows
    // "." and the sixth "." again before the cycle restarts.
    StepLoading = StepLoading >= 5 ? 0 : StepLoading + 1;
  }
  // The bar shows the elapsed share of the wait: halfway through, the fill is 0.5.
  if (refuel && foregroundProgress) foregroundProgress->setFillAmount(countLoading / kWaitSeconds);
  // With Config::DEBUG set, the wait ends on the first update after opening.
  if (countLoading >= kWaitSeconds || Config::DEBUG) {
    updating = false;
    // Enter was already tested in this frame, so it can press the button from the next frame on.
    setActive(go, true);
    setActive(refuel ? BtLoadingFUEL : BtLoading, false);
  }
}
