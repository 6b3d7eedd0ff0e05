#pragma once
// Puts a localized text into the retained text of its own object when the object first becomes active: the single
// text of LocalizationName (upper case with forceUpper), or entry ArrayKey of the array of that name. A key or
// array the tables do not have leaves the text the scene gave the element.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class UIText;
}

class setLanguageString : public qm::Behaviour {
 public:
  std::string LocalizationName;  ///< key of the single text, or name of the array
  bool isArrayString = false;    ///< take entry ArrayKey of the array LocalizationName
  int ArrayKey = 0;              ///< index into the array
  bool forceUpper = false;       ///< single texts only: shown in upper case
  qm::Ref<qm::UIText> text;      ///< the text element of the same object (found when the object wakes)

 protected:
  void awake() override;
  void start() override;
};
