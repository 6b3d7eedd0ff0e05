#pragma once
// The star rating most mission kinds share: three stars when the score reaches the record's star3, two when it
// reaches star2, one otherwise; the score shown is the score in the default number format ("2" for 2.0).

struct OneMission;

/// 1..3 stars for `score` against the record's thresholds (reaching a threshold earns it).
int commonStars(float score, const OneMission& mission);
/// Config::winNbStar and Config::winScore from Config::currentScore and Config::currentMISSION.
void rateCurrentScore();
