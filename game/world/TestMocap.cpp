#include "game/world/TestMocap.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/Partners.h"

QM_COMPONENT(TestMocap, qm::Behaviour) {
  type.field("run", &TestMocap::run);
  type.field("idle", &TestMocap::idle);
  type.field("handsUp", &TestMocap::handsUp);
}

void TestMocap::update() {
  if (run) callOperation(&gameObject(), "SetTrigger", "run");
  if (idle) callOperation(&gameObject(), "SetTrigger", "idle");
  if (handsUp) callOperation(&gameObject(), "SetTrigger", "handsUp");
}
