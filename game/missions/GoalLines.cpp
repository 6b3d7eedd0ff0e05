#include "game/missions/GoalLines.h"

#include "game/core/NumberText.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/MissionText.h"
#include "game/missions/OneMission.h"

std::string screenNumber(float value) { return FPLocalization::NumberToLocalizedString(floatText(value)); }

GoalLines goalLinesOf(const OneMission& m) {
  GoalLines lines;
  // Kinds whose three-star goal is not a threshold: a clean course, a clean meadow, unharmed wolves, a backwards
  // landing and containers delivered upright.
  if (m.Type == 5 && m.opt1 == 0.0f) {
    lines.three = ": " + missionText("no_rings_touched");
  } else if (m.Type == 5 && m.opt1 == 1.0f) {
    lines.three = ": No Grass touched";
  } else if (m.Type == 19 && m.opt1 == 1.0f) {
    lines.three = ": Don't hurt the wolves";
  } else if (m.Type == 39) {
    lines.three = ": " + missionText("correct_side_up");
  } else if (m.Type == 36) {
    lines.three = ": " + missionText("landing_backwards");
  } else {
    lines.three = ": " + m.starmsg + " " + m.starsigne3 + " " + screenNumber(m.star3) + " " + m.starunite;
  }
  lines.two = ": " + m.starmsg + " " + m.starsigne2 + " " + screenNumber(m.star2) + " " + m.starunite;
  lines.one = ": " + missionText("achive_the_mission");
  return lines;
}
