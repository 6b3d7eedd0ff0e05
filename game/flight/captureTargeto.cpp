/*
 * Keeps a UI element over a world object by projecting the object's position through the camera
 * each frame and converting it to an offset from the canvas centre.
 */
#include "game/flight/captureTargeto.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/device/Device.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/UIRect.h"
#include "engine/render/Camera.h"

QM_COMPONENT(captureTargeto, qm::Behaviour) {
  type.field("WorldObject", &captureTargeto::WorldObject);
  type.field("Cam", &captureTargeto::Cam);
  type.field("UI_Element", &captureTargeto::UI_Element);
  type.field("CanvasRect", &captureTargeto::CanvasRect);
}

void captureTargeto::update() {
  // All four references are needed; if one is missing the element stays where it was.
  if (!WorldObject || !Cam || !UI_Element || !CanvasRect) return;
  const qm::Vec3 v = Cam->worldToViewportPoint(WorldObject->transform().position());
  // Used only when the rect's object has no Canvas. With a size of 800 × 600, viewport (0.75,
  // 0.75) becomes (200, -150), and (0.5, 0.5) becomes (0, 0).
  qm::Vec2 size = CanvasRect->sizeDelta;
  if (const qm::Canvas* canvas = CanvasRect->gameObject().getComponent<qm::Canvas>()) {
    const qm::Device& d = qm::Device::current();
    size = canvas->size({static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)});
  }
  // Viewport y grows upwards, canvas y downwards.
  UI_Element->anchoredPosition = {v.x * size.x - size.x * 0.5f, size.y * 0.5f - v.y * size.y};
}
