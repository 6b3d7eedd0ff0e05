#pragma once
// Publishes a set of materials (paint choices) class-wide: at creation ColorBox::mts becomes its `mt`.

#include <string>
#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"

class ColorBox : public qm::Behaviour {
 public:
  std::vector<qm::MaterialAddress> mt;                 ///< material addresses
  static inline std::vector<qm::MaterialAddress> mts;  ///< the set published last

 protected:
  void awake() override { mts = mt; }
};
