#pragma once
// The test pilot's way onto the controls: exactly the path of a player's keys and of a scripted --input run. The
// axes are held on the named input axes (as `axis NAME VALUE`), the second button is pressed on the named button
// "Brake" (as `button Brake down`, released the next frame), Enter on the key (as `key Return down`), and screen
// buttons are worked by the operation the button calls on its object (as `send OBJECT OPERATION`). Everything reaches
// the game at the start of the next frame, as a player's input does.

#include <string>

#include "game/pilot/StickAxes.h"

namespace qm {
class World;
}

class PilotControls {
 public:
  /// Holds the four axes until the next hold or release.
  void hold(const StickAxes& axes);
  /// Lets go of every axis: they follow the keys again.
  void release();
  /// Presses the second action button for one frame.
  void pressSecondButton();
  /// Presses Enter for one frame: the shown screen's main button (go on the briefing, continue on the win screen),
  /// which does nothing while that button is not yet shown.
  void pressEnter();
  /// Calls `operation` on the active object `objectName`, as its screen button would; false (logged) when there is
  /// no such object or nothing on it answers.
  bool clickButton(qm::World& world, const std::string& objectName, const std::string& operation);
  /// Call once at the start of each frame: ends last frame's button press.
  void beginFrame();

  bool holding() const { return holding_; }

 private:
  bool holding_ = false;
  bool buttonDown_ = false;
  bool enterDown_ = false;
};
