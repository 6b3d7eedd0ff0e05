#pragma once
// The short message line any part of the game can show for 4 s through Config::myToast (the one toast registers
// itself there when created). Its text is a retained text on the toast's object or a child of it; the toast's
// object is hidden while there is nothing to show.
//
// Engine calls: awake (creation: finds the text, registers, hides), update (each frame: counts down), onDestroy
// (unregisters).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class UIText;
}

class Toast : public qm::Behaviour {
 public:
  static constexpr float kShowSeconds = 4.0f;

  float count = 0.0f;             ///< s left to show
  qm::Ref<qm::UIText> toastText;  ///< found on the object or its children when not set

  /// Shows `msg` for 4 s (a new message replaces the one shown and starts the 4 s again).
  void showToast(const std::string& msg);

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;
};
