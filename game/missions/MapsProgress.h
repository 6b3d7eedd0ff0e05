#pragma once
// The progress lines of the menu, written when first active from a fresh count of the "Managers" progress:
// "Missions: n/20" and "Stars: n/90" for each map (plain decimal numbers).

#include "engine/core/Behaviour.h"

namespace qm {
class UIText;
}
class checkCompleteLevels;

class MapsProgress : public qm::Behaviour {
 public:
  static constexpr int kStarsShown = 90;  ///< the figure the stars line counts up to

  qm::Ref<checkCompleteLevels> check;  ///< the count on "Managers" (found there when not given)
  qm::Ref<qm::UIText> levels1;
  qm::Ref<qm::UIText> levels2;
  qm::Ref<qm::UIText> stars1;
  qm::Ref<qm::UIText> stars2;

 protected:
  void start() override;
};
