#pragma once
// A fixed joint: the body keeps its pose relative to the connected body (or to the world), as if welded.

#include "engine/physics/Joint.h"

namespace qm {

class FixedJoint final : public Joint {
 public:
  static void describe(TypeBuilder<FixedJoint>& type);
};

}  // namespace qm
