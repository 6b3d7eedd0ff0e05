/*
 * Turns finger states into clicks and slider drags on the widgets of a layout. update() first
 * drops presses whose finger or control is gone, then takes each finger through press, drag and
 * release in that order, so a finger that goes down and up within one frame can still click. The
 * presses_ list remembers from frame to frame which control a finger went down on, and pressed()
 * reads it.
 */
#include "engine/gui/WidgetInput.h"

#include <algorithm>

#include "engine/gui/PointerTracker.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UISlider.h"
#include "engine/gui/UIToggle.h"
#include "engine/gui/WidgetLayout.h"

namespace qm::gui {
namespace {

// The control under a point, or nullptr.
Component* controlAt(const WidgetLayout& layout, Vec2 p, int* nodeIndex = nullptr) {
  const int handler = layout.handlerOf(layout.hit(p));
  if (handler < 0) return nullptr;
  if (nodeIndex) *nodeIndex = handler;
  return layout.nodes()[static_cast<std::size_t>(handler)].control;
}

// Maps the point into the slider's own frame, so a turned slider follows the finger along its own
// x axis. With the rectangle at x 100 and 200 wide, a local x of 150 gives 0.25.
void slide(const WidgetLayout& layout, UISlider& slider, Vec2 p) {
  const int index = layout.find(slider.gameObject());
  if (index < 0) return;
  const WidgetNode& n = layout.nodes()[static_cast<std::size_t>(index)];
  Affine2 inverse;
  if (!n.toScreen.inverse(inverse) || n.rect.width <= 0.0f) return;
  const Vec2 local = inverse.apply(p);
  slider.setNormalizedValue((local.x - n.rect.x) / n.rect.width);
}

}  // namespace

bool WidgetInput::interactable(const Component& c) {
  if (!c.isActiveAndEnabled()) return false;
  if (auto* b = dynamic_cast<const UIButton*>(&c)) return b->interactable;
  if (auto* t = dynamic_cast<const UIToggle*>(&c)) return t->interactable;
  if (auto* s = dynamic_cast<const UISlider*>(&c)) return s->interactable;
  return false;
}

bool WidgetInput::activate(Component& c) {
  if (auto* b = dynamic_cast<UIButton*>(&c)) {
    b->click();
    return true;
  }
  if (auto* t = dynamic_cast<UIToggle*>(&c)) {
    t->toggle();
    return true;
  }
  return false;
}

void WidgetInput::update(const WidgetLayout& layout, const PointerTracker& pointers) {
  // Presses of fingers that are gone.
  std::erase_if(presses_, [&](const Press& p) {
    return !p.control || std::none_of(pointers.fingers().begin(), pointers.fingers().end(),
                                      [&](const Finger& f) { return f.id == p.finger; });
  });
  for (const Finger& f : pointers.fingers()) {
    if (f.pressedThisFrame) {
      // A new press replaces one left under the same finger id, which keeps presses_ at one entry
      // per finger.
      std::erase_if(presses_, [&](const Press& p) { return p.finger == f.id; });
      Component* control = f.pressSeen ? controlAt(layout, f.pressPosition) : nullptr;
      if (control && interactable(*control)) presses_.push_back({f.id, Ref<Component>(control)});
    }
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == f.id; });
    if (it == presses_.end()) continue;
    Component* control = it->control.get();
    if (auto* slider = dynamic_cast<UISlider*>(control); slider && interactable(*slider))
      slide(layout, *slider, f.position);
    if (!f.releasedThisFrame) continue;
    // Dropped before activate() runs, so `it` is not needed once click handlers have had their
    // turn.
    presses_.erase(it);
    // The control is looked up again at the release point; sliding off it, or its being disabled
    // meanwhile, ends the press without a click.
    if (!f.canceled && control && controlAt(layout, f.position) == control && interactable(*control))
      activate(*control);
  }
}

std::vector<const Component*> WidgetInput::pressed(const WidgetLayout& layout, const PointerTracker& pointers) const {
  std::vector<const Component*> out;
  for (const Press& p : presses_) {
    const Component* c = p.control.get();
    if (!c) continue;
    for (const Finger& f : pointers.fingers())
      if (f.id == p.finger && !f.releasedThisFrame && controlAt(layout, f.position) == c) out.push_back(c);
  }
  return out;
}

}  // namespace qm::gui
