#pragma once
// The gangster chase without equipment (type 25, on "Mission"): the gangster vehicles flee along their course and
// the player stops them by any means the template gives (pushed off a bridge into the water, crashed by the
// helicopter's parts: AIMain knocks its vehicle out). The objective by the record's opt3: 1 "Crash all the
// gangsters !", otherwise "Push the opponents off the bridge !". Ends at once like the rocket kind
// (NoEscapeMission).
//
// Engine calls: awake (creation: counters, partners), start (first active: the objective).

#include "game/missions/types/NoEscapeMission.h"

class NoescapeMain : public NoEscapeMission {
 public:
  /// The objective line for the record's opt3.
  static const char* objectiveFor(float opt3);

 protected:
  void start() override;
  std::string escapedReason() const override { return "All opponents are escaped..."; }
};
