#pragma once
// Routes for the computer-driven vehicles and the vehicles that drive them, built in a test's world: a chain of
// checkpoint groups and an instance of a vehicle template.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/vehicles/AIChecks.h"

namespace vehicletest {

/// Groups "Group1", "Group2" ... at `points` (world, m), each holding one child "Point" at its own place and leading
/// to the next (the last to none). Returns the first.
inline AIChecks& checkpointRoute(qm::World& world, const std::vector<qm::Vec3>& points) {
  std::vector<AIChecks*> groups;
  for (std::size_t i = 0; i < points.size(); ++i) {
    qm::GameObject& g = world.createObject("Group" + std::to_string(i + 1));
    g.transform().setPosition(points[i]);
    world.createObject("Point").transform().setParent(&g.transform(), false);
    groups.push_back(&g.addComponent<AIChecks>());
  }
  for (std::size_t i = 0; i + 1 < groups.size(); ++i) groups[i]->nextId = groups[i + 1];
  return *groups.front();
}

/// An instance of the template "Vehicles/`name`" at `at` turned by `rotation`, and its component `T` (the test
/// fails when the template does not load or lacks it).
template <class T>
T& vehicleFromTemplate(qm::World& world, const std::string& name, const qm::Vec3& at,
                       const qm::Quat& rotation = qm::Quat::identity()) {
  std::string error;
  qm::GameObject* model = world.loadTemplate("Vehicles/" + name, &error);
  EXPECT_NE(model, nullptr) << error;
  qm::GameObject& v = world.instantiate(*model, at, rotation);
  T* part = v.getComponent<T>();
  EXPECT_NE(part, nullptr) << name;
  return *part;
}

}  // namespace vehicletest
