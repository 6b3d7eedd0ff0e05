// Content check: builds every scene and every template of a data folder and reports each problem (unknown types
// and fields, wrong value types, dangling references, unknown tags and layers, and every asset address field that
// names a template, scene, sound, texture, mesh, material, font or data file the folder does not have). A folder
// with missions (the catalogue or templates under Missions/) has them checked too: the catalogue's records, and each
// mission template against its record (game/missions/MissionContentCheck.h). Exit status 0 when the content is
// sound, 1 with one line per problem otherwise.
// With --types it lists every registered component type instead: its base, the hooks it overrides, its fields and
// class statics with their kinds (an asset address with its asset kind) and its operations.
//
//   check_content [DATA_FOLDER]
//   check_content --types

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/app/ContentCheck.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/missions/InitMissions.h"
#include "game/missions/MissionContentCheck.h"

namespace {

std::string kindOf(const qm::FieldType& t) {
  switch (t.kind) {
    case qm::FieldKind::Asset: return std::string(qm::assetKindName(t.assetKind)) + " address";
    case qm::FieldKind::List: return "list of " + kindOf(*t.element);
    default: return qm::fieldKindName(t.kind);
  }
}

void listTypes() {
  for (const qm::TypeInfo* t : qm::TypeRegistry::instance().all()) {
    std::string hooks;
    const char* names[] = {"fixedUpdate", "update", "lateUpdate", "onGui"};
    for (int h = 0; h < 4; ++h)
      if (t->hooks & (1u << h)) hooks += std::string(hooks.empty() ? "" : " ") + names[h];
    std::printf("%s : %s%s%s\n", t->name.c_str(), t->base ? t->base->name.c_str() : "(runtime)",
                hooks.empty() ? "" : "  hooks: ", hooks.c_str());
    for (const qm::FieldInfo& f : t->fields) std::printf("  %s  %s\n", f.name.c_str(), kindOf(*f.type).c_str());
    for (const qm::StaticFieldInfo& f : t->staticFields)
      std::printf("  static %s  %s\n", f.name.c_str(), kindOf(*f.type).c_str());
    std::vector<std::string> ops;
    for (const auto& [name, fn] : t->operations) ops.push_back(name);
    std::sort(ops.begin(), ops.end());
    for (const std::string& op : ops) std::printf("  op %s\n", op.c_str());
  }
}

void checkMissions(const std::string& root, const std::set<std::string>& skipped, std::vector<std::string>& problems) {
  qm::AssetDatabase db(root);
  const std::vector<std::string> templates = db.templateAddresses();
  const bool hasCatalogue =
      std::find(templates.begin(), templates.end(), InitMissions::kCatalogueTemplate) != templates.end();
  const bool hasMissions = std::any_of(templates.begin(), templates.end(),
                                       [](const std::string& a) { return a.rfind("Missions/", 0) == 0; });
  if (!hasCatalogue && !hasMissions) return;
  std::vector<OneMission> catalogue;
  if (!readMissionCatalogue(db, catalogue, problems)) return;
  MissionCheckRules rules = MissionCheckRules::game();
  rules.skippedTemplates = skipped;
  for (std::string& p : checkMissionContent(db, catalogue, rules)) problems.push_back(std::move(p));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--types") {
    listTypes();
    return 0;
  }
  const std::string root = argc > 1 ? argv[1] : QM_DEFAULT_ASSETS;
  qm::log::setEcho(false);

  qm::ProjectSettings project;
  std::string error;
  if (!qm::ProjectSettings::load(root + "/project.json", project, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  qm::ProjectSettings::install(project);

  const std::set<std::string> skipped;  // every template is checked
  qm::ContentReport report = qm::checkContent(root, skipped);
  checkMissions(root, skipped, report.problems);
  for (const std::string& p : report.problems) std::printf("%s\n", p.c_str());
  if (!report.problems.empty()) return 1;
  std::printf("content ok: %zu scenes, %zu templates\n", report.scenes, report.templates);
  return 0;
}
