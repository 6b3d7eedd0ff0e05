#include "game/missions/types/RadarCollide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/missions/types/RadarMain.h"

QM_COMPONENT(RadarCollide, qm::Behaviour) { type.field("myMission", &RadarCollide::myMission); }

void RadarCollide::start() {
  if (!myMission) myMission = world().findOptionalComponent<RadarMain>("Mission");
}

// The step the touch begins counts as much as the ones that follow: the contact time is the time touching.
void RadarCollide::onCollisionEnter(const qm::Collision& collision) { touched(collision); }

void RadarCollide::onCollisionStay(const qm::Collision& collision) { touched(collision); }

void RadarCollide::touched(const qm::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != layer::kPlayer) return;
  if (!Config::controlsLive()) return;
  // Each of the helicopter's colliders on the box reports its own pair.
  const std::int64_t step = qm::time().fixedStepCount;
  if (step == countedStep_) return;
  countedStep_ = step;
  // The controller may wake after the car (a template placed in pieces): look again until it is there.
  if (!myMission) myMission = world().findOptionalComponent<RadarMain>("Mission");
  if (myMission) myMission->currentlyCollide();
}
