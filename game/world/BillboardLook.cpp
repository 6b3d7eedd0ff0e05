#include "game/world/BillboardLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

QM_COMPONENT(BillboardLook, qm::Behaviour) { type.field("m_Camera", &BillboardLook::m_Camera); }

void BillboardLook::awake() { m_Camera = qm::Camera::main(); }

void BillboardLook::update() {
  // A scene's objects wake in file order: the camera may have come after this billboard.
  if (!m_Camera) m_Camera = qm::Camera::main();
  if (!m_Camera) return;
  const qm::Transform& cam = m_Camera->transform();
  transform().lookAt(transform().position() + cam.forward(), cam.up());
}
