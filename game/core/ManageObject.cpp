/*
 * Collects the marked objects once in awake, then switches them by distance from the main camera
 * in each update that finds Config::refreshObjectQuality raised. ManageQuality raises that flag
 * and supplies the limit through Config::ObjectDistance. The lists are not rebuilt later, so a
 * marker added after awake is not handled.
 */
#include "game/core/ManageObject.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/core/DistanceObject.h"
#include "game/core/DistanceObjectMini.h"
#include "game/core/DistanceObjectMission.h"
#include "game/core/VelkorUtils.h"

QM_COMPONENT(ManageObject, qm::Behaviour) {
  type.field("player", &ManageObject::player);
  type.field("allObjects", &ManageObject::allObjects);
  type.field("allObjectsMini", &ManageObject::allObjectsMini);
  type.field("allObjectsMission", &ManageObject::allObjectsMission);
  type.field("objectActive", &ManageObject::objectActive);
  type.field("objectTotal", &ManageObject::objectTotal);
  type.field("objectMiniTotal", &ManageObject::objectMiniTotal);
  type.field("objectMiniActive", &ManageObject::objectMiniActive);
}

namespace {

template <class Marker>
std::vector<qm::Ref<qm::GameObject>> marked(const qm::World& w) {
  // Switched-off objects count too: the culling is what switches them back on.
  std::vector<qm::Ref<qm::GameObject>> out;
  for (Marker* m : w.findObjectsOfType<Marker>(true)) out.emplace_back(&m->gameObject());
  return out;
}

// Shows each object exactly when it is within `limit` of `from`; returns how many are shown.
int cull(const std::vector<qm::Ref<qm::GameObject>>& objects, const qm::Vec3& from, float limit) {
  int shown = 0;
  for (const qm::Ref<qm::GameObject>& ref : objects) {
    qm::GameObject* o = ref.get();
    // An emptied reference stays in the list; it is skipped and not counted as shown.
    if (!o) continue;
    // The limit itself counts as near: at 500, an object exactly 500 away is shown.
    const bool near = VelkorUtils::DistanceFast(from, o->transform().position()) <= limit;
    // Calls setActive only on a change, so an object that keeps its state costs just the distance
    // test.
    if (o->activeSelf() != near) o->setActive(near);
    if (near) ++shown;
  }
  return shown;
}

}  // namespace

void ManageObject::awake() {
  player = world().findIncludingInactive("Main Camera");
  allObjects = marked<DistanceObject>(world());
  allObjectsMini = marked<DistanceObjectMini>(world());
  allObjectsMission = marked<DistanceObjectMission>(world());
  objectTotal = static_cast<int>(allObjects.size());
  objectMiniTotal = static_cast<int>(allObjectsMini.size());
}

void ManageObject::update() {
  // The totals date from awake, and a zero in either one stops all three passes, mission
  // decorations included.
  if (objectTotal == 0 || objectMiniTotal == 0 || !Config::refreshObjectQuality) return;
  if (!player) player = world().findIncludingInactive("Main Camera");
  if (!player) return;
  const qm::Vec3 from = player->transform().position();
  const float limit = Config::ObjectDistance;
  objectActive = cull(allObjects, from, limit);
  // A limit of 300 shows small decorations up to 100.
  objectMiniActive = cull(allObjectsMini, from, limit / 3.0f);
  // The returned count is dropped, as mission decorations have no counter field.
  if (Config::MissionStep == Config::mstepNone) cull(allObjectsMission, from, limit);
}
