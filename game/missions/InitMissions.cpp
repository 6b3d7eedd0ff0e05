/*
 * Builds the mission catalogue in three stages: readRecords loads the template and has
 * checkRecords judge it, setAllMissions falls back to bare numbered records if that fails, and
 * translated replaces the text keys as each record moves into Config::AllMissions. Either way the
 * list ends up with kMissionCount entries in id order. The localization should exist before the
 * build, since keys translated without it become "?" and stay so until the next build.
 */
#include "game/missions/InitMissions.h"

#include "engine/core/DataErrors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/Config.h"
#include "game/core/StartUp.h"
#include "game/localization/FPLocalization.h"

QM_STRUCT(OneMission) {
  type.field("Id", &OneMission::Id);
  type.field("strType", &OneMission::strType);
  type.field("Type", &OneMission::Type);
  type.field("HasSB", &OneMission::HasSB);
  type.field("TypeSB", &OneMission::TypeSB);
  type.field("star3", &OneMission::star3);
  type.field("star2", &OneMission::star2);
  type.field("starmsg", &OneMission::starmsg);
  type.field("starunite", &OneMission::starunite);
  type.field("starsigne3", &OneMission::starsigne3);
  type.field("starsigne2", &OneMission::starsigne2);
  type.field("introCam1", &OneMission::introCam1);
  type.field("introCam2", &OneMission::introCam2);
  type.field("introCam3", &OneMission::introCam3);
  type.field("opt1", &OneMission::opt1);
  type.field("opt2", &OneMission::opt2);
  type.field("opt3", &OneMission::opt3);
  type.field("line1", &OneMission::line1);
  type.field("line2", &OneMission::line2);
}

QM_COMPONENT(InitMissions, qm::Component) { type.field("missions", &InitMissions::missions); }

namespace {

// StartUp only knows a hook; the catalogue builder puts itself there as the program starts. StartUp.h (with the
// hook's definition) comes before this in the file, so the hook is initialised first.
const bool kInstalled = [] {
  StartUp::setAllMissions = &InitMissions::setAllMissions;
  return true;
}();

std::string translated(const std::string& key) {
  // An empty key means no text, so it must not reach the lookup or turn into "?".
  if (key.empty()) return key;
  if (!FPLocalization::Instance) {
    qm::log::warning("mission catalogue: no localization yet; '" + key + "' shows as '?'");
    return "?";
  }
  return FPLocalization::Instance->GetTS(key);
}

// The records as written in the data folder, or nothing (with the reason logged) when the file cannot serve.
bool readRecords(std::vector<OneMission>& out) {
  const std::string file = std::string("templates/") + InitMissions::kCatalogueTemplate + ".json";
  // The template is loaded through the current world, so a build without one cannot succeed and
  // ends in the fallback records.
  if (!qm::World::hasCurrent()) {
    qm::log::error("mission catalogue: no world to read " + file + " from");
    return false;
  }
  std::string error;
  qm::GameObject* t = qm::World::current().loadTemplate(InitMissions::kCatalogueTemplate, &error);
  const InitMissions* data = t ? t->getComponent<InitMissions>() : nullptr;
  if (!data) {
    // Picks one of three reasons: the template loaded but lacks the component, it did not load and
    // no reason was given, or it did not load and the loader's own reason is passed on.
    qm::reportDataError(t ? file + ": has no InitMissions component" : error.empty() ? file + ": missing" : error);
    return false;
  }
  std::vector<std::string> problems;
  if (!InitMissions::checkRecords(data->missions, problems)) {
    for (const std::string& p : problems) qm::reportDataError(file + ": " + p);
    return false;
  }
  // Copied, so the translation done later changes only the copy and the template's records keep
  // their keys.
  out = data->missions;
  return true;
}

}  // namespace

bool InitMissions::checkRecords(const std::vector<OneMission>& records, std::vector<std::string>& problems) {
  // The caller's list may already hold lines; only those added here decide the result.
  const std::size_t before = problems.size();
  // A wrong count does not end the check, so one run reports the faults of the single records as
  // well.
  if (records.size() != kMissionCount)
    problems.push_back("holds " + std::to_string(records.size()) + " missions; the game has " +
                       std::to_string(kMissionCount));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const OneMission& m = records[i];
    const std::string where = "/missions/" + std::to_string(i) + ": ";
    // Position 0 needs Id 1 and position 40 needs Id 41. If one record is left out in the middle,
    // each record after it is reported too, because all of them have moved up by one.
    if (m.Id != static_cast<int>(i) + 1)
      problems.push_back(where + "Id " + std::to_string(m.Id) + " where " + std::to_string(i + 1) +
                         " belongs (records are in id order from 1)");
    if (!m.strType.empty()) problems.push_back(where + "strType is unused and stays empty");
    if (m.TypeSB != Config::typeSBNone) problems.push_back(where + "TypeSB is unused and stays 0");
  }
  return problems.size() == before;
}

void InitMissions::setAllMissions() {
  // Emptied first, so a second build replaces the entries instead of adding another set.
  Config::AllMissions.clear();
  std::vector<OneMission> records;
  if (!readRecords(records)) {
    // readRecords fills the list only on success, so it is still empty here and the resize creates
    // default records that need nothing but their ids.
    records.resize(kMissionCount);
    for (int i = 0; i < kMissionCount; ++i) records[static_cast<std::size_t>(i)].Id = i + 1;
  }
  for (OneMission& m : records) {
    m.starmsg = translated(m.starmsg);
    m.starunite = translated(m.starunite);
    // The record is moved out after its texts are translated; the local list is not read again.
    Config::AllMissions.push_back(std::move(m));
  }
}
