/*
 * Holds the slider's value and tells the scene's calls, then the code's listeners, when it
 * changes. setNormalizedValue goes through setValue and so notifies too, while
 * setValueWithoutNotify only stores.
 */
#include "engine/gui/UISlider.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace qm {

QM_COMPONENT(UISlider, Component) {
  type.field("value", &UISlider::value);
  type.field("minValue", &UISlider::minValue);
  type.field("maxValue", &UISlider::maxValue);
  type.field("wholeNumbers", &UISlider::wholeNumbers);
  type.field("interactable", &UISlider::interactable);
  type.field("fillRect", &UISlider::fillRect);
  type.field("handleRect", &UISlider::handleRect);
  type.field("onValueChanged", &UISlider::onValueChanged);
  type.op("setValue", &UISlider::setValue);
}

// NaN becomes minValue. The bounds are sorted because std::clamp needs low <= high and a range may
// run backwards.
float UISlider::clamped(float v) const {
  if (v != v) v = minValue;
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void UISlider::setValue(float v) {
  v = clamped(v);
  // Also ends the recursion when a handler sets the same value again.
  if (v == value) return;
  value = v;
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the end pointer.
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  runCalls(onValueChanged, std::string(text, end), ("slider '" + gameObject().name() + "'").c_str());
  // Copied so that a listener may add or remove listeners while they run.
  const auto listeners = listeners_;
  for (const auto& l : listeners) l(v);
}

void UISlider::setValueWithoutNotify(float v) { value = clamped(v); }

float UISlider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Works for a backward range too: from 10 to 0, value 2.5 gives -7.5 / -10 = 0.75.
  return std::clamp((clamped(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void UISlider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void UISlider::addListener(std::function<void(float)> listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void UISlider::removeAllListeners() {
  listeners_.clear();
  onValueChanged.clear();
}

}  // namespace qm
