/*
 * Points Config at the first catalogue mission with Id 1 and sets nbMission to its position
 * counted from 1.
 */
#include "game/vehicles/DebugCar.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/Config.h"

QM_COMPONENT(DebugCar, qm::Behaviour) {}

void DebugCar::awake() {
  for (std::size_t i = 0; i < Config::AllMissions.size(); ++i)
    if (Config::AllMissions[i].Id == 1) {
      Config::currentMISSION = Config::AllMissions[i];
      Config::nbMission = static_cast<int>(i) + 1;
      return;
    }
}
