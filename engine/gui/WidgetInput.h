#pragma once
// Runtime-internal: touches on retained widgets. A finger that goes down on a widget presses the control that handles
// it (the widget's own or its nearest ancestor's), if interactable; coming up over the same control clicks it (a
// button runs its handlers, a toggle flips). A slider follows its finger while held.

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace qm {
class Component;
class World;
}  // namespace qm

namespace qm::gui {

class PointerTracker;
class WidgetLayout;

class WidgetInput {
 public:
  /// Handles this frame's fingers on a layout built this frame.
  void update(const WidgetLayout& layout, const PointerTracker& pointers);
  void reset() { presses_.clear(); }
  /// Controls held down by a finger that is still over them.
  std::vector<const Component*> pressed(const WidgetLayout& layout, const PointerTracker& pointers) const;

  /// What a click does to `control` (a UIButton or UIToggle); false for any other component.
  static bool activate(Component& control);
  /// True when `control` takes touches now (enabled and interactable).
  static bool interactable(const Component& control);

 private:
  struct Press {
    int finger = 0;
    Ref<Component> control;
  };
  std::vector<Press> presses_;
};

}  // namespace qm::gui
