#pragma once
// A call a retained control makes when it is used, set in scene data: the named operation on every component of the
// target object that registered it (as sendMessage does), with a fixed argument or, when the argument is empty, the
// control's new value ("1"/"0" for a toggle, the number for a slider; nothing for a button).
//
//   "onClick": [{"target": "Missions", "operation": "onClickLaunchMission"}]

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace qm {

class GameObject;

struct UICall {
  Ref<GameObject> target;
  std::string operation;
  std::string argument;
};

/// Runs each call in order; a call whose target is gone or that nobody receives is logged and skipped.
void runCalls(const std::vector<UICall>& calls, const std::string& value, const char* what);

}  // namespace qm
