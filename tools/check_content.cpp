// Content check: builds every scene and every template of a data folder and reports each problem (unknown types
// and fields, wrong value types, dangling references, unknown tags and layers, missing sound, texture and mesh
// files named by components). Exit status 0 when the content is sound, 1 with one line per problem otherwise.
//
//   check_content [DATA_FOLDER]

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldJson.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

// Fields whose value names a file under the data folder, by the folder and the extensions tried.
struct AssetField {
  const char* field;
  const char* folder;
  std::vector<const char*> extensions;
};

const AssetField kAssetFields[] = {
    {"clip", "sounds", {".wav"}},
    {"texture", "textures", {".png", ".jpg", ".tga"}},
    {"mainTexture", "textures", {".png", ".jpg", ".tga"}},
};

bool assetExists(const std::string& root, const AssetField& f, const std::string& address) {
  for (const char* ext : f.extensions)
    if (fs::exists(fs::path(root) / f.folder / (address + ext))) return true;
  return false;
}

void checkAssetFields(const std::string& root, const std::string& where, qm::GameObject& object,
                      std::vector<std::string>& problems) {
  for (qm::Component* c : object.components()) {
    const qm::TypeInfo* info = c->typeInfo();
    if (!info) continue;
    for (const qm::FieldInfo* f : info->allFields()) {
      if (f->type->kind != qm::FieldKind::String) continue;
      for (const AssetField& a : kAssetFields) {
        if (f->name != a.field) continue;
        const std::string& value = *static_cast<const std::string*>(f->address(c));
        if (!value.empty() && !assetExists(root, a, value))
          problems.push_back(where + ": " + qm::objectPath(object) + ": " + info->name + "." + f->name + " names '" +
                             value + "', which is not under " + a.folder + "/");
      }
    }
  }
  for (qm::Transform* child : object.transform().children())
    checkAssetFields(root, where, child->gameObject(), problems);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : QM_DEFAULT_ASSETS;
  qm::log::setEcho(false);
  std::vector<std::string> problems;

  qm::ProjectSettings project;
  std::string error;
  if (!qm::ProjectSettings::load(root + "/project.json", project, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  qm::ProjectSettings::install(project);
  qm::AssetDatabase db(root);

  for (const std::string& address : db.templateAddresses()) {
    qm::World world;
    world.setSceneSource(&db);
    qm::GameObject* t = world.loadTemplate(address, &error);
    if (!t) {
      problems.push_back(error);
      continue;
    }
    checkAssetFields(root, "templates/" + address + ".json", *t, problems);
  }
  for (const std::string& scene : db.sceneNames()) {
    qm::World world;
    world.setSceneSource(&db);
    std::vector<qm::GameObject*> roots;
    if (!db.buildScene(world, scene, roots, error)) {
      problems.push_back(error);
      world.discardBuilt(roots);
      continue;
    }
    for (qm::GameObject* r : roots) checkAssetFields(root, "scenes/" + scene + ".json", *r, problems);
    world.discardBuilt(roots);
  }

  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  if (problems.empty()) {
    std::printf("content ok: %zu scenes, %zu templates\n", db.sceneNames().size(), db.templateAddresses().size());
    return 0;
  }
  return 1;
}
