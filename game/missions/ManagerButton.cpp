/*
 * Forwards clicks of the button on its own object to a named operation on another object: awake
 * subscribes to the button, adding one if the object has none, and each click reaches call.
 */
#include "game/missions/ManagerButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/UIButton.h"

QM_COMPONENT(ManagerButton, qm::Behaviour) {
  type.field("target", &ManagerButton::target);
  type.field("operation", &ManagerButton::operation);
  type.op("call", &ManagerButton::call);
}

void ManagerButton::awake() {
  qm::UIButton* button = gameObject().getComponent<qm::UIButton>();
  if (!button) button = &gameObject().addComponent<qm::UIButton>();
  // The listener tests a handle, not a bare this, so a click does nothing once the handle is
  // empty.
  qm::Ref<ManagerButton> self(this);
  button->addListener([self] {
    if (self) self->call();
  });
}

void ManagerButton::call() {
  qm::GameObject* manager = world().find(target);
  if (!manager) {
    qm::log::warning("button " + gameObject().name() + ": no object '" + target + "' to call " + operation);
    return;
  }
  world().sendMessage(*manager, operation);
}
