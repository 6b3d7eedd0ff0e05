#include "game/missions/types/DockerBend1.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/missions/types/FlyingCowMission.h"

QM_COMPONENT(DockerBend1, qm::Behaviour) { type.field("myMission", &DockerBend1::myMission); }

void DockerBend1::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<FlyingCowMission>();
}

void DockerBend1::onTriggerEnter(qm::Collider& other) {
  const qm::GameObject& o = other.gameObject();
  if (o.layer() != layer::kLiftable || o.tag() != tag::kAimant) return;
  // A load is the body it rides on (its colliders enter one by one), or the collider's own object without one.
  qm::GameObject* load = &other.gameObject();
  if (qm::Body* body = other.attachedBody()) load = &body->gameObject();
  if (std::any_of(delivered.begin(), delivered.end(),
                  [&](const qm::Ref<qm::GameObject>& d) { return d.get() == load; }))
    return;
  delivered.emplace_back(load);
  if (myMission) myMission->OneMoreTrash();
}
