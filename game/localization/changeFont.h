#pragma once
// Switches the retained text of its own object to the Arabic font each time it is enabled, while the chosen
// language is Arabic (FPLocalization::replaceFonts): the text is sized automatically from then on, at most at the
// size it had, since the Arabic glyphs run wider than the Latin ones the layout was made for.

#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class UIText;
}

class changeFont : public qm::Behaviour {
 public:
  qm::FontName arabic;       ///< font family name of the Arabic font (set in the scene)
  qm::Ref<qm::UIText> text;  ///< the screen-space text of the same object (found when enabled)

 protected:
  void onEnable() override;
};
