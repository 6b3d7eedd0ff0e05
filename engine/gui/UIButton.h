#pragma once
// A retained button: a tap (or click) that goes down and comes up on it, or on a child of it, runs the calls from the
// scene (`onClick`) and then the listeners added in code. The image on the same object is tinted by the state:
// normal, highlighted (mouse over), pressed, disabled (not interactable; then it takes no clicks).

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gui/UICall.h"
#include "engine/math/Color.h"

namespace qm {

class UIButton : public Component {
 public:
  bool interactable = true;
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<UICall> onClick;

  void addListener(std::function<void()> listener);
  /// Removes every click handler: the listeners added in code and the scene's calls.
  void removeAllListeners();
  std::size_t listenerCount() const { return listeners_.size() + onClick.size(); }
  /// Runs the calls and listeners now (what a click does), whether or not the button is interactable.
  void click();

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace qm
