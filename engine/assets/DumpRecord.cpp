/*
 * Collects one dump section in a JSON object beside a null flag, both kept behind a pointer, and
 * registers a callback that fills a new Record on each dump and hands back either null or that
 * object.
 */
#include "engine/assets/DumpRecord.h"

#include "engine/assets/DumpSections.h"
#include "engine/assets/FieldJson.h"
#include "engine/core/TypeRegistry.h"

namespace qm::dump {

struct Record::Impl {
  nlohmann::json value = nlohmann::json::object();
  bool null = false;
};

Record::Record() : impl_(std::make_unique<Impl>()) {}
Record::~Record() = default;

void Record::setValue(const std::string& name, const FieldType& type, const void* value) {
  if (!impl_->null) impl_->value[name] = fieldToJson(value, type);
}

void Record::setComponent(const std::string& name, const Component* c) {
  if (impl_->null) return;
  // typeid on the object itself gives its dynamic type, so a derived component is looked up as
  // what it is, not as Component.
  const TypeInfo* info = c ? TypeRegistry::instance().find(typeid(*c)) : nullptr;
  if (!info) {
    impl_->value[name] = nullptr;
    return;
  }
  nlohmann::json entry = nlohmann::json::object();
  entry["type"] = info->name;
  entry.update(componentToJson(*c));
  impl_->value[name] = std::move(entry);
}

void Record::addFields(const Component& c) {
  if (!impl_->null) impl_->value.update(componentToJson(c));
}

void Record::append(const std::string& name, const Record& entry) {
  if (impl_->null || entry.impl_->null) return;
  nlohmann::json& list = impl_->value[name];
  // operator[] has just made a missing name null, so the first append lands here; a value of
  // another kind under that name is replaced by the list.
  if (!list.is_array()) list = nlohmann::json::array();
  list.push_back(entry.impl_->value);
}

void Record::setEmptyList(const std::string& name) {
  if (!impl_->null) impl_->value[name] = nlohmann::json::array();
}

void Record::setNull() { impl_->null = true; }

void setRecordSection(const std::string& name, std::function<void(World&, Record&)> make) {
  setSection(name, [make = std::move(make)](World& world) -> nlohmann::json {
    Record record;
    make(world, record);
    if (record.impl().null) return nullptr;
    return record.impl().value;
  });
}

}  // namespace qm::dump
