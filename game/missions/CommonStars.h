#pragma once
// The star rating most mission kinds share: three stars when the score reaches the record's star3, two when it
// reaches star2, one otherwise; the score shown is the score in the default number format ("2" for 2.0).

struct OneMission;

/// 1..3 stars for `score` against the record's thresholds (reaching a threshold earns it).
int commonStars(float score, const OneMission& mission);
/// 1..3 stars for a count where fewer is better (cars or animals hit): at most star3 earns 3, at most star2 earns 2.
int fewerIsBetterStars(float count, const OneMission& mission);
/// Config::winNbStar and Config::winScore from Config::currentScore and Config::currentMISSION.
void rateCurrentScore();
