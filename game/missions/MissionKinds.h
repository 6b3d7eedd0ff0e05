#pragma once
// What the mission framework knows of each mission type (OneMission::Type), in one place:
//   - which kinds this build can play: a start point of any other kind stays on the map, says so in the log when the
//     helicopter lands on it and starts nothing (the kinds still to be written are listed in the catalogue with
//     their templates to come);
//   - which kinds have their stars rated by the end pad: the pad calls the controller's MissionOK just before the
//     win only for these; the others set Config::winNbStar and Config::winScore themselves before arming the pad.

namespace missionkinds {

/// The mission type can be played: its controller and templates exist.
bool isBuilt(int type);

/// The end pad calls MissionController::MissionOK before the win for this mission type.
bool padRatesStars(int type);

}  // namespace missionkinds
