#pragma once
// A retained slider: a finger pressed on it sets the value from its position along the slider's rectangle (left =
// minValue, right = maxValue) and follows while held. The fill child's rectangle spans from the left to the value,
// the handle sits at the value. A changed value runs the scene's calls (`onValueChanged`, given the number) and the
// listeners added in code, also when code sets it through setValue.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gui/UICall.h"

namespace qm {

class GameObject;

class UISlider : public Component {
 public:
  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<GameObject> fillRect;    ///< its UIRect spans [min, value] horizontally
  Ref<GameObject> handleRect;  ///< its UIRect sits at the value
  std::vector<UICall> onValueChanged;

  /// Sets the value (clamped to the range, rounded with wholeNumbers); calls and listeners run when it changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  /// The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float t);
  void addListener(std::function<void(float)> listener);
  void removeAllListeners();

 private:
  float clamped(float v) const;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace qm
