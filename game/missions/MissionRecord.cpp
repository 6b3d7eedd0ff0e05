/*
 * Checks, translates and lists mission templates that carry their own record instead of coming
 * from the catalogue. declaredTemplates walks the asset database and builds the candidates to see
 * whether a record sits on their root. problems judges one record against its template, gathering
 * the faults instead of stopping at the first, and translated hands out a copy with display texts.
 * The stored record is left unchanged, so its texts stay keys and can be translated again.
 */
#include "game/missions/MissionRecord.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/DataErrors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/InitMissions.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionKinds.h"

QM_COMPONENT(MissionRecord, qm::Component) {
  type.field("record", &MissionRecord::record);
  type.field("map", &MissionRecord::map);
  type.field("SpawnStart", &MissionRecord::SpawnStart);
}

namespace {

// A text the string tables do not have is shown as written: the animal missions' texts are English only.
std::string localizedRecordText(const std::string& key) {
  if (key.empty() || !FPLocalization::Instance) return key;
  const std::string text = FPLocalization::Instance->GetTS(key);
  // GetTS answers "?" for a key it cannot find, so that answer is swapped back for the key.
  return text == "?" ? key : text;
}

bool isInside(const qm::GameObject& object, const qm::GameObject& root) {
  // The walk starts at the object itself, so the root counts as inside its own template.
  for (const qm::Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// True for a prefix followed by digits alone: "M12" and "StartPoints2" match, "Mountain" fails on
// its letters. The length test refuses a bare "M", whose empty tail all_of would accept.
bool isCatalogueFile(const std::string& name) {
  for (const char* prefix : {"M", "StartPoints"}) {
    const std::string p = prefix;
    if (name.size() > p.size() && name.compare(0, p.size(), p) == 0 &&
        std::all_of(name.begin() + static_cast<long>(p.size()), name.end(),
                    [](unsigned char c) { return std::isdigit(c); }))
      return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> MissionRecord::problems(const qm::GameObject& root) const {
  std::vector<std::string> out;
  // kMissionCount itself is still refused; the first usable Id is kMissionCount + 1.
  if (record.Id <= InitMissions::kMissionCount)
    out.push_back("record Id " + std::to_string(record.Id) + " is a catalogue mission's: a template's Id lies above " +
                  std::to_string(InitMissions::kMissionCount));
  if (!missionkinds::isBuilt(record.Type))
    out.push_back("record Type " + std::to_string(record.Type) + " is not a kind of mission this game can play");
  // One message covers all five values, so the loop stops at the first NaN or infinity.
  for (float v : {record.star3, record.star2, record.opt1, record.opt2, record.opt3})
    if (!std::isfinite(v)) {
      out.push_back("the record's thresholds and options must be numbers");
      break;
    }
  if (map != 1 && map != 2) out.push_back("map " + std::to_string(map) + ": the maps are 1 and 2");
  const qm::Transform* mission = root.transform().find("Mission");
  if (!mission || !mission->gameObject().getComponent<MissionController>())
    out.push_back("no child 'Mission' carrying a mission controller");
  if (SpawnStart && !isInside(*SpawnStart, root)) out.push_back("SpawnStart lies outside the template");
  return out;
}

OneMission MissionRecord::translated() const {
  OneMission m = record;
  m.starmsg = localizedRecordText(m.starmsg);
  m.starunite = localizedRecordText(m.starunite);
  return m;
}

std::vector<std::string> MissionRecord::declaredTemplates(qm::World& world) {
  std::vector<std::string> names;
  const auto* db = dynamic_cast<const qm::AssetDatabase*>(world.sceneSource());
  if (!db) return names;
  const std::string folder = kFolder;
  for (const std::string& address : db->templateAddresses()) {
    if (address.rfind(folder, 0) != 0) continue;
    const std::string name = address.substr(folder.size());
    // A slash left after cutting the folder means a subfolder. Both tests come before
    // loadTemplate, so skipped files are not built.
    if (name.find('/') != std::string::npos || isCatalogueFile(name)) continue;
    // A broken file is the content check's to report; the list just leaves it out.
    qm::DataErrorCapture quiet;
    std::string error;
    if (const qm::GameObject* t = world.loadTemplate(address, &error); t && t->getComponent<MissionRecord>())
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// On success error keeps its earlier content. The lambda takes unsigned char because std::isalnum
// is undefined for negative values, which the bytes of a non-ASCII name can be.
bool MissionRecord::validName(const std::string& name, std::string& error) {
  const bool ok = !name.empty() && std::all_of(name.begin(), name.end(),
                                               [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
  if (!ok) error = "needs a mission template's name (letters, digits, '_' and '-'), got '" + name + "'";
  return ok;
}
