#include "engine/gui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace qm {

QM_COMPONENT(UIButton, Component) {
  type.field("interactable", &UIButton::interactable);
  type.field("normalColor", &UIButton::normalColor);
  type.field("highlightedColor", &UIButton::highlightedColor);
  type.field("pressedColor", &UIButton::pressedColor);
  type.field("disabledColor", &UIButton::disabledColor);
  type.field("onClick", &UIButton::onClick);
  type.op("click", &UIButton::click);
}

void UIButton::addListener(std::function<void()> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void UIButton::removeAllListeners() {
  listeners_.clear();
  onClick.clear();
}

void UIButton::click() {
  runCalls(onClick, "", ("button '" + gameObject().name() + "'").c_str());
  // A listener may replace the listeners (remove all, add another): run the ones there were at the click.
  const auto listeners = listeners_;
  for (const auto& l : listeners) l();
}

}  // namespace qm
