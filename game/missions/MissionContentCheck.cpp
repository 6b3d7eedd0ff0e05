/*
 * Checks mission templates against the catalogue and a rules table, collecting readable problem
 * lines instead of stopping at the first. A MissionChecker walks the template addresses, picks a
 * check by the form of each name, loads the template into its own world and runs the shared
 * anchor, controller and end pad checks on it. The rules are plain data with component types given
 * by name, so tests can pass smaller tables. readMissionCatalogue supplies the records that
 * checkMissionContent compares with, so it has to succeed first.
 */
#include "game/missions/MissionContentCheck.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Anchor.h"
#include "engine/core/DataErrors.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/missions/InitMissions.h"
#include "game/missions/MissionRecord.h"

// Row order matters in one case: when an object carries several controllers, only the kind listed
// first has its types compared. Kinds may share a type, as FollowCar and FollowMeCopter do, and a
// row may list several, as CheckMain does.
MissionCheckRules MissionCheckRules::game() {
  MissionCheckRules r;
  // One row per controller kind: a new kind is one more row.
  r.kinds = {
      {"CheckMain", {Config::typeCheckpoint, Config::typeTutorial}},
      {"FollowCar", {Config::typeFollowMe}},
      {"FollowMeCopter", {Config::typeFollowMe}},
      {"DemolitionHeli", {Config::typeDemolitionCount}},
      {"DemolitionCount", {Config::typeDemolitionCount}},
      {"RescueHeli", {Config::typeRescueHeli}},
      {"CanadairMain", {Config::typeCanadair}},
      {"TruckMain", {Config::typeTruck}},
      {"WreckMain", {Config::typeWreck}},
      {"TempestMain", {Config::typeTempest}},
      {"DockerBoat", {Config::typeDockerBoat}},
      {"NoEscapeRocket", {Config::typeNoEscapeRocket}},
      {"NoEscapeMagnet", {Config::typeNoEscapeMagnet}},
      {"NoescapeMain", {Config::typeNoEscape}},
      {"ChaseMission1", {Config::typeSpotlightFind}},
      {"ChaseMission", {Config::typeRobberChase}},
      {"BoatChasing", {Config::typeEscortShip}},
      {"SanglierMain", {Config::typePedestrian}},
      {"FlyingCowMission", {Config::typeFlyingCow}},
      {"BirdExt", {Config::typeBirds}},
      {"RescueMain", {Config::typeRescue}},
      {"DodgeMain", {Config::typeDodge}},
      {"ParcoursMain", {Config::typeParcours}},
      {"ParkingMain", {Config::typeParking}},
      {"RadarMain", {Config::typeRadar}},
      {"RadarMission", {Config::typeRadar}},
  };
  // The same types as kPadRated in MissionKinds.cpp, which tells the pad when to call MissionOK.
  // Change both together, or a kind rated by the pad goes without its pad check here.
  r.padTypes = {Config::typeParking,         Config::typeParcours, Config::typePedestrian, Config::typeDodge,
                Config::typeDemolitionCount, Config::typeTutorial, Config::typeRescueHeli, Config::typeCanadair,
                Config::typeWreck,           Config::typeTempest,  Config::typeDockerBoat};
  r.padComponents = {"EndMission", "Clignote"};
  r.startPointComponent = "StartMission";
  // Position is meaning: the first entry is map 1, and landmarks() subtracts one from the map
  // number to index this list.
  r.mapWorlds = {"Maps/FreeFlight1World", "Maps/FreeFlight2World"};
  return r;
}

namespace {

constexpr const char* kFolder = "Missions/";

// Climbs from the object to its topmost parent, putting each name in front, so a "Mission"
// directly under the root M4 gives "M4/Mission".
std::string pathOf(const qm::GameObject& o) {
  std::string p = o.name();
  for (const qm::Transform* t = o.transform().parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

// Compares the whole registered name, so a ChaseMission1 is not taken for a ChaseMission, and no
// controller header is needed here.
bool hasComponent(const qm::GameObject& o, const std::string& typeName) {
  for (const qm::Component* c : o.components())
    if (c->typeName() == typeName) return true;
  return false;
}

// Depth first with the parent before its children, which decides which object counts as the first
// match in endPad and the first start point in startPoints.
void collect(qm::GameObject& o, std::vector<qm::GameObject*>& out) {
  out.push_back(&o);
  for (qm::Transform* c : o.transform().children()) collect(c->gameObject(), out);
}

// The number after `prefix` when the whole name is prefix + digits; -1 otherwise.
int numberAfter(const std::string& name, const std::string& prefix) {
  // A bare prefix has no digits and is refused here; otherwise all_of would accept the empty rest
  // and stoi would throw on it.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  const std::string digits = name.substr(prefix.size());
  // Six digits at most keep stoi within int. "M12" gives 12, while "Mountain" gives -1 and is
  // later treated as a template played by name.
  if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return -1;
  return std::stoi(digits);
}

// Serves one pass over the folder. It keeps references to the caller's database, catalogue, rules
// and problem list, so these must outlive it. The world, the landmark cache and the declared ids
// are shared by all templates of the pass, while file_ changes with each one.
class MissionChecker {
 public:
  MissionChecker(const qm::AssetDatabase& db, const std::vector<OneMission>& catalogue, const MissionCheckRules& rules,
                 std::vector<std::string>& problems)
      : db_(db), catalogue_(catalogue), rules_(rules), problems_(problems) {
    world_.setSceneSource(const_cast<qm::AssetDatabase*>(&db_));
  }

  void run() {
    for (const std::string& address : db_.templateAddresses()) {
      if (address.rfind(kFolder, 0) != 0 || rules_.skippedTemplates.count(address)) continue;
      const std::string name = address.substr(std::string(kFolder).size());
      // Set before any check runs, since problem() puts it in front of every line.
      file_ = "templates/" + address + ".json";
      // The order of the tests sorts the names: "M12" is mission 12, "StartPoints2" is the start
      // points of map 2, and another name without a slash must declare its own record.
      // "Parts/Crate" matches none of them and is passed over.
      if (const int id = numberAfter(name, "M"); id >= 0)
        mission(address, name, id);
      else if (const int map = numberAfter(name, "StartPoints"); map >= 0)
        startPoints(address, map);
      else if (name.find('/') == std::string::npos)  // pieces live in subfolders (Missions/Parts/...)
        declaredMission(address, name);
    }
  }

 private:
  void problem(const std::string& where, const std::string& what) {
    problems_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  const OneMission* record(int id) const {
    for (const OneMission& m : catalogue_)
      if (m.Id == id) return &m;
    return nullptr;
  }

  // Returns null only after the problem has been reported, so callers simply return.
  qm::GameObject* load(const std::string& address) {
    std::string error;
    qm::GameObject* t = world_.loadTemplate(address, &error);
    // The generic content check reports why a file does not build; here it only cannot be checked further.
    if (!t) problem("", "does not build, so its mission content is not checked (" + error + ")");
    return t;
  }

  void mission(const std::string& address, const std::string& name, int id) {
    const OneMission* m = record(id);
    if (!m) {
      problem("", "mission " + std::to_string(id) + " has no catalogue record");
      return;
    }
    qm::GameObject* root = load(address);
    if (!root) return;
    if (root->name() != name) problem(root->name(), "the root object is named '" + name + "' after its file");
    // A catalogue mission gets its map from its id, whereas a declared one states it in its
    // MissionRecord.
    anchors(*root, InitMissions::mapOfId(id));
    controller(*root, *m);
    if (std::find(rules_.padTypes.begin(), rules_.padTypes.end(), m->Type) != rules_.padTypes.end()) endPad(*root, *m);
  }

  // A template played by its name: its root declares the record a catalogue entry would give.
  void declaredMission(const std::string& address, const std::string& name) {
    qm::GameObject* root = load(address);
    if (!root) return;
    const MissionRecord* declared = root->getComponent<MissionRecord>();
    if (!declared) {
      problem("",
              "not a mission template name (missions are M<ID>, start points StartPoints<map>) and no "
              "MissionRecord on its root to be played by its name");
      return;
    }
    if (root->name() != name) problem(root->name(), "the root object is named '" + name + "' after its file");
    for (const std::string& p : declared->problems(*root)) problem(root->name(), p);
    // Looks at the earlier templates before adding this one, which would otherwise clash with
    // itself. The first user of an Id gets no line; a third one gets two, one for each template
    // before it.
    for (const std::string& other : declaredIds_[declared->record.Id])
      problem(root->name(), "record Id " + std::to_string(declared->record.Id) + " is also " + other + "'s");
    declaredIds_[declared->record.Id].push_back(name);
    anchors(*root, declared->map);
    controller(*root, declared->record);
    const int type = declared->record.Type;
    if (std::find(rules_.padTypes.begin(), rules_.padTypes.end(), type) != rules_.padTypes.end())
      endPad(*root, declared->record);
  }

  // Works on whichever record the caller holds, from the catalogue or from the template's own
  // root. A missing child or controller ends the check, as there is no type left to compare.
  void controller(qm::GameObject& root, const OneMission& m) {
    qm::Transform* t = root.transform().find("Mission");
    if (!t) {
      problem(root.name(), "no child 'Mission' carrying the controller");
      return;
    }
    const std::string where = pathOf(t->gameObject());
    std::vector<const ControllerKind*> found;
    for (const ControllerKind& k : rules_.kinds)
      if (hasComponent(t->gameObject(), k.component)) found.push_back(&k);
    if (found.empty()) {
      problem(where, "no mission controller (a kind of the controller table)");
      return;
    }
    // Reported without returning, so the type of the first kind in table order is still checked.
    if (found.size() > 1) problem(where, "more than one mission controller");
    const ControllerKind& k = *found.front();
    if (std::find(k.types.begin(), k.types.end(), m.Type) == k.types.end()) {
      std::string types;
      // Joins the accepted types for the message: a CheckMain on a mission of type 8 reads "type 5
      // or 33".
      for (int type : k.types) types += (types.empty() ? "" : " or ") + std::to_string(type);
      problem(where, k.component + " runs missions of type " + types + ", but the catalogue makes mission " +
                         std::to_string(m.Id) + " type " + std::to_string(m.Type));
    }
  }

  // Searches the whole tree, so the pad may sit at any depth. Only the first "EndMission" found is
  // examined, and each component it lacks gives its own line.
  void endPad(qm::GameObject& root, const OneMission& m) {
    std::vector<qm::GameObject*> all;
    collect(root, all);
    auto it = std::find_if(all.begin(), all.end(), [](qm::GameObject* o) { return o->name() == "EndMission"; });
    if (it == all.end()) {
      problem(root.name(), "missions of type " + std::to_string(m.Type) + " finish on an end pad: no 'EndMission'");
      return;
    }
    for (const std::string& c : rules_.padComponents)
      if (!hasComponent(**it, c)) problem(pathOf(**it), "the end pad has no " + c);
  }

  void startPoints(const std::string& address, int map) {
    qm::GameObject* root = load(address);
    if (!root) return;
    anchors(*root, map);
    std::vector<qm::GameObject*> all;
    collect(*root, all);
    // Holds the ids of this template only. An id repeated in another map's template is caught by
    // the map comparison below, since an id belongs to one map.
    std::map<int, std::string> seen;
    for (qm::GameObject* o : all)
      for (qm::Component* c : o->components()) {
        if (c->typeName() != rules_.startPointComponent) continue;
        const qm::FieldInfo* f = c->typeInfo()->findField("ID");
        // The value is read through the type registry as raw memory, so the kind must be known to
        // be Int before the cast to int.
        if (!f || f->type->kind != qm::FieldKind::Int) {
          problem(pathOf(*o), rules_.startPointComponent + " has no whole-number field ID");
          continue;
        }
        const int id = *static_cast<const int*>(f->address(c));
        const std::string where = pathOf(*o);
        if (!record(id))
          problem(where, "start point of mission " + std::to_string(id) + ", which the catalogue does not have");
        else if (InitMissions::mapOfId(id) != map)
          problem(where,
                  "mission " + std::to_string(id) + " flies on map " + std::to_string(InitMissions::mapOfId(id)));
        // emplace keeps the first path when the id is already there, which is the one the message
        // names. This runs for unknown ids too, so one start point can give two problems.
        if (auto [it, added] = seen.emplace(id, where); !added)
          problem(where,
                  "a second start point of mission " + std::to_string(id) + " (the first is " + it->second + ")");
      }
  }

  void anchors(qm::GameObject& root, int map) {
    std::vector<qm::GameObject*> all;
    collect(root, all);
    for (qm::GameObject* o : all) {
      const qm::Anchor* a = o->getComponent<qm::Anchor>();
      // Anchors without a landmark name are skipped before landmarks() is called, so a map's world
      // is loaded only when some anchor needs it.
      if (!a || a->landmark.empty()) continue;
      const std::set<std::string>* names = landmarks(map);
      if (!names) {
        problem(pathOf(*o), "placed from '" + a->landmark + "', but map " + std::to_string(map) +
                                " has no world template to check it against");
      } else if (!names->count(a->landmark)) {
        problem(pathOf(*o), "no landmark or pad '" + a->landmark + "' on map " + std::to_string(map) +
                                " (write World/Landmarks/<name> or World/Pads/<name>: a bare name may find a village "
                                "or site of the same name)");
      }
    }
  }

  // Names of the map's landmarks and pads, read once; nullptr when the map has no world template.
  const std::set<std::string>* landmarks(int map) {
    // The entry is created before the load is tried, so a map without a world is remembered as
    // well and not tried again.
    auto [it, added] = landmarks_.try_emplace(map);
    if (added) {
      // Map 1 becomes index 0. A map of 0 or less would wrap to a huge index, and the map >= 1
      // test below rules it out; with two worlds, map 3 gives index 2 and finds none.
      const std::size_t i = static_cast<std::size_t>(map - 1);
      qm::GameObject* w = map >= 1 && i < rules_.mapWorlds.size() ? world_.loadTemplate(rules_.mapWorlds[i]) : nullptr;
      it->second.known = w != nullptr;
      if (w)
        for (const char* group : {"Landmarks", "Pads"})
          if (qm::Transform* g = w->transform().find(group))
            for (qm::Transform* c : g->children())
              it->second.names.insert(std::string("World/") + group + "/" + c->gameObject().name());
    }
    // A world with empty groups still returns a set, so its anchors are reported as unknown names
    // and not as a missing world. The pointer stays valid while other maps are added, because
    // std::map does not move its entries.
    return it->second.known ? &it->second.names : nullptr;
  }

  struct Landmarks {
    bool known = false;
    std::set<std::string> names;
  };

  const qm::AssetDatabase& db_;
  const std::vector<OneMission>& catalogue_;
  const MissionCheckRules& rules_;
  std::vector<std::string>& problems_;
  qm::World world_;
  std::string file_;
  std::map<int, Landmarks> landmarks_;
  std::map<int, std::vector<std::string>> declaredIds_;  // record Id -> the templates that declared it
};

}  // namespace

// On failure `records` is left as it was, because it is assigned only after the component is found
// and its records pass checkRecords.
bool readMissionCatalogue(const qm::AssetDatabase& db, std::vector<OneMission>& records,
                          std::vector<std::string>& problems) {
  const std::string file = std::string("templates/") + InitMissions::kCatalogueTemplate + ".json";
  qm::World world;
  world.setSceneSource(const_cast<qm::AssetDatabase*>(&db));
  std::string error;
  qm::GameObject* t = world.loadTemplate(InitMissions::kCatalogueTemplate, &error);
  const InitMissions* data = t ? t->getComponent<InitMissions>() : nullptr;
  if (!data) {
    // Two failures end here: a template that loaded but lacks the component, and one that did not
    // load, for which the loader's own error is given.
    problems.push_back(t ? file + ": has no InitMissions component" : file + ": " + error);
    return false;
  }
  std::vector<std::string> broken;
  if (!InitMissions::checkRecords(data->missions, broken)) {
    for (const std::string& p : broken) problems.push_back(file + ": " + p);
    return false;
  }
  // Copied, so the caller's list does not depend on the local world, which ends with this
  // function.
  records = data->missions;
  return true;
}

std::vector<std::string> checkMissionContent(const qm::AssetDatabase& db, const std::vector<OneMission>& catalogue,
                                             const MissionCheckRules& rules) {
  std::vector<std::string> problems;
  // The checker lives for this statement only and writes straight into `problems`; an empty result
  // means that no rule was broken.
  MissionChecker(db, catalogue, rules, problems).run();
  return problems;
}
