#pragma once
// Keeps a screen image's colour as four floats: when first active clrs becomes its r, g, b, a.

#include <vector>

#include "engine/core/Behaviour.h"

namespace qm {
class UIImage;
}

class clr : public qm::Behaviour {
 public:
  qm::Ref<qm::UIImage> img;                         ///< the image read (this object's when not set)
  std::vector<float> clrs{0.0f, 0.0f, 0.0f, 0.0f};  ///< r, g, b, a

 protected:
  void start() override;
};
