#include "game/missions/types/HelicopterZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"

QM_COMPONENT(HelicopterZone, qm::Behaviour) { type.field("nbCol", &HelicopterZone::nbCol); }

bool HelicopterZone::counts(const qm::Collider& c) const { return c.gameObject().layer() == layer::kPlayer; }

void HelicopterZone::onTriggerEnter(qm::Collider& other) {
  if (!counts(other)) return;
  ++nbCol;
  entered();
}

void HelicopterZone::onTriggerExit(qm::Collider& other) {
  if (!counts(other)) return;
  // A collider that was inside when the zone was created (or switched on) leaves without having been counted.
  if (--nbCol > 0) return;
  nbCol = 0;
  emptied();
}
