#include "game/missions/MissionKinds.h"

#include <algorithm>
#include <array>

#include "game/core/Config.h"

namespace missionkinds {
namespace {

// Playable kinds. Add a type here when its controller and its templates are in.
constexpr std::array kBuilt = {
    Config::typeParking,          // 2: the parking run (a template played by name)
    Config::typeCheckpoint,       // 5: checkpoint courses
    Config::typeFollowMe,         // 8: following a car or the police helicopter
    Config::typeBirds,            // 19: herding wolves, sheep and birds (templates played by name)
    Config::typeParcours,         // 22: the star course (a template played by name)
    Config::typeNoEscape,         // 25: gangsters stopped without equipment (a template played by name)
    Config::typePedestrian,       // 27: boars on the road
    Config::typeDodge,            // 29: the bridge crossing among cars (a template played by name)
    Config::typeDemolitionCount,  // 30: clearing the road with rockets
    Config::typeRescue,           // 31: the timed run to an accident (a template played by name)
    Config::typeRadar,            // 32: the arrest by contact and the radar search (templates played by name)
    Config::typeTutorial,         // 33: the first flight lesson
    Config::typeRescueHeli,       // 34: winch rescues
    Config::typeCanadair,         // 35: firefighting with the water bucket
    Config::typeTruck,            // 36: landing on a moving truck or boat
    Config::typeWreck,            // 37: wreck transport by magnet
    Config::typeTempest,          // 38: the oxygen bottles from the mountain in the storm
    Config::typeDockerBoat,       // 39: boat unloading by magnet
    Config::typeNoEscapeRocket,   // 40: gangsters stopped with rockets
    Config::typeNoEscapeMagnet,   // 41: gangsters stopped with the magnet
    Config::typeSpotlightFind,    // 42: the night search with the spotlight (a template played by name)
    Config::typeEscortShip,       // 43: the boat chase (a template played by name)
    Config::typeFlyingCow,        // 45: the flying cow (a template played by name)
    Config::typeRobberChase,      // 46: the robber chase (a template played by name)
};

// Kinds whose controller rates the stars when the helicopter lands on the end pad. Checkpoint courses (5) also have
// a MissionOK but rate themselves as the last ring is passed, so the pad must not call it for them.
constexpr std::array kPadRated = {
    Config::typeParking,          // 2
    Config::typeParcours,         // 22
    Config::typePedestrian,       // 27
    Config::typeDodge,            // 29
    Config::typeDemolitionCount,  // 30
    Config::typeTutorial,         // 33
    Config::typeRescueHeli,       // 34
    Config::typeCanadair,         // 35
    Config::typeWreck,            // 37
    Config::typeTempest,          // 38
    Config::typeDockerBoat,       // 39
};

template <std::size_t N>
bool contains(const std::array<int, N>& list, int type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

bool isBuilt(int type) { return contains(kBuilt, type); }

bool padRatesStars(int type) { return contains(kPadRated, type); }

}  // namespace missionkinds
