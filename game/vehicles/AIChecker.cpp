#include "game/vehicles/AIChecker.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/core/Layers.h"
#include "game/vehicles/TrafficCar.h"

QM_COMPONENT(AIChecker, qm::Behaviour) {
  type.field("trafficCar", &AIChecker::trafficCar);
  type.field("count", &AIChecker::count);
  type.field("aiCars", &AIChecker::aiCars);
  type.field("beepClips", &AIChecker::beepClips);
  type.field("beepAudio", &AIChecker::beepAudio);
}

void AIChecker::awake() {
  if (!trafficCar) trafficCar = gameObject().getComponentInParent<TrafficCar>();
  if (!beepAudio) beepAudio = gameObject().getComponent<qm::AudioSource>();
}

// Whether `entry` (inside this sensor) is a traffic car whose own sensor holds it because of this car: of two cars
// that see each other, the one created first drives on, so that a junction never locks.
bool AIChecker::givesWay(const qm::GameObject& entry) const {
  if (!trafficCar) return false;
  const TrafficCar* other = entry.getComponentInParent<TrafficCar>();
  if (!other || other == trafficCar.get() || other->gameObject().instanceId() < trafficCar->gameObject().instanceId())
    return false;
  const AIChecker* theirs = other->gameObject().getComponentInChildren<AIChecker>();
  if (!theirs) return false;
  const qm::Transform& mine = trafficCar->transform();
  for (const auto& r : theirs->aiCars)
    if (r && (&r->transform() == &mine || r->transform().isChildOf(mine))) return true;
  return false;
}

void AIChecker::refresh() {
  bool blocked = false;
  for (const auto& r : aiCars)
    if (r && !givesWay(*r)) blocked = true;
  if (blocked != holding_ && trafficCar) trafficCar->goBrake(!blocked);
  holding_ = blocked;
}

void AIChecker::update() {
  if (!aiCars.empty()) refresh();
}

void AIChecker::onTriggerEnter(qm::Collider& other) {
  qm::GameObject& o = other.gameObject();
  aiCars.emplace_back(&o);
  count = static_cast<int>(aiCars.size());
  refresh();
  if (o.layer() == layer::kPlayer && beepAudio && !beepAudio->isPlaying() && !beepClips.empty()) {
    beepAudio->clip = beepClips[static_cast<std::size_t>(qm::Random::range(0, static_cast<int>(beepClips.size())))];
    beepAudio->loop = false;
    beepAudio->play();
  }
}

void AIChecker::onTriggerExit(qm::Collider& other) {
  // An object that never entered changes nothing.
  auto it = std::find(aiCars.begin(), aiCars.end(), &other.gameObject());
  if (it == aiCars.end()) return;
  aiCars.erase(it);
  // Entries whose object has gone no longer hold the car.
  std::erase_if(aiCars, [](const qm::Ref<qm::GameObject>& r) { return !r; });
  count = static_cast<int>(aiCars.size());
  refresh();
}
