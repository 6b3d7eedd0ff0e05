#pragma once
// A section of the state dump (--dump) that game code builds without speaking JSON: named values of any field type,
// components by their registered fields, or null. The section is computed when the dump is written.
//
//   qm::dump::setRecordSection("mission", [](qm::World& w, qm::dump::Record& r) {
//     if (Config::MissionStep == 0) return r.setNull();
//     r.set("id", Config::currentMISSION.Id);
//     r.setComponent("controller", controllerOrNull);
//   });

#include <functional>
#include <memory>
#include <string>

#include "engine/core/FieldType.h"

namespace qm {

class Component;
class World;

namespace dump {

class Record {
 public:
  Record();
  ~Record();
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  /// "name": the value, written as a registered field of its type would be.
  template <class F>
  void set(const std::string& name, const F& value) {
    setValue(name, fieldTypeOf<F>(), &value);
  }
  /// "name": {"type": the component's registered type name, then each of its registered fields}; null when c is
  /// null or not a registered type.
  void setComponent(const std::string& name, const Component* c);
  /// Every registered field of `c` at this level.
  void addFields(const Component& c);
  /// Appends `entry` (its values as one object) to the list "name", which the first call creates.
  void append(const std::string& name, const Record& entry);
  /// "name": an empty list (a list that append may fill later).
  void setEmptyList(const std::string& name);
  /// The whole section is null (values set so far are dropped; later ones are ignored).
  void setNull();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  void setValue(const std::string& name, const FieldType& type, const void* value);
  std::unique_ptr<Impl> impl_;
};

/// Adds or replaces the top-level section `name`.
void setRecordSection(const std::string& name, std::function<void(World&, Record&)> make);

}  // namespace dump
}  // namespace qm
