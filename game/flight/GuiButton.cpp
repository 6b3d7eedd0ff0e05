/*
 * Registers the touch record's fields by name and links the button to its picture when it is
 * created.
 */
#include "game/flight/GuiButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gui/UIImage.h"

QM_COMPONENT(GuiButton, qm::Behaviour) {
  type.field("myGui", &GuiButton::myGui);
  type.field("lastFingerId", &GuiButton::lastFingerId);
  type.field("touchZone", &GuiButton::touchZone);
  type.field("status", &GuiButton::status);
  type.field("left", &GuiButton::left);
  type.field("up", &GuiButton::up);
  type.field("isActive", &GuiButton::isActive);
}

void GuiButton::awake() {
  // A picture given by the scene is kept; the object's own one only fills an empty reference.
  if (!myGui) myGui = gameObject().getComponent<qm::UIImage>();
}
