#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace qm {

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
  if (byName_.count(info->name)) {
    // Two registrations under one name would make scene files ambiguous; keep the first.
    log::error("component type '" + info->name + "' is registered twice");
    return;
  }
  TypeInfo* raw = info.get();
  raw->index = static_cast<int>(types_.size());
  byName_[raw->name] = raw;
  byType_.emplace(raw->cppType, raw);
  types_.push_back(std::move(info));
  linked_ = false;
  std::lock_guard lock(lineageMutex_);
  lineage_.clear();
}

void TypeRegistry::addStruct(std::unique_ptr<StructInfo> info) {
  const auto key = info->cppType;
  structs_[key] = std::move(info);
}

void TypeRegistry::addStaticRecord(std::unique_ptr<StaticRecordInfo> info) { records_.push_back(std::move(info)); }

void TypeRegistry::link() const {
  // Bases may register after their derived types (static initialisation order across files is unspecified),
  // so base pointers and the tables built from them are resolved lazily on first lookup.
  if (linked_) return;
  for (const auto& t : types_) {
    auto it = byType_.find(t->baseType);
    t->base = it != byType_.end() && it->second != t.get() ? it->second : nullptr;
  }
  for (const auto& t : types_) {
    std::vector<const TypeInfo*> chain;  // base first
    for (const TypeInfo* c = t.get(); c; c = c->base) chain.insert(chain.begin(), c);
    t->allFields_.clear();
    t->fieldsByName_.clear();
    t->allStatics_.clear();
    t->allOperations_.clear();
    for (const TypeInfo* c : chain) {
      for (const FieldInfo& f : c->fields) {
        t->allFields_.push_back(&f);
        t->fieldsByName_[f.name] = &f;  // the most derived type's field of a name wins
      }
      for (const StaticFieldInfo& f : c->staticFields) t->allStatics_.push_back(&f);
      for (const auto& [name, fn] : c->operations) t->allOperations_[name] = &fn;
    }
  }
  linked_ = true;
}

const std::vector<int>& TypeRegistry::lineageOf(const Component& c) const {
  ensureLinked();
  std::lock_guard lock(lineageMutex_);
  auto [it, added] = lineage_.try_emplace(typeid(c));
  // Tested on the instance rather than followed through the registered bases, so a type registered under a more
  // distant base, or an unregistered type derived from a registered one, still counts as what it is.
  if (added)
    for (const auto& t : types_)
      if (t->isInstance(c)) it->second.push_back(t->index);
  return it->second;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  ensureLinked();
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  ensureLinked();
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const StructInfo* TypeRegistry::findStruct(std::type_index type) const {
  auto it = structs_.find(type);
  return it == structs_.end() ? nullptr : it->second.get();
}

const StaticRecordInfo* TypeRegistry::findStaticRecord(std::string_view name) const {
  for (const auto& r : records_)
    if (r->name == name) return r.get();
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  ensureLinked();
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  std::sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
  return out;
}

const std::vector<const FieldInfo*>& TypeInfo::allFields() const {
  TypeRegistry::instance().ensureLinked();
  return allFields_;
}

const FieldInfo* TypeInfo::findField(std::string_view name) const {
  TypeRegistry::instance().ensureLinked();
  auto it = fieldsByName_.find(name);
  return it == fieldsByName_.end() ? nullptr : it->second;
}

const std::vector<const StaticFieldInfo*>& TypeInfo::allStaticFields() const {
  TypeRegistry::instance().ensureLinked();
  return allStatics_;
}

const OperationFn* TypeInfo::findOperation(std::string_view op) const {
  TypeRegistry::instance().ensureLinked();
  auto it = allOperations_.find(op);
  return it == allOperations_.end() ? nullptr : it->second;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  TypeRegistry::instance().ensureLinked();
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

namespace detail {

int parseIntArg(const std::string& s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

float parseFloatArg(const std::string& s) {
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  return end == s.c_str() ? 0.0f : v;
}

bool parseBoolArg(const std::string& s) { return s == "1" || s == "true" || s == "True"; }

}  // namespace detail
}  // namespace qm
