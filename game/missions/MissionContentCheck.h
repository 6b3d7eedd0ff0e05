#pragma once
// The content check of the mission data of a data folder: the catalogue (Core/MissionCatalogue) and every template
// under templates/Missions/ (see assets/templates/Missions/README.md for the format). Run by tools/check_content
// after the generic build of every file, and by the tests on small folders.
//
// For each mission template M<ID>: a catalogue record with that id; the root named "M<ID>"; a child "Mission"
// carrying exactly one controller of a kind in the rules' table, whose catalogue types include the record's Type;
// an object "EndMission" carrying the pad components where the record's Type finishes on a pad; every Anchor
// naming a landmark or pad of the mission's map. Any other template directly under Missions/ is played by its name:
// its root carries a MissionRecord (MissionRecord.h) whose record passes its own checks, whose Id is neither the
// catalogue's nor another template's, and the same controller, pad and anchor rules hold against that record and
// its map. For each start-point template StartPoints<N>: every start point's
// ID in the catalogue, on map N, and used once. Anchors of start points name landmarks of map N.

#include <set>
#include <string>
#include <vector>

#include "game/missions/OneMission.h"

namespace qm {
class AssetDatabase;
}

/// A controller component type and the catalogue types whose missions it runs.
struct ControllerKind {
  std::string component;  ///< registered type name, on the object "Mission"
  std::vector<int> types;
};

struct MissionCheckRules {
  std::vector<ControllerKind> kinds;
  std::vector<int> padTypes;               ///< types that finish on the end pad (the pad calls MissionOK)
  std::vector<std::string> padComponents;  ///< what the object "EndMission" carries
  std::string startPointComponent;         ///< the start point's component; its int field "ID" is the mission id
  std::vector<std::string> mapWorlds;      ///< world template of map 1, map 2, ...: children "Landmarks" and "Pads"
  std::set<std::string> skippedTemplates;  ///< template addresses not checked (not buildable yet)

  /// The game's own rules.
  static MissionCheckRules game();
};

/// The catalogue records of the folder, or nothing with the reasons appended to `problems`.
bool readMissionCatalogue(const qm::AssetDatabase& db, std::vector<OneMission>& records,
                          std::vector<std::string>& problems);

/// One line per problem: "templates/Missions/M4.json: <object path>: <what is wrong>". The project settings of the
/// folder must be installed.
std::vector<std::string> checkMissionContent(const qm::AssetDatabase& db, const std::vector<OneMission>& catalogue,
                                             const MissionCheckRules& rules);
