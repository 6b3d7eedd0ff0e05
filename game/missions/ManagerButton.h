#pragma once
// A screen button that calls the mission manager: a click (or UIButton::click) runs the named operation on the
// object named `target` ("Missions"), looked up when clicked, since the manager's object belongs to the scene and
// the screens are a template of their own. A click with no such object, or no component that takes the
// operation, is logged and does nothing else.

#include <string>

#include "engine/core/Behaviour.h"

class ManagerButton : public qm::Behaviour {
 public:
  std::string target = "Missions";  ///< name of the object to call
  std::string operation;            ///< the operation ("onClickLaunchMission")

  /// Calls the operation now (what a click does).
  void call();

 protected:
  void awake() override;
};
