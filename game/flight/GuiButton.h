#pragma once
// The second action button's touch record, on "SecondButton". The button acts through the click event of the
// retained button on the same object (the touch input wires it to the dispatcher's SecondBT); these fields only
// describe it for the layout code.

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

namespace qm {
class UIImage;
}

class GuiButton : public qm::Behaviour {
 public:
  qm::Ref<qm::UIImage> myGui;  ///< the button's picture
  int lastFingerId = -1;       ///< finger that pressed it, -1 for none
  qm::Rect touchZone;          ///< px, where it takes touches
  int status = 0;              ///< a touch phase (Config::touch*)
  float left = 0.0f;           ///< px from the left edge
  float up = 0.0f;             ///< px from the top edge
  bool isActive = true;

 protected:
  void awake() override;
};
