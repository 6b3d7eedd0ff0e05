#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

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
  byName_[raw->name] = raw;
  byType_.emplace(raw->cppType, raw);
  types_.push_back(std::move(info));
  linked_ = false;
}

void TypeRegistry::addStruct(std::unique_ptr<StructInfo> info) {
  const auto key = info->cppType;
  structs_[key] = std::move(info);
}

void TypeRegistry::addStaticRecord(std::unique_ptr<StaticRecordInfo> info) { records_.push_back(std::move(info)); }

void TypeRegistry::link() const {
  // Bases may register after their derived types (static initialisation order across files is unspecified),
  // so base pointers are resolved lazily on first lookup.
  if (linked_) return;
  for (const auto& t : types_) {
    auto it = byType_.find(t->baseType);
    t->base = it != byType_.end() && it->second != t.get() ? it->second : nullptr;
  }
  linked_ = true;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  link();
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  link();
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
  link();
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  std::sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
  return out;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
  TypeRegistry::instance().find(cppType);  // makes sure bases are linked
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
  return out;
}

const OperationFn* TypeInfo::findOperation(const std::string& op) const {
  TypeRegistry::instance().find(cppType);
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->operations.find(op);
    if (it != t->operations.end()) return &it->second;
  }
  return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  TypeRegistry::instance().find(cppType);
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
