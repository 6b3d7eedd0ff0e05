#pragma once
// The goal lines of a mission's briefing and win screen: what earns one, two and three stars, printed after the
// star pictures as ": " + the goal. Most missions print their scored quantity with its comparison sign, threshold
// and unit (": Time <= 38 sec"); a few kinds have a three-star goal of their own ("No rings touched"). Thresholds
// are written without trailing zeros (38, 2, 0.5) in the language's digits. Texts come from the game's
// localization ("?" for a key it lacks).

#include <string>

struct OneMission;

struct GoalLines {
  std::string one;    ///< goalScore1: finishing the mission
  std::string two;    ///< goalScore2
  std::string three;  ///< goalScore3
};

/// The three goal lines of `mission`.
GoalLines goalLinesOf(const OneMission& mission);

/// A threshold or score as the screens print it: shortest decimal form, localized digits.
std::string screenNumber(float value);
