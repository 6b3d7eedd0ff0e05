// The state dump's "traffic" section: what drives around the map, for outside checks. Every list is there even
// when empty, so a check can tell "none" from "not dumped".
//
//   "traffic": {
//     "spawnOff": LigtoFastTraffic.desibleSpawn, "inMission": LigtoFastTraffic.inMission,
//     "countCars": the traffic manager's count of live cars, "maxCount": its cap (both only with a manager),
//     "cars":           [{"name", "position", "speed" (m/s forward), "lane", "waypoint": the one driven to,
//                        both 1-based, 0 before the first}],
//     "boats":          [{"name", "position", "speed" (m/s), "check" (the group steered to), "finished"}],
//     "helicopters":    [{"name", "position", "speed" (m/s)}],
//     "checkpointCars": [{"name", "position", "speed" (m/s forward), "check", "finished", "destroyed"}]
//   }

#include <string>

#include "engine/assets/DumpRecord.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/vehicles/AIChecks.h"
#include "game/vehicles/AIMain.h"
#include "game/vehicles/AiPhysique.h"
#include "game/vehicles/BoatMove.h"
#include "game/vehicles/CarControllerLighto.h"
#include "game/vehicles/LigtoFastTraffic.h"
#include "game/vehicles/TrafficCar.h"
#include "game/vehicles/Waypoint.h"

namespace {

std::string checkName(const qm::Ref<AIChecks>& check) { return check ? check->gameObject().name() : std::string(); }

void vehicleEntry(qm::dump::Record& e, const qm::Component& c, float speed) {
  e.set("name", c.gameObject().name());
  e.set("position", c.transform().position());
  e.set("speed", speed);
}

const bool kTrafficDump = [] {
  qm::dump::setRecordSection("traffic", [](qm::World& w, qm::dump::Record& r) {
    r.set("spawnOff", LigtoFastTraffic::desibleSpawn);
    r.set("inMission", LigtoFastTraffic::inMission);
    if (auto* manager = w.findObjectOfType<LigtoFastTraffic>()) {
      r.set("countCars", manager->countCars);
      r.set("maxCount", manager->maxCount);
    }
    for (const char* list : {"cars", "boats", "helicopters", "checkpointCars"}) r.setEmptyList(list);

    for (TrafficCar* car : w.findObjectsOfType<TrafficCar>()) {
      qm::dump::Record e;
      vehicleEntry(e, *car, car->carLighto ? car->carLighto->CurrentSpeed() : 0.0f);
      e.set("lane", car->wayPoint ? car->wayPoint->holderId : 0);
      e.set("waypoint", car->wayPoint ? car->wayPoint->id : 0);
      r.append("cars", e);
    }
    for (BoatMove* boat : w.findObjectsOfType<BoatMove>()) {
      qm::dump::Record e;
      vehicleEntry(e, *boat, boat->isFinnish ? 0.0f : boat->currentSpeedMove * boat->MAXSPEED);
      e.set("check", checkName(boat->currentCheck));
      e.set("finished", boat->isFinnish);
      r.append("boats", e);
    }
    for (AiPhysique* heli : w.findObjectsOfType<AiPhysique>()) {
      qm::dump::Record e;
      vehicleEntry(e, *heli, heli->moveVel.length());
      r.append("helicopters", e);
    }
    for (AIMain* car : w.findObjectsOfType<AIMain>()) {
      qm::dump::Record e;
      vehicleEntry(e, *car, car->Speed);
      e.set("check", checkName(car->currentCheck));
      e.set("finished", car->isFinnish);
      e.set("destroyed", car->inOUT);
      r.append("checkpointCars", e);
    }
  });
  return true;
}();

}  // namespace
