/*
 * Keeps the on/off state and reports a change first to the scene's calls, then to the listeners
 * added in code; toggle also comes through setIsOn.
 */
#include "engine/gui/UIToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace qm {

QM_COMPONENT(UIToggle, Component) {
  type.field("isOn", &UIToggle::isOn);
  type.field("interactable", &UIToggle::interactable);
  type.field("graphic", &UIToggle::graphic);
  type.field("onValueChanged", &UIToggle::onValueChanged);
  type.op("toggle", &UIToggle::toggle);
  type.op("setIsOn", &UIToggle::setIsOn);
}

void UIToggle::setIsOn(bool on) {
  if (on == isOn) return;
  // Stored before anyone is told, so handlers that read isOn see the new state.
  isOn = on;
  runCalls(onValueChanged, on ? "1" : "0", ("toggle '" + gameObject().name() + "'").c_str());
  // A copy, since a listener may change the list during the loop.
  const auto listeners = listeners_;
  for (const auto& l : listeners) l(on);
}

void UIToggle::addListener(std::function<void(bool)> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void UIToggle::removeAllListeners() {
  listeners_.clear();
  onValueChanged.clear();
}

}  // namespace qm
