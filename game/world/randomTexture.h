#pragma once
// Dresses a renderer with one texture picked at random from a set, when first active (house fronts, signs).

#include <string>
#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"

namespace qm {
class MeshRenderer;
}

class randomTexture : public qm::Behaviour {
 public:
  qm::Ref<qm::MeshRenderer> rend;       ///< the renderer dressed (this object's when not set)
  std::vector<qm::TextureAddress> img;  ///< texture addresses; one is chosen uniformly

 protected:
  void start() override;
};
