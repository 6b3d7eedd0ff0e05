#pragma once
// A decoration drawn as its mesh up close, as a flat billboard farther away, or not at all: three states switched
// by SetMESH, SetBB and SetNO. It starts in no state (-1), so the first call always acts; a call in the state it is
// already in does nothing.

#include "engine/core/Behaviour.h"

class BillboardOne : public qm::Behaviour {
 public:
  static constexpr int stateMesh = 0;
  static constexpr int stateBillboard = 1;
  static constexpr int stateNone = 2;

  qm::Ref<qm::GameObject> theMesh;
  qm::Ref<qm::GameObject> theBB;
  int currentState = -1;

  /// Shows the mesh, hides the billboard.
  void SetMESH();
  /// Hides the mesh, shows the billboard.
  void SetBB();
  /// Hides both.
  void SetNO();

 private:
  void show(int state, bool mesh, bool billboard);
};
