#pragma once
// The rectangle of a retained widget inside its parent's rectangle (the canvas for a child of the canvas object), in
// canvas units with y down: anchors are fractions of the parent's rectangle from its top-left corner (0, 0) to its
// bottom-right (1, 1). Each axis: the anchors span [parent + anchorMin * size, parent + anchorMax * size]; the
// rectangle is that span grown by sizeDelta, and its pivot (a fraction of the rectangle) sits at the span's pivot
// point moved by anchoredPosition. Equal anchors make a fixed-size rectangle at a point of the parent; anchors (0, 0)
// and (1, 1) with sizeDelta 0 fill it.
//
// The object's transform scales (about the pivot; 0 on an axis hides the widget and its children) and turns it
// about the screen normal (local euler z, positive counter-clockwise on screen) together with its children.
// An object under a canvas without a UIRect fills its parent.

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace qm {

namespace gui {
class WidgetLayout;
}

class UIRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};  ///< canvas units, y down
  Vec2 sizeDelta{100.0f, 100.0f};     ///< canvas units

  /// The rectangle inside `parent` (same units).
  Rect rectIn(const Rect& parent) const;
  /// Anchors (0, 0)..(1, 1), no offset, no extra size.
  void stretch();

  /// On-screen bounding box (px) from the last layout of the GUI, and whether it was laid out (visible) then.
  const Rect& screenRect() const { return screenRect_; }
  bool wasLaidOut() const { return laidOut_; }

 private:
  friend class gui::WidgetLayout;
  Rect screenRect_;
  bool laidOut_ = false;
};

}  // namespace qm
