#include "game/missions/MissionKinds.h"

#include <algorithm>
#include <array>

#include "game/core/Config.h"

namespace missionkinds {
namespace {

// Playable kinds. Add a type here when its controller and its templates are in.
constexpr std::array kBuilt = {
    Config::typeCheckpoint,  // 5: checkpoint courses
    Config::typeTutorial,    // 33: the first flight lesson
    Config::typeRescueHeli,  // 34: winch rescues
    Config::typeWreck,       // 37: wreck transport by magnet
    Config::typeDockerBoat,  // 39: boat unloading by magnet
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
