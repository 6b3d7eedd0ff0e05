#include "game/missions/types/LadderCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/missions/types/RescueHeli.h"

QM_COMPONENT(LadderCheck, qm::Behaviour) {
  type.field("myMission", &LadderCheck::myMission);
  type.field("Fleches", &LadderCheck::Fleches);
  type.field("tmp", &LadderCheck::tmp);
}

void LadderCheck::start() {
  if (!myMission) myMission = gameObject().getComponentInParent<RescueHeli>();
  myHeli = world().find("Player");
}

void LadderCheck::update() {
  if (!myHeli) return;
  const float yaw = myHeli->transform().eulerAngles().y;
  for (const auto& arrow : Fleches)
    if (arrow) arrow->transform().setEulerAngles(qm::Vec3(tmp.x, yaw, tmp.z));
}

void LadderCheck::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() == layer::kPlayer && other.gameObject().tag() == "Body" && myMission)
    myMission->EnterLadderCheck();
}
