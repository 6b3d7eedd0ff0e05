#pragma once
// The mission catalogue's builder. The records are data: the template "Core/MissionCatalogue" carries one InitMissions
// component whose `missions` list holds the 41 records in id order, with localization keys in starmsg and
// starunite. setAllMissions copies them into Config::AllMissions, translating those two keys with the live
// localization at that moment (an empty key stays empty), so the catalogue keeps the language of the first build.
//
// Called once per process by the start-up object while Config::missionsInit is false (StartUp::setAllMissions is
// pointed here when the game starts). A catalogue file that is missing or breaks the rules of checkRecords is logged
// as a data error, and the catalogue is then 41 records with their ids only (type 0, no thresholds), so lookups,
// stored stars and the start points keep working.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/missions/OneMission.h"

class InitMissions : public qm::Component {
 public:
  static constexpr int kMissionCount = 41;
  static constexpr int kMap1Missions = 20;  ///< ids 1..20 fly on map 1, the others on map 2
  static constexpr const char* kCatalogueTemplate = "Core/MissionCatalogue";

  std::vector<OneMission> missions;  ///< the records as written, keys untranslated

  /// Empties Config::AllMissions and fills it from the catalogue template of the current world.
  static void setAllMissions();

  /// The rules a catalogue's records keep: exactly kMissionCount records, record i (from 0) has Id i + 1, strType
  /// empty and TypeSB 0. Appends one line per broken rule to `problems`; true when there is none.
  static bool checkRecords(const std::vector<OneMission>& records, std::vector<std::string>& problems);

  /// The map (1 or 2) a mission id flies on.
  static int mapOfId(int id) { return id <= kMap1Missions ? 1 : 2; }
};
