#pragma once
// Runtime-internal: registered fields to and from JSON (scene files, the state dump). Game code never includes this.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldType.h"

namespace qm {

class Component;
class GameObject;

/// A data error: which file, where in it (JSON pointer) and what was expected.
struct DataError {
  std::string file;
  std::string path;
  std::string message;
  std::string text() const { return file + ": " + (path.empty() ? "/" : path) + ": " + message; }
};

/// A reference field waiting for the rest of its file to be built.
struct PendingRef {
  RefBase* ref = nullptr;
  const FieldType* type = nullptr;
  std::string target;  ///< object path inside the file ("Player/CenterMass"), or a scene object name
  std::string jsonPath;
};

/// Reads `value` into the field at `address`. References are not resolved here but appended to `refs`.
/// Returns false and fills `error` (path and message; the caller sets the file) on a type mismatch.
bool fieldFromJson(const nlohmann::json& value, void* address, const FieldType& type, const std::string& jsonPath,
                   std::vector<PendingRef>& refs, DataError& error);

/// The field's value as JSON (references as the target's path from its root, or null).
nlohmann::json fieldToJson(const void* address, const FieldType& type);

/// Every registered field of a component by name, with the class statics of its type (and bases).
nlohmann::json componentToJson(const Component& component);

/// "Root/Child/Grandchild" for an object.
std::string objectPath(const GameObject& object);

}  // namespace qm
