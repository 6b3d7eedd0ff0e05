/*
 * Routes three operations through show, which touches the two objects only when the state changes,
 * so calling one of them repeatedly is cheap.
 */
#include "game/world/BillboardOne.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(BillboardOne, qm::Behaviour) {
  type.field("theMesh", &BillboardOne::theMesh);
  type.field("theBB", &BillboardOne::theBB);
  type.field("currentState", &BillboardOne::currentState);
  type.op("SetMESH", &BillboardOne::SetMESH);
  type.op("SetBB", &BillboardOne::SetBB);
  type.op("SetNO", &BillboardOne::SetNO);
}

void BillboardOne::show(int state, bool mesh, bool billboard) {
  if (currentState == state) return;
  currentState = state;
  // Either object may be unset: its switch is skipped, yet the new state is still recorded.
  if (theMesh) theMesh->setActive(mesh);
  if (theBB) theBB->setActive(billboard);
}

void BillboardOne::SetMESH() { show(stateMesh, true, false); }
void BillboardOne::SetBB() { show(stateBillboard, false, true); }
void BillboardOne::SetNO() { show(stateNone, false, false); }
