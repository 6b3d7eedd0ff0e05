/*
 * Registers the anchor fields and turns them into a rectangle inside the parent's, each axis
 * worked out by itself.
 */
#include "engine/gui/UIRect.h"

#include "engine/core/TypeRegistry.h"

namespace qm {

QM_COMPONENT(UIRect, Component) {
  type.field("anchorMin", &UIRect::anchorMin);
  type.field("anchorMax", &UIRect::anchorMax);
  type.field("pivot", &UIRect::pivot);
  type.field("anchoredPosition", &UIRect::anchoredPosition);
  type.field("sizeDelta", &UIRect::sizeDelta);
}

Rect UIRect::rectIn(const Rect& parent) const {
  // With start 0, length 200, both anchors and the pivot at 0.5, offset 10 and delta 100, the span
  // is the point 100, the pivot lands at 110 and the result runs from 60 to 160.
  auto axis = [](float start, float length, float aMin, float aMax, float piv, float offset, float delta, float& outMin,
                 float& outSize) {
    const float s0 = start + aMin * length;
    const float s1 = start + aMax * length;
    outSize = (s1 - s0) + delta;
    const float pivotAt = s0 + (s1 - s0) * piv + offset;
    outMin = pivotAt - outSize * piv;
  };
  Rect r;
  axis(parent.x, parent.width, anchorMin.x, anchorMax.x, pivot.x, anchoredPosition.x, sizeDelta.x, r.x, r.width);
  axis(parent.y, parent.height, anchorMin.y, anchorMax.y, pivot.y, anchoredPosition.y, sizeDelta.y, r.y, r.height);
  return r;
}

// The pivot can stay as it is: with no offset or extra size it cancels out.
void UIRect::stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {0.0f, 0.0f};
}

}  // namespace qm
