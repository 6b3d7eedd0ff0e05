#include "game/missions/types/LadderCheck1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/missions/types/FlyingCowMission.h"

QM_COMPONENT(LadderCheck1, qm::Behaviour) {
  type.field("myMission", &LadderCheck1::myMission);
  type.field("Fleches", &LadderCheck1::Fleches);
  type.field("tmp", &LadderCheck1::tmp);
}

void LadderCheck1::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<FlyingCowMission>();
  myHeli = world().find("Player");
}

void LadderCheck1::update() {
  if (!myHeli) return;
  const float yaw = myHeli->transform().eulerAngles().y;
  for (const auto& arrow : Fleches)
    if (arrow) arrow->transform().setEulerAngles(qm::Vec3(tmp.x, yaw, tmp.z));
}

void LadderCheck1::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() == layer::kPlayer && other.gameObject().tag() == tag::kBody && myMission)
    myMission->EnterLadderCheck();
}
