#pragma once
// A retained on/off switch: a tap on it (or a child) flips `isOn`, which shows or hides its `graphic` (the tick) and
// runs the scene's calls (`onValueChanged`, given "1" or "0") and the listeners added in code.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gui/UICall.h"

namespace qm {

class GameObject;

class UIToggle : public Component {
 public:
  bool isOn = true;
  bool interactable = true;
  Ref<GameObject> graphic;  ///< drawn only while on
  std::vector<UICall> onValueChanged;

  /// Sets the state; the calls and listeners run when it changes.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on) { isOn = on; }
  void toggle() { setIsOn(!isOn); }
  void addListener(std::function<void(bool)> listener);
  /// Removes the listeners added in code and the scene's calls.
  void removeAllListeners();

 private:
  std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace qm
