/*
 * Loads every template that isn't skipped and every scene of a data folder, then looks for asset
 * addresses that lead nowhere. Each one is built in a world of its own, and its object tree is
 * walked through the registered type information, down into lists and structs, to reach the
 * address fields. Each non-empty address is resolved against the folder by the rules of its asset
 * kind. Build failures and unresolved addresses go into one shared problem list, and the check
 * carries on after each.
 */
#include "engine/app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldJson.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Family names of gui/Fonts.json, read once per data folder.
const std::vector<std::string>& fontFamilies(const AssetDatabase& db) {
  // One cache per thread, keyed by data folder. Map entries don't move when others are added, so
  // the returned reference stays valid; changes to the file after the first read aren't seen.
  thread_local std::map<std::string, std::vector<std::string>> byRoot;
  auto [it, added] = byRoot.try_emplace(db.root());
  // The entry exists before the file is read, so a missing or malformed file is remembered as an
  // empty list and no font address resolves for that folder.
  if (added) {
    std::string text;
    if (db.readText("gui/Fonts.json", text)) {
      // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object
      // test below.
      const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
      if (doc.is_object() && doc.contains("families") && doc["families"].is_array())
        for (const nlohmann::json& f : doc["families"])
          if (f.is_object() && f.contains("name") && f["name"].is_string())
            it->second.push_back(f["name"].get<std::string>());
    }
  }
  return it->second;
}

// Keeps references to the database and the problem list, so both must outlive it.
class Checker {
 public:
  Checker(const AssetDatabase& db, std::vector<std::string>& problems) : db_(db), problems_(problems) {}

  // Checks an object's own components before its children, so problems come out in tree order.
  // Components without type information are passed over.
  void object(const std::string& file, GameObject& o) {
    for (Component* c : o.components()) {
      const TypeInfo* info = c->typeInfo();
      if (!info) continue;
      for (const FieldInfo* f : info->allFields()) value(file, o, f->address(c), *f->type, info->name + "." + f->name);
    }
    for (Transform* child : o.transform().children()) object(file, child->gameObject());
  }

 private:
  // `v` points at the field's storage, and `type` says how to read it. Lists and structs recurse
  // with a longer label, so a nested fault reads like "Type.items[2].sound".
  void value(const std::string& file, const GameObject& o, void* v, const FieldType& type, const std::string& label) {
    switch (type.kind) {
      case FieldKind::Asset: {
        const std::string& address = type.assetGet(v);
        std::string expected;
        // An empty address means the field is unset and isn't a problem.
        if (!address.empty() && !assetResolves(db_, type.assetKind, address, expected))
          problems_.push_back(file + ": " + objectPath(o) + ": " + label + " names the " +
                              assetKindName(type.assetKind) + " '" + address + "', which does not exist (" + expected +
                              ")");
        break;
      }
      case FieldKind::List: {
        const std::size_t n = type.listSize(v);
        for (std::size_t i = 0; i < n; ++i)
          value(file, o, type.listAt(v, i), *type.element, label + "[" + std::to_string(i) + "]");
        break;
      }
      case FieldKind::Struct:
        if (const StructInfo* s = TypeRegistry::instance().findStruct(type.targetType))
          for (const FieldInfo& f : s->fields) value(file, o, f.address(v), *f.type, label + "." + f.name);
        break;
      default: break;
    }
  }

  const AssetDatabase& db_;
  std::vector<std::string>& problems_;
};

}  // namespace

// `expected` is meaningful only when the result is false; a successful lookup may leave earlier
// candidates in it.
bool assetResolves(const AssetDatabase& db, AssetKind kind, const std::string& address, std::string& expected) {
  // Paths go through pathOf, which refuses addresses that climb out of the folder, as the loaders do.
  auto file = [&](const std::string& folder, const std::string& name, std::initializer_list<const char*> extensions) {
    expected.clear();
    for (const char* ext : extensions) {
      const std::string rel = folder + name + ext;
      const std::string full = db.pathOf(rel);
      std::error_code ec;
      // An empty path is a refused address and counts as not found. The error_code overload makes
      // a file system error read as "not a file" instead of throwing.
      if (!full.empty() && fs::is_regular_file(full, ec)) return true;
      // Collects each path tried, such as "textures/a.png or textures/a.jpg or textures/a.tga".
      expected += (expected.empty() ? "" : " or ") + rel;
    }
    return false;
  };
  switch (kind) {
    case AssetKind::Template: return file("templates/", address, {".json"});
    case AssetKind::Scene:
      expected = "scenes/" + address + ".json, in any case";
      return !db.canonicalSceneName(address).empty();
    case AssetKind::Sound: {
      std::string name = address;
      // "rotor" and "rotor.wav" both lead to sounds/rotor.wav.
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) name.resize(name.size() - 4);
      return file("sounds/", name, {".wav"});
    }
    case AssetKind::Texture: return file("textures/", address, {".png", ".jpg", ".tga"});
    case AssetKind::Mesh:
      // Built-in names are tried first and need no file. If both fail, `expected` already holds
      // the .obj path, which the next line extends.
      if (Mesh::builtin(address) || file("meshes/", address, {".obj"})) return true;
      expected = "a built-in primitive or " + expected;
      return false;
    case AssetKind::Material: return file("materials/", address, {".json"});
    case AssetKind::Font: {
      const std::vector<std::string>& families = fontFamilies(db);
      expected = "a family of gui/Fonts.json";
      return std::find(families.begin(), families.end(), address) != families.end();
    }
    // Data file addresses are relative to the data folder and carry their own extension.
    case AssetKind::DataFile: return file("", address, {""});
  }
  return false;
}

ContentReport checkContent(const std::string& root, const std::set<std::string>& skippedTemplates) {
  ContentReport report;
  AssetDatabase db(root);
  Checker check(db, report.problems);
  const std::vector<std::string> templates = db.templateAddresses();
  const std::vector<std::string> scenes = db.sceneNames();
  // Counted before skipping, so skipped templates are included in this total.
  report.templates = templates.size();
  report.scenes = scenes.size();
  for (const std::string& address : templates) {
    if (skippedTemplates.count(address)) {
      ++report.skipped;
      continue;
    }
    // A fresh world for each template, so nothing built for one is present when the next is
    // loaded.
    World world;
    world.setSceneSource(&db);
    std::string error;
    GameObject* t = world.loadTemplate(address, &error);
    if (!t) {
      report.problems.push_back(error);
      continue;
    }
    check.object("templates/" + address + ".json", *t);
  }
  for (const std::string& scene : scenes) {
    World world;
    world.setSceneSource(&db);
    std::vector<GameObject*> roots;
    std::string error;
    if (db.buildScene(world, scene, roots, error))
      for (GameObject* r : roots) check.object("scenes/" + scene + ".json", *r);
    else
      report.problems.push_back(error);
    // Reached whether or not the build succeeded, while the world and the database it reads from
    // still exist.
    world.discardBuilt(roots);
  }
  return report;
}

}  // namespace qm
