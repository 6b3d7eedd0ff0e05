#pragma once
// Runtime-internal (it speaks JSON, so game code never includes it): the state dump written at exit (--dump), and
// the parts of it that runtime systems contribute (the GUI's labels and widgets, the player's body velocity).

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace qm {

class World;
class GameObject;

namespace dump {

/// Adds or replaces a top-level section, computed when the dump is written.
void setSection(const std::string& name, std::function<nlohmann::json(World&)> make);
/// Adds fields to an object's entry (the player's velocity from its body).
void setObjectExtras(std::function<void(GameObject&, nlohmann::json&)> extras);

/// The whole dump.
nlohmann::json build(World& world, const std::string& configRecord, const std::string& playerObject,
                     const std::string& playerComponent);

}  // namespace dump
}  // namespace qm
