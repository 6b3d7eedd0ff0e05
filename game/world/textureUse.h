#pragma once
// Shows the helicopter's stored paint-texture variant: at creation it activates texture[i], where i is the int
// stored under "paletteN" followed by (Config::CAR - 1) when the key "paletteN0" exists, else 0. An index outside
// the list shows variant 0.

#include <vector>

#include "engine/core/Behaviour.h"

class textureUse : public qm::Behaviour {
 public:
  std::vector<qm::Ref<qm::GameObject>> texture;  ///< one object per paint-texture variant

  /// The variant to show with the stored settings as they are now.
  int variantIndex() const;

 protected:
  void awake() override;
};
