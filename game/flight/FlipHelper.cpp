/*
 * Checks during play whether the object's up axis still points above the horizontal, and rights
 * the object once that has failed for longer than MaxFlippedTime.
 */
#include "game/flight/FlipHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quat.h"
#include "game/core/Config.h"

QM_COMPONENT(FlipHelper, qm::Behaviour) {
  type.field("MaxFlippedTime", &FlipHelper::MaxFlippedTime);
  type.field("m_LastTimeUp", &FlipHelper::m_LastTimeUp);
  type.field("thisTransform", &FlipHelper::thisTransform);
}

void FlipHelper::awake() { thisTransform = &gameObject(); }

void FlipHelper::update() {
  if (Config::Step != Config::stepInGame) return;
  qm::Transform& t = transform();
  const float now = static_cast<float>(qm::time().time);
  if (t.up().y > 0.0f) {
    // Each upright frame restarts the clock, so only unbroken time counts: last upright at 10 s
    // with a limit of 1.5 s, the object is righted on the first frame after 11.5 s.
    m_LastTimeUp = now;
  } else if (now - m_LastTimeUp > MaxFlippedTime) {
    t.setPosition(t.position() + qm::Vec3(0.0f, 2.0f, 0.0f));
    t.setRotation(qm::Quat::euler(0.0f, t.eulerAngles().y, 0.0f));
  }
}
