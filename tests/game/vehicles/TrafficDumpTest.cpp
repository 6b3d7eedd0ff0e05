// The state dump's traffic section on the first map: the live traffic cars with their lanes and speeds, the boats
// with the group they steer to, and empty lists for what is not there.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/DumpSections.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/flight/FlightWorld.h"
#include "game/vehicles/LigtoFastTraffic.h"
#include "game/vehicles/TrafficCar.h"
#include "game/vehicles/Waypoint.h"
#include "game/vehicles/Waypoints_Holder.h"

namespace {

class TrafficDumpTest : public flighttest::FlightWorld {
 protected:
  nlohmann::json traffic() { return qm::dump::build(*world_, "config", "Player", "")["traffic"]; }
  qm::GameObject* load(const std::string& address) {
    std::string error;
    qm::GameObject* t = world_->loadTemplate(address, &error);
    EXPECT_NE(t, nullptr) << error;
    return t ? &world_->instantiate(*t) : nullptr;
  }
};

TEST_F(TrafficDumpTest, ListsEveryCarWithItsLaneAndEveryBoatWithItsGroup) {
  const nlohmann::json before = traffic();
  for (const char* list : {"cars", "boats", "helicopters", "checkpointCars"}) {
    ASSERT_TRUE(before[list].is_array()) << list;
    EXPECT_TRUE(before[list].empty()) << list;
  }
  EXPECT_FALSE(before.contains("countCars")) << "no traffic manager yet";

  ASSERT_NE(load("Maps/FreeFlight1World"), nullptr);
  ASSERT_NE(load("World/Boats1"), nullptr);
  auto* manager = world_->findObjectOfType<LigtoFastTraffic>();
  ASSERT_NE(manager, nullptr);
  manager->repiatNow = 1e9f;  // only the car placed here
  manager->canSpawn = false;
  qm::GameObject* car = manager->InstantiateAiCar(0, 0, 9);
  ASSERT_NE(car, nullptr);
  // The camera above the car, so that it is not far enough away to leave.
  qm::GameObject* camera = world_->find("Main Camera");
  ASSERT_NE(camera, nullptr);
  camera->transform().setPosition(manager->wayholders[0]->at(9)->transform().position() + qm::Vec3{0, 30, -20});
  seconds(3.0f);

  const nlohmann::json t = traffic();
  EXPECT_EQ(t["countCars"], 1);
  ASSERT_EQ(t["cars"].size(), 1u);
  const nlohmann::json& c = t["cars"][0];
  const TrafficCar* follower = car->getComponent<TrafficCar>();
  EXPECT_EQ(c["name"], car->name());
  EXPECT_EQ(c["lane"], 1);
  EXPECT_EQ(c["waypoint"], follower->wayPoint->id);
  EXPECT_GT(c["speed"].get<float>(), 1.0f) << "it drives off";
  EXPECT_NEAR(c["position"][0].get<float>(), car->transform().position().x, 1e-3f);

  ASSERT_FALSE(t["boats"].empty());
  for (const nlohmann::json& b : t["boats"]) {
    EXPECT_FALSE(b["check"].get<std::string>().empty()) << b["name"];
    EXPECT_EQ(b["finished"], false) << b["name"];
    EXPECT_GT(b["speed"].get<float>(), 0.0f) << b["name"];
  }
  EXPECT_TRUE(t["checkpointCars"].empty());
}

}  // namespace
