/*
 * Works out how canvas units map to screen pixels, from the canvas's own reference or a shared
 * virtual size.
 */
#include "engine/gui/Canvas.h"

#include "engine/core/TypeRegistry.h"

namespace qm {
namespace {
Vec2& virtualSize() {
  static Vec2 v{800.0f, 480.0f};
  return v;
}
}  // namespace

QM_COMPONENT(Canvas, Component) {
  type.field("referenceResolution", &Canvas::referenceResolution);
  type.field("scaleMode", &Canvas::scaleMode);
  type.field("sortOrder", &Canvas::sortOrder);
}

void Canvas::setVirtualResolution(Vec2 size) {
  // Refusing non-positive sizes keeps the divisions in scale() from dividing by zero.
  if (size.x > 0.0f && size.y > 0.0f) virtualSize() = size;
}
Vec2 Canvas::virtualResolution() { return virtualSize(); }

Vec2 Canvas::scale(Vec2 screen) const {
  if (static_cast<CanvasScaleMode>(scaleMode) == CanvasScaleMode::ConstantPixelSize) return {1.0f, 1.0f};
  const Vec2 ref =
      referenceResolution.x > 0.0f && referenceResolution.y > 0.0f ? referenceResolution : virtualResolution();
  return {screen.x / ref.x, screen.y / ref.y};
}

Vec2 Canvas::size(Vec2 screen) const {
  // A 1600 x 960 screen over an 800 x 480 reference scales by 2, giving 800 x 480 units.
  const Vec2 s = scale(screen);
  return {screen.x / s.x, screen.y / s.y};
}

}  // namespace qm
