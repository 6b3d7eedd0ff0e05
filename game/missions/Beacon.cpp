/*
 * Scrolls rings down in world space, each wrapping on its own; awake gathers them once and update
 * moves them, so rings added later stay still.
 */
#include "game/missions/Beacon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

QM_COMPONENT(BeaconRing, qm::Behaviour) {}

QM_COMPONENT(Beacon, qm::Behaviour) {
  type.field("minY", &Beacon::minY);
  type.field("maxY", &Beacon::maxY);
  type.field("Speed", &Beacon::Speed);
  type.field("allRing", &Beacon::allRing);
}

void Beacon::awake() {
  allRing.clear();
  for (BeaconRing* r : gameObject().getComponentsInChildren<BeaconRing>(true)) allRing.emplace_back(r);
}

void Beacon::update() {
  const float fall = Speed * qm::time().deltaTime;
  for (const qm::Ref<BeaconRing>& r : allRing) {
    if (!r) continue;
    qm::Transform& t = r->transform();
    pos = t.position();
    pos.y -= fall;
    // Adding the span instead of setting maxY keeps the rings' spacing: with a range of 0 to 10,
    // -3 becomes 7.
    if (pos.y < minY) pos.y += maxY - minY;
    t.setPosition(pos);
  }
}
