#pragma once
// Runtime-internal: where every visible retained widget is this frame. Built from the active canvases (by sort
// order, then creation order) and the active objects under them, depth first in sibling order, which is also the
// drawing order. Objects scaled to zero on an axis, and toggle ticks of toggles that are off, are left out with
// their children.

#include <vector>

#include "engine/core/Object.h"
#include "engine/gui/Affine2.h"
#include "engine/math/Rect.h"

namespace qm {
class Canvas;
class Component;
class GameObject;
class UIRect;
class World;
}  // namespace qm

namespace qm::gui {

/// A node's object and control pointers are valid in the frame phase the layout was built in; its geometry stays
/// usable after.
struct WidgetNode {
  GameObject* object = nullptr;
  int parent = -1;               ///< index of the parent node; -1 for a canvas
  Rect rect;                     ///< canvas units, in the parent's frame
  Affine2 toScreen;              ///< that frame (with this node's own scale and turn) to screen px
  float canvasScale = 1.0f;      ///< px per canvas unit of its canvas (geometric mean of x and y)
  bool takesPointer = false;     ///< an image, a text or a control that catches touches
  Component* control = nullptr;  ///< the enabled UIButton, UIToggle or UISlider on the object, if any
};

class WidgetLayout {
 public:
  /// Lays out every canvas of `world` on a screen of `screen` px (also updating UIRect screen rects and the fill
  /// and handle rectangles of sliders).
  void build(World& world, Vec2 screen);
  void clear() { nodes_.clear(); }
  const std::vector<WidgetNode>& nodes() const { return nodes_; }

  /// The topmost node that takes pointers at a screen point, -1 when none.
  int hit(Vec2 screen) const;
  /// The node whose control handles a touch on node `index`: itself or its nearest ancestor with a control.
  int handlerOf(int index) const;
  bool contains(const WidgetNode& node, Vec2 screen) const;
  /// Index of the node of an object, -1 when it is not laid out.
  int find(const GameObject& object) const;

 private:
  void visit(GameObject& object, int parent, const std::vector<const GameObject*>& hiddenTicks);
  std::vector<WidgetNode> nodes_;
  std::vector<Ref<UIRect>> placed_;
};

}  // namespace qm::gui
