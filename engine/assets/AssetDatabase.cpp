/*
 * Turns JSON files of the data folder into objects in a World. Scenes and templates take the same
 * route: pathOf() checks the path, parseFile() reads and parses the file, and a FileBuilder made
 * for that one file walks the JSON recursively, creating objects and setting their fields.
 * References are collected on the way and resolved after the walk. Bad data throws BuildFailure
 * from any depth, which buildObjects() or buildTemplate() turns into an error text and a failed
 * result.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/FieldJson.h"
#include "engine/assets/JsonData.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace qm {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Handed out as shared_ptr<void>, so the parsed form stays private to this file.
struct PreparedFile {
  std::string file;  // for messages
  json doc;
};

struct BuildFailure {
  DataError error;
};

// The unsigned char parameter matters: std::tolower is undefined for the negative values that a
// plain char can hold.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

constexpr int kMaxTemplateNesting = 32;

// rfind from position 0 can match only at the front, so this is a starts-with test. "comment" must
// match whole; "comments" is treated as an ordinary key.
bool isNote(const std::string& key) { return key == "comment" || key.rfind("//", 0) == 0; }

// Builds the objects of one file into a world, holding their lifecycle; throws BuildFailure on bad data.
class FileBuilder {
 public:
  FileBuilder(World& world, std::string file) : world_(world), file_(std::move(file)) {}

  // Makes the object first, new or copied from a template, then applies the keys on top, so an
  // instance is changed only by the keys it lists. "children" recurses with a longer path, such as
  // "/objects/0/children/2", which tells error messages where the bad data is.
  GameObject& object(const json& j, Transform* parent, const std::string& path) {
    if (!j.is_object()) fail(path, "expected an object");
    GameObject* o = nullptr;
    if (j.contains("template")) {
      o = &instanceOf(j, parent, path);
    } else {
      // A name of the wrong type gets the default here and is rejected in the key loop below.
      o = &world_.createBuilding(j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                                             : std::string("GameObject"));
      built_.push_back(o);
      if (parent) o->transform().setParent(parent, false);
    }
    // Entered before the keys are read, so an object that fails halfway is already in the list
    // that buildTemplate() discards or buildObjects() hands back.
    if (!parent) roots_.push_back(o);
    // nlohmann::json keeps keys sorted, not in file order: "children" are built before the
    // object's own "components", and "set" comes after both.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      const std::string p = path + "/" + key;
      if (isNote(key) || key == "template") continue;
      if (key == "name") {
        if (!v.is_string()) fail(p, "expected a string");
        o->setName(v.get<std::string>());
      } else if (key == "tag") {
        if (!v.is_string()) fail(p, "expected a string");
        if (!ProjectSettings::current().isKnownTag(v.get<std::string>()))
          fail(p, "unknown tag '" + v.get<std::string>() + "' (tags are listed in project.json)");
        o->setTag(v.get<std::string>());
      } else if (key == "layer") {
        int layer = -1;
        std::string why;
        if (v.is_string()) layer = ProjectSettings::current().layerFromName(v.get<std::string>());
        if (!v.is_string() && !jsonInt(v, layer, why, 0, 31)) layer = -1;
        // A negative layer means failure on both routes, whether a name was not found or a number
        // such as 32 was out of range.
        if (layer < 0) fail(p, "expected a layer number 0..31 or a layer name from project.json");
        o->setLayer(layer);
      } else if (key == "active") {
        if (!v.is_boolean()) fail(p, "expected true or false");
        o->setActive(v.get<bool>());
      } else if (key == "position") {
        o->transform().setLocalPosition(readVec3(v, p));
      } else if (key == "rotation") {
        Quat q;
        readField(v, &q, fieldTypeOf<Quat>(), p);
        o->transform().setLocalRotation(q);
      } else if (key == "scale") {
        o->transform().setLocalScale(readVec3(v, p));
      } else if (key == "components") {
        if (!v.is_array()) fail(p, "expected a list of components");
        for (std::size_t i = 0; i < v.size(); ++i) component(*o, v[i], p + "/" + std::to_string(i));
      } else if (key == "set") {
        if (!j.contains("template")) fail(p, "\"set\" is only for template instances");
        overrides(*o, v, p);
      } else if (key == "children") {
        if (!v.is_array()) fail(p, "expected a list of objects");
        for (std::size_t i = 0; i < v.size(); ++i) object(v[i], &o->transform(), p + "/" + std::to_string(i));
      } else {
        fail(p, "unknown key");
      }
    }
    return *o;
  }

  // Runs once the whole file is built, so a reference may name an object further down and uses
  // final names. An object reference takes the target itself; otherwise the first component on the
  // target that is an instance of the wanted type is taken, even if more would match.
  void resolveReferences() {
    for (const PendingRef& r : refs_) {
      GameObject* target = findPath(r.target);
      if (!target) fail(r.jsonPath, "no object '" + r.target + "' in this file or the scene");
      if (r.type->kind == FieldKind::ObjectRef) {
        r.ref->assign(target);
        continue;
      }
      const TypeInfo* wanted = TypeRegistry::instance().find(r.type->targetType);
      if (!wanted) fail(r.jsonPath, "the referenced component type is not registered");
      Component* found = nullptr;
      for (Component* c : target->components())
        if (wanted->isInstance(*c)) {
          found = c;
          break;
        }
      if (!found) fail(r.jsonPath, "object '" + r.target + "' has no " + wanted->name);
      r.ref->assign(found);
    }
  }

  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  [[noreturn]] void fail(const std::string& path, const std::string& message) {
    throw BuildFailure{DataError{file_, path, message}};
  }

  Vec3 readVec3(const json& v, const std::string& path) {
    Vec3 out;
    readField(v, &out, fieldTypeOf<Vec3>(), path);
    return out;
  }

  // Turns the converter's error into a BuildFailure with the path the converter reports.
  // References it meets are left in refs_ for resolveReferences().
  void readField(const json& v, void* address, const FieldType& type, const std::string& path) {
    DataError e;
    if (!fieldFromJson(v, address, type, path, refs_, e)) fail(e.path, e.message);
  }

  void component(GameObject& o, const json& j, const std::string& path) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
      fail(path, "expected a component: {\"type\": \"Name\", ...fields}");
    const std::string typeName = j["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::instance().find(typeName);
    if (!info) fail(path + "/type", "unknown component type '" + typeName + "'");
    if (!info->create) fail(path + "/type", "'" + typeName + "' cannot be created on its own");
    // Adding to an object under construction runs no lifecycle yet.
    Component* c = o.addComponent(typeName);
    if (!c) fail(path + "/type", "'" + typeName + "' could not be created");
    setFields(*c, *info, j, path, true);
  }

  // skipType is true for entries of "components", where "type" names the component. Under "set"
  // the type is already the key, so there "type" would be looked up as a field. "enabled" goes
  // through setEnabled() and is never looked up among the registered fields.
  void setFields(Component& c, const TypeInfo& info, const json& j, const std::string& path, bool skipType) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const std::string p = path + "/" + key;
      if ((skipType && key == "type") || isNote(key)) continue;
      if (key == "enabled") {
        if (!it.value().is_boolean()) fail(p, "expected true or false");
        c.setEnabled(it.value().get<bool>());
        continue;
      }
      const FieldInfo* f = info.findField(key);
      if (!f) fail(p, "'" + info.name + "' has no field '" + key + "'");
      readField(it.value(), f->address(&c), *f->type, p);
    }
  }

  // Changes components the instance already has and never adds one; a type the instance lacks is
  // an error.
  void overrides(GameObject& o, const json& v, const std::string& path) {
    if (!v.is_object()) fail(path, "expected {\"ComponentType\": {fields}}");
    for (auto it = v.begin(); it != v.end(); ++it) {
      const TypeInfo* info = TypeRegistry::instance().find(it.key());
      if (!info) fail(path + "/" + it.key(), "unknown component type");
      Component* c = o.getComponent(it.key());
      if (!c) fail(path + "/" + it.key(), "the template has no " + it.key());
      if (!it.value().is_object()) fail(path + "/" + it.key(), "expected an object of fields");
      setFields(*c, *info, it.value(), path + "/" + it.key(), false);
    }
  }

  // object() applies the instance's keys to the copy returned here, not to the template it was
  // copied from.
  GameObject& instanceOf(const json& j, Transform* parent, const std::string& path) {
    if (!j["template"].is_string()) fail(path + "/template", "expected a template address");
    const std::string address = j["template"].get<std::string>();
    std::string err;
    GameObject* t = world_.loadTemplate(address, &err);
    if (!t) fail(path + "/template", "template '" + address + "': " + err);
    GameObject& o = world_.instantiateBuilding(*t, parent);
    built_.push_back(&o);
    return o;
  }

  // Looks in this file first: "Player/CenterMass" needs a root named "Player" with "CenterMass"
  // found below it. If several roots share the name, one that lacks the rest of the path is passed
  // over for the next. Only then does the full path go to the world.
  GameObject* findPath(const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (GameObject* r : roots_) {
      if (r->name() != first) continue;
      if (slash == std::string::npos) return r;
      if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return world_.find(path);
  }

  World& world_;
  std::string file_;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> built_;
  std::vector<PendingRef> refs_;
};

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return static_cast<bool>(in) || in.eof();
}

// A file that is there but does not build is bad data wherever it is met; a template that is not there at all is
// the caller's to judge (the game may have another to fall back on).
std::shared_ptr<PreparedFile> parseFile(const std::string& fullPath, const std::string& label, std::string& error) {
  std::string text;
  // An empty path, which pathOf() gives for a refused name, fails here too and is not reported as
  // bad data.
  if (!readFile(fullPath, text)) {
    error = label + ": cannot be read";
    std::error_code ec;
    if (fs::exists(fullPath, ec)) reportDataError(error);
    return nullptr;
  }
  auto prepared = std::make_shared<PreparedFile>();
  prepared->file = label;
  if (!parseJsonData(text, label, prepared->doc, error)) {
    reportDataError(error);
    return nullptr;
  }
  return prepared;
}

// On failure the objects built so far are not discarded: roots receives them along with the false
// result, and the caller has to deal with them. A document holding only notes succeeds with no
// roots.
bool buildObjects(World& world, const PreparedFile& file, std::vector<GameObject*>& roots, std::string& error) {
  FileBuilder builder(world, file.file);
  try {
    if (!file.doc.is_object()) throw BuildFailure{{file.file, "", "expected {\"objects\": [...]}"}};
    for (auto it = file.doc.begin(); it != file.doc.end(); ++it) {
      if (isNote(it.key())) continue;
      if (it.key() != "objects") throw BuildFailure{{file.file, "/" + it.key(), "unknown key"}};
      if (!it.value().is_array()) throw BuildFailure{{file.file, "/objects", "expected a list of objects"}};
      for (std::size_t i = 0; i < it.value().size(); ++i)
        builder.object(it.value()[i], nullptr, "/objects/" + std::to_string(i));
    }
    builder.resolveReferences();
  } catch (const BuildFailure& f) {
    roots = builder.roots();
    error = f.error.text();
    reportDataError(error);
    return false;
  }
  roots = builder.roots();
  return true;
}

}  // namespace

AssetDatabase::AssetDatabase(std::string root) : root_(std::move(root)) {}

// Compares whole path parts, so "a..b" passes, while "scenes/../x" is refused even though it would
// stay inside the folder.
std::string AssetDatabase::pathOf(const std::string& relative) const {
  const fs::path rel(relative);
  if (relative.empty() || rel.is_absolute()) return {};
  for (const auto& part : rel)
    if (part == "..") return {};
  return (fs::path(root_) / rel).string();
}

bool AssetDatabase::readText(const std::string& relative, std::string& out) const {
  const std::string p = pathOf(relative);
  return !p.empty() && readFile(p, out);
}

// With an error code the iterator does not throw for a missing folder but starts at its end, so
// the list is empty. Directory order is unspecified, hence the sort.
std::vector<std::string> AssetDatabase::sceneNames() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(root_) / "scenes", ec))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> AssetDatabase::templateAddresses() const {
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path base = fs::path(root_) / "templates";
  for (const auto& e : fs::recursive_directory_iterator(base, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") {
      fs::path rel = fs::relative(e.path(), base);
      rel.replace_extension();
      out.push_back(rel.generic_string());
    }
  std::sort(out.begin(), out.end());
  return out;
}

// Returns the name as the file spells it, whatever the case of the request, and an empty string
// when nothing matches. If two files differ only in case, the first in sorted order wins. The
// folder is read again on each call.
std::string AssetDatabase::canonicalSceneName(const std::string& name) const {
  const std::string wanted = lower(name);
  for (const std::string& s : sceneNames())
    if (lower(s) == wanted) return s;
  return {};
}

// Touches no World, so reading and parsing can be done ahead of buildPrepared().
std::shared_ptr<void> AssetDatabase::prepareScene(const std::string& name, std::string& error) {
  const std::string label = "scenes/" + name + ".json";
  return parseFile(pathOf(label), label, error);
}

// prepared must come from prepareScene(), because the cast back from void checks nothing. Null,
// the result of a failed read, gives an error.
bool AssetDatabase::buildPrepared(World& world, const std::shared_ptr<void>& prepared, std::vector<GameObject*>& roots,
                                  std::string& error) {
  if (!prepared) {
    error = "scene was not read";
    return false;
  }
  return buildObjects(world, *std::static_pointer_cast<PreparedFile>(prepared), roots, error);
}

bool AssetDatabase::buildScene(World& world, const std::string& name, std::vector<GameObject*>& roots,
                               std::string& error) {
  auto prepared = prepareScene(name, error);
  if (!prepared) return false;
  return buildPrepared(world, prepared, roots, error);
}

// Unlike a scene, a template that fails to build is discarded from the world here. A missing file
// or a refused address only fills error, while bad data is also reported.
GameObject* AssetDatabase::buildTemplate(World& world, const std::string& address, std::string& error) {
  // Each template instance inside a template builds that one first, on the same stack.
  static thread_local int nesting = 0;
  // A scope object, so the count goes down on every way out, early returns included. The outermost
  // call runs at 1, so depth 32 still builds and 33 is refused.
  struct Nested {
    Nested() { ++nesting; }
    ~Nested() { --nesting; }
  } nested;
  const std::string label = "templates/" + address + ".json";
  if (nesting > kMaxTemplateNesting) {
    error = label + ": templates are nested inside each other deeper than " + std::to_string(kMaxTemplateNesting);
    reportDataError(error);
    return nullptr;
  }
  const std::string full = pathOf(label);
  if (full.empty()) {
    error = "'" + address + "' is not a template address";
    return nullptr;
  }
  auto file = parseFile(full, label, error);
  if (!file) return nullptr;
  FileBuilder builder(world, label);
  try {
    if (!file->doc.is_object()) throw BuildFailure{{label, "", "expected {\"object\": {...}}"}};
    bool seen = false;
    for (auto it = file->doc.begin(); it != file->doc.end(); ++it) {
      if (isNote(it.key())) continue;
      if (it.key() != "object") throw BuildFailure{{label, "/" + it.key(), "unknown key"}};
      builder.object(it.value(), nullptr, "/object");
      seen = true;
    }
    if (!seen) throw BuildFailure{{label, "", "expected {\"object\": {...}}"}};
    builder.resolveReferences();
  } catch (const BuildFailure& f) {
    world.discardBuilt(builder.roots());
    error = f.error.text();
    reportDataError(error);
    return nullptr;
  }
  // There is exactly one root here: "object" was seen, a JSON object holds a key once, and
  // children do not enter the list of roots.
  GameObject* root = builder.roots().front();
  world.markTemplate(*root);
  return root;
}

}  // namespace qm
