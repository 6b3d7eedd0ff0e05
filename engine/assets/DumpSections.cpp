/*
 * Gathers the state of a world into one JSON object for the dump. Other systems register sections
 * and a hook for the player's entry beforehand, and these run only inside build, so they see the
 * world as it is then. The parts that build makes itself, except the log, are written first, so a
 * registered section of the same name replaces them.
 */
#include "engine/assets/DumpSections.h"

#include <cmath>
#include <map>

#include "engine/assets/FieldJson.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"

namespace qm::dump {
namespace {

using nlohmann::json;

// Built on first use, so a section may be registered from another file's static initialiser,
// whatever the order of start-up.
std::map<std::string, std::function<json(World&)>>& sections() {
  static std::map<std::string, std::function<json(World&)>> s;
  return s;
}

std::function<void(GameObject&, json&)>& extras() {
  static std::function<void(GameObject&, json&)> e;
  return e;
}

json vec(const Vec3& v) { return json::array({v.x, v.y, v.z}); }

}  // namespace

void setSection(const std::string& name, std::function<json(World&)> make) { sections()[name] = std::move(make); }

void setObjectExtras(std::function<void(GameObject&, json&)> e) { extras() = std::move(e); }

json build(World& world, const std::string& configRecord, const std::string& playerObject,
           const std::string& playerComponent) {
  json out;
  out["scene"] = world.sceneName();
  out["frame"] = world.time().frameCount;
  out["time"] = world.time().time;

  json config = json::object();
  if (const StaticRecordInfo* rec = TypeRegistry::instance().findStaticRecord(configRecord))
    for (const auto& [name, field] : rec->fields) config[name] = fieldToJson(field.second, *field.first);
  out["config"] = config;

  // Class-wide values of component types (registered with staticField), by type name then field name.
  json statics = json::object();
  for (const TypeInfo* t : TypeRegistry::instance().all())
    for (const StaticFieldInfo& f : t->staticFields) statics[t->name][f.name] = fieldToJson(f.address, *f.type);
  out["statics"] = statics;

  if (GameObject* p = world.find(playerObject)) {
    json player;
    player["position"] = vec(p->transform().position());
    player["euler"] = vec(p->transform().eulerAngles());
    // This default keeps the key present when neither the extras hook nor the component's fields,
    // both applied later, supply a velocity.
    player["velocity"] = vec({});
    if (extras()) extras()(*p, player);
    if (!playerComponent.empty())
      if (Component* c = p->getComponent(playerComponent)) player.update(componentToJson(*c));
    out["player"] = player;
  } else {
    out["player"] = nullptr;
  }

  json prefs = json::object();
  for (const SettingsStore::Entry& e : qm::prefs().entries()) {
    switch (e.kind) {
      case SettingsStore::Kind::Int: prefs[e.key] = e.i; break;
      case SettingsStore::Kind::Float: prefs[e.key] = std::isfinite(e.f) ? json(e.f) : json(nullptr); break;
      case SettingsStore::Kind::String: prefs[e.key] = e.s; break;
    }
  }
  out["prefs"] = prefs;
  // Both keys exist even if no section fills them.
  out["labels"] = json::array();
  out["widgets"] = json::array();
  // Runs in name order; "log" is set afterwards and so wins over a section of that name.
  for (auto& [name, make] : sections()) out[name] = make(world);
  out["log"] = log::recent(200);
  return out;
}

}  // namespace qm::dump
