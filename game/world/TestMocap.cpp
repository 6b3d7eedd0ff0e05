/*
 * Sends one message per set switch, in the order run, idle, handsUp. The switches are not cleared
 * here, so one left on fires again every frame.
 */
#include "game/world/TestMocap.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

QM_COMPONENT(TestMocap, qm::Behaviour) {
  type.field("run", &TestMocap::run);
  type.field("idle", &TestMocap::idle);
  type.field("handsUp", &TestMocap::handsUp);
}

void TestMocap::update() {
  if (run) world().sendMessage(gameObject(), "SetTrigger", "run");
  if (idle) world().sendMessage(gameObject(), "SetTrigger", "idle");
  if (handsUp) world().sendMessage(gameObject(), "SetTrigger", "handsUp");
}
