/*
 * Rates a number against a mission's two thresholds, testing star3 first and giving at least one
 * star.
 */
#include "game/missions/CommonStars.h"

#include "game/core/Config.h"
#include "game/core/NumberText.h"
#include "game/missions/OneMission.h"

int commonStars(float score, const OneMission& mission) {
  if (score >= mission.star3) return 3;
  if (score >= mission.star2) return 2;
  return 1;
}

// The thresholds are upper limits here: with star3 at 2 and star2 at 5, a count of 4 gives 2
// stars.
int fewerIsBetterStars(float count, const OneMission& mission) {
  if (count <= mission.star3) return 3;
  if (count <= mission.star2) return 2;
  return 1;
}

void rateCurrentScore() {
  Config::winNbStar = commonStars(Config::currentScore, Config::currentMISSION);
  Config::winScore = floatText(Config::currentScore);
}
