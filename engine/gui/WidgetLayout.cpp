/*
 * Flattens the canvases and the active objects below them into one list of nodes, each with a
 * rectangle and a map to screen pixels. build() collects and sorts the canvases, then visit()
 * appends a node and recurses, so a parent comes before its children. Hit tests walk the same list
 * backwards, and handlerOf() climbs the parent indices. build() also writes its results into the
 * UIRects it placed and keeps handles to them, so that the next build can clear their flags first.
 */
#include "engine/gui/WidgetLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIRect.h"
#include "engine/gui/UISlider.h"
#include "engine/gui/UIText.h"
#include "engine/gui/UIToggle.h"

namespace qm::gui {
namespace {

template <class T>
T* enabled(const GameObject& o) {
  T* c = o.getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

Component* controlOf(const GameObject& o) {
  if (auto* b = enabled<UIButton>(o)) return b;
  if (auto* t = enabled<UIToggle>(o)) return t;
  if (auto* s = enabled<UISlider>(o)) return s;
  return nullptr;
}

// Canvas-space map of an object's own transform: scale and a counter-clockwise turn about its pivot point.
Affine2 ownTransform(const Transform& t, Vec2 pivot) {
  const Vec3 s = t.localScale();
  float z = t.localEulerAngles().z;
  // Turns past 180 become the short way round: 350 is taken as -10.
  if (z > 180.0f) z -= 360.0f;
  Affine2 local = Affine2::scale({s.x, s.y});
  if (z != 0.0f) local = Affine2::rotationClockwise(-z) * local;
  if (local.isIdentity()) return {};
  // Read from the right: the pivot moves to the origin, the scale and then the turn apply there,
  // and the pivot moves back, so it stays where it was.
  return Affine2::translation(pivot) * local * Affine2::translation(-pivot);
}

// Expresses the value as anchors: at 0.3 the fill's run from 0 to 0.3 and both of the handle's are
// 0.3.
void placeSlider(UISlider& slider) {
  const float t = slider.normalizedValue();
  if (GameObject* fill = slider.fillRect.get())
    if (UIRect* r = fill->getComponent<UIRect>()) r->anchorMin.x = 0.0f, r->anchorMax.x = t;
  if (GameObject* handle = slider.handleRect.get())
    if (UIRect* r = handle->getComponent<UIRect>()) r->anchorMin.x = r->anchorMax.x = t;
}

}  // namespace

void WidgetLayout::build(World& world, Vec2 screen) {
  // The objects of the last layout may be gone: only handles reach them.
  for (const Ref<UIRect>& r : placed_)
    if (UIRect* live = r.get()) live->laidOut_ = false;
  placed_.clear();
  nodes_.clear();

  std::vector<Canvas*> canvases;
  for (Canvas* c : world.findObjectsOfType<Canvas>())
    if (c->enabled() && !c->gameObject().transform().parent()) canvases.push_back(c);
  // A canvas below another object is laid out with its root's tree when that root is a canvas, else on its own.
  for (Canvas* c : world.findObjectsOfType<Canvas>()) {
    if (!c->enabled() || !c->gameObject().transform().parent()) continue;
    // Any ancestor that carries a Canvas counts, not just the root.
    bool nested = false;
    for (const Transform* p = c->gameObject().transform().parent(); p; p = p->parent())
      if (p->gameObject().getComponent<Canvas>()) nested = true;
    if (!nested) canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    // Equal sort orders fall back to the instance id, so the result does not depend on the order
    // of the search.
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->instanceId() < b->instanceId();
  });

  // Gathered before any visiting, because a graphic may come ahead of its toggle in the tree.
  std::vector<const GameObject*> hiddenTicks;
  for (UIToggle* t : world.findObjectsOfType<UIToggle>())
    if (!t->isOn)
      if (GameObject* g = t->graphic.get()) hiddenTicks.push_back(g);

  for (Canvas* canvas : canvases) {
    WidgetNode root;
    root.object = &canvas->gameObject();
    const Vec2 size = canvas->size(screen);
    root.rect = {0.0f, 0.0f, size.x, size.y};
    const Vec2 scale = canvas->scale(screen);
    root.toScreen = Affine2::scale(scale);
    root.canvasScale = std::sqrt(std::fabs(scale.x * scale.y));
    root.control = controlOf(*root.object);
    nodes_.push_back(root);
    const int index = static_cast<int>(nodes_.size()) - 1;
    for (Transform* child : root.object->transform().children())
      if (child->gameObject().activeInHierarchy()) visit(child->gameObject(), index, hiddenTicks);
  }
  for (WidgetNode& n : nodes_)
    if (UIRect* r = n.object->getComponent<UIRect>()) {
      r->screenRect_ = n.toScreen.bounds(n.rect);
      r->laidOut_ = true;
      placed_.emplace_back(r);
    }
}

void WidgetLayout::visit(GameObject& object, int parent, const std::vector<const GameObject*>& hiddenTicks) {
  if (std::find(hiddenTicks.begin(), hiddenTicks.end(), &object) != hiddenTicks.end()) return;
  const Vec3 scale = object.transform().localScale();
  // The map of such an object could not be inverted for hit tests. Returning here also drops its
  // children, since the recursion starts further down.
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return;

  // `p` refers into nodes_, and the push_back below may reallocate it, so everything needed from
  // the parent is copied into `n` first.
  const WidgetNode& p = nodes_[static_cast<std::size_t>(parent)];
  WidgetNode n;
  n.object = &object;
  n.parent = parent;
  // The parent's rectangle is in the parent's frame; its children are placed in it, in the frame the parent's
  // own transform makes.
  const Rect within = p.rect;
  const UIRect* r = object.getComponent<UIRect>();
  // An object without a UIRect takes over its parent's rectangle and turns about its centre, so a
  // plain grouping object does not disturb the layout.
  n.rect = r ? r->rectIn(within) : within;
  const Vec2 pivot =
      r ? Vec2{n.rect.x + n.rect.width * r->pivot.x, n.rect.y + n.rect.height * r->pivot.y} : n.rect.center();
  n.toScreen = p.toScreen * ownTransform(object.transform(), pivot);
  n.canvasScale = p.canvasScale;
  n.control = controlOf(object);
  const UIImage* image = enabled<UIImage>(object);
  const UIText* text = enabled<UIText>(object);
  n.takesPointer = n.control || (image && image->raycastTarget) || (text && text->raycastTarget);
  // Must come before the children are visited, so that a fill or handle below this slider is
  // placed by its present value.
  if (auto* slider = enabled<UISlider>(object)) placeSlider(*slider);
  nodes_.push_back(n);
  const int index = static_cast<int>(nodes_.size()) - 1;
  for (Transform* child : object.transform().children())
    if (child->gameObject().activeInHierarchy()) visit(child->gameObject(), index, hiddenTicks);
}

// Tested in the node's own frame, so a turned widget is hit on its real shape and not on its
// screen bounds.
bool WidgetLayout::contains(const WidgetNode& node, Vec2 screen) const {
  Affine2 inverse;
  if (!node.toScreen.inverse(inverse)) return false;
  return node.rect.contains(inverse.apply(screen));
}

int WidgetLayout::hit(Vec2 screen) const {
  // The last node drawn lies on top, hence the backward walk. Canvas roots, having no parent, are
  // not hit.
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    const WidgetNode& n = nodes_[static_cast<std::size_t>(i)];
    if (n.parent >= 0 && n.takesPointer && contains(n, screen)) return i;
  }
  return -1;
}

int WidgetLayout::handlerOf(int index) const {
  // An index of -1, as hit() gives for a miss, skips the loop and returns -1 again, so the two
  // calls can be chained.
  for (int i = index; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent)
    if (nodes_[static_cast<std::size_t>(i)].control) return i;
  return -1;
}

int WidgetLayout::find(const GameObject& object) const {
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].object == &object) return static_cast<int>(i);
  return -1;
}

}  // namespace qm::gui
