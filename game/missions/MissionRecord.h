#pragma once
// The catalogue-like record a mission template carries on its root when it is played by its name rather than from
// a catalogue start point (the command line's --mission-template NAME, the developer panel): the kind of mission,
// the star thresholds and the options its controller reads, the map it flies on and, optionally, where the
// helicopter starts. Any template under Missions/ that declares one can be launched:
//
//   {"name": "AnimalWolves", "components": [{"type": "MissionRecord", "map": 1,
//     "SpawnStart": "AnimalWolves/SpawnStart",
//     "record": {"Id": 101, "Type": 19, "star3": 0, "star2": 120, "opt1": 1, "starmsg": "time", ...}}], ...}
//
// The record's Id keeps the best stars apart from the catalogue's missions (stored as "mission_" + Id): it must
// lie above the catalogue's ids. starmsg and starunite are localization keys, translated at launch; a text that is
// no key of the string tables is shown as written.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/missions/OneMission.h"

namespace qm {
class GameObject;
class World;
}  // namespace qm

class MissionRecord : public qm::Component {
 public:
  static constexpr const char* kFolder = "Missions/";  ///< where mission templates live

  OneMission record;                   ///< the mission's record, localization keys untranslated
  int map = 1;                         ///< the map it flies on (1 FreeFlight1, 2 FreeFlight2)
  qm::Ref<qm::GameObject> SpawnStart;  ///< where the helicopter starts; empty: where it flies

  /// What is wrong with this record on the template `root` (its root object), one line per fault: an Id among
  /// the catalogue's, a kind this build cannot play, thresholds that are not numbers, a map other than 1 or 2, no
  /// child "Mission" with a mission controller, a start pose outside the template. Empty when it can be launched.
  std::vector<std::string> problems(const qm::GameObject& root) const;
  /// The record with starmsg and starunite translated by the live localization.
  OneMission translated() const;

  /// The names of the templates under Missions/ that declare a record (not the catalogue's M<ID> files nor the
  /// start points), in name order. Each is built once to look (kept by the world); a template that does not build
  /// is left out.
  static std::vector<std::string> declaredTemplates(qm::World& world);
  /// A template name as the command line takes it: letters, digits, '_' and '-' only. False with the reason.
  static bool validName(const std::string& name, std::string& error);
};
