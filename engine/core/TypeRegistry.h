#pragma once
// Registration of component types and plain data structs by name. One registration per type gives its factory,
// its fields (name, member, and so its default: the value after construction), its class statics and the operations
// it can be called by name with (named calls, messages, buttons, scripted input). Scene loading, the state dump and
// instantiate all work from it. The Behaviour hooks a type overrides (fixedUpdate, update, lateUpdate, onGui) are
// found at compile time by the registration; nothing is declared for them.
//
//   // in Winch.cpp
//   QM_COMPONENT(Winch, Behaviour) {
//     type.field("MaxSpeed", &Winch::MaxSpeed);
//     type.staticField("winchCount", &Winch::winchCount);
//     type.op("ExtandRope", &Winch::ExtandRope);
//   }

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldType.h"

namespace qm {

class Component;

/// Hash for maps keyed by std::string that are searched with a std::string_view (no temporary string).
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

struct FieldInfo {
  std::string name;
  const FieldType* type = nullptr;
  /// Address of the field inside an instance (a Component* for component types, the struct itself for structs).
  std::function<void*(void*)> address;
};

/// A process-wide variable of a component type (a class static), registered like a field so that it shows in the
/// state dump ("statics") and in tools. Not set from scene data and not copied by instantiate.
struct StaticFieldInfo {
  std::string name;
  const FieldType* type = nullptr;
  void* address = nullptr;
};

/// An operation callable by name; the argument is the text given by the caller (empty when none).
using OperationFn = std::function<void(Component&, const std::string& arg)>;

struct TypeInfo {
  std::string name;
  std::type_index cppType = typeid(void);
  const TypeInfo* base = nullptr;  ///< resolved after static registration
  std::type_index baseType = typeid(void);
  int index = -1;          ///< registration order, dense from 0 (the worlds keep one component list per type)
  std::uint8_t hooks = 0;  ///< the Behaviour hooks the type overrides (HookBit); the world calls only those
  std::function<std::unique_ptr<Component>()> create;  ///< null for abstract types
  std::function<bool(const Component&)> isInstance;    ///< dynamic type test
  std::vector<FieldInfo> fields;                       ///< own fields only; see allFields()
  std::vector<StaticFieldInfo> staticFields;           ///< own class statics only; see allStaticFields()
  StringMap<OperationFn> operations;                   ///< own operations only

  /// Fields of this type and its registered bases, base first (built once when the types are linked).
  const std::vector<const FieldInfo*>& allFields() const;
  /// The field of that name here or in a base (a derived type's field hides a base's); nullptr when none.
  const FieldInfo* findField(std::string_view name) const;
  /// Class statics of this type and its registered bases, base first.
  const std::vector<const StaticFieldInfo*>& allStaticFields() const;
  /// Finds an operation here or in a base; nullptr when none.
  const OperationFn* findOperation(std::string_view op) const;
  bool isA(const TypeInfo& other) const;

 private:
  friend class TypeRegistry;
  // Built by TypeRegistry::link, so that no lookup walks the chain or allocates.
  mutable std::vector<const FieldInfo*> allFields_;
  mutable StringMap<const FieldInfo*> fieldsByName_;
  mutable std::vector<const StaticFieldInfo*> allStatics_;
  mutable StringMap<const OperationFn*> allOperations_;
};

struct StructInfo {
  std::string name;
  std::type_index cppType = typeid(void);
  std::vector<FieldInfo> fields;
};

/// A named record of process-wide values (the game's global state) exposed to the state dump.
struct StaticRecordInfo {
  std::string name;
  std::vector<std::pair<std::string, std::pair<const FieldType*, void*>>> fields;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();

  void add(std::unique_ptr<TypeInfo> info);
  void addStruct(std::unique_ptr<StructInfo> info);
  void addStaticRecord(std::unique_ptr<StaticRecordInfo> info);

  /// By registered name (exact match).
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  const StructInfo* findStruct(std::type_index type) const;
  const StaticRecordInfo* findStaticRecord(std::string_view name) const;
  /// Every registered type, sorted by name.
  std::vector<const TypeInfo*> all() const;
  /// Number of registered types (TypeInfo::index is below it).
  std::size_t typeCount() const { return types_.size(); }
  /// The indices of every registered type `c` is an instance of (its own type, registered or not, and every
  /// registered base), computed once per dynamic type. Types register at static initialisation, before any world
  /// exists; a type registered later is not seen by components made before it.
  const std::vector<int>& lineageOf(const Component& c) const;

  /// Resolves bases and builds the lookup tables once after registration (done on first lookup).
  void ensureLinked() const {
    if (!linked_) link();
  }

 private:
  void link() const;
  std::vector<std::unique_ptr<TypeInfo>> types_;
  StringMap<TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, std::unique_ptr<StructInfo>> structs_;
  std::vector<std::unique_ptr<StaticRecordInfo>> records_;
  mutable bool linked_ = false;
  mutable std::mutex lineageMutex_;
  mutable std::unordered_map<std::type_index, std::vector<int>> lineage_;
};

/// The registration of T, or nullptr when T is not a registered type (found once per T).
template <class T>
const TypeInfo* registeredType() {
  static const TypeInfo* const cached = TypeRegistry::instance().find(typeid(T));
  return cached ? cached : TypeRegistry::instance().find(typeid(T));
}

/// Builder handed to a registration block.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& field(std::string name, F T::*member) {
    info_.fields.push_back({std::move(name), &fieldTypeOf<F>(), [member](void* obj) -> void* {
                              return &(static_cast<T*>(static_cast<Component*>(obj))->*member);
                            }});
    return *this;
  }

  /// Registers a class static of T (any field type) under `name`: `type.staticField("changeFog",
  /// &fixWeather::changeFog)`.
  template <class F>
  TypeBuilder& staticField(std::string name, F* variable) {
    info_.staticFields.push_back({std::move(name), &fieldTypeOf<F>(), variable});
    return *this;
  }

  /// Registers `fn` under `name`. Accepted signatures: void(), void(const std::string&), void(std::string),
  /// void(int), void(float), void(bool); numbers are parsed from the argument text (0 when it is not a number).
  template <class R, class... A>
  TypeBuilder& op(std::string name, R (T::*fn)(A...)) {
    info_.operations[std::move(name)] = [fn](Component& c, const std::string& arg) {
      T& self = static_cast<T&>(c);
      if constexpr (sizeof...(A) == 0) {
        (void)arg;
        (self.*fn)();
      } else {
        static_assert(sizeof...(A) == 1, "operations take at most one argument");
        (self.*fn)(convertArg<std::decay_t<A>...>(arg));
      }
    };
    return *this;
  }

  /// Registers an arbitrary callable: void(T&, const std::string& arg).
  TypeBuilder& op(std::string name, std::function<void(T&, const std::string&)> fn) {
    info_.operations[std::move(name)] = [fn = std::move(fn)](Component& c, const std::string& arg) {
      fn(static_cast<T&>(c), arg);
    };
    return *this;
  }

 private:
  template <class A>
  static A convertArg(const std::string& arg);
  TypeInfo& info_;
};

template <class S>
class StructBuilder {
 public:
  explicit StructBuilder(StructInfo& info) : info_(info) {}
  template <class F>
  StructBuilder& field(std::string name, F S::*member) {
    info_.fields.push_back({std::move(name), &fieldTypeOf<F>(),
                            [member](void* obj) -> void* { return &(static_cast<S*>(obj)->*member); }});
    return *this;
  }

 private:
  StructInfo& info_;
};

class StaticRecordBuilder {
 public:
  explicit StaticRecordBuilder(StaticRecordInfo& info) : info_(info) {}
  template <class F>
  StaticRecordBuilder& field(std::string name, F* variable) {
    info_.fields.push_back({std::move(name), {&fieldTypeOf<F>(), variable}});
    return *this;
  }

 private:
  StaticRecordInfo& info_;
};

namespace detail {
int parseIntArg(const std::string& s);
float parseFloatArg(const std::string& s);
bool parseBoolArg(const std::string& s);

template <class T, class Base>
std::unique_ptr<TypeInfo> makeTypeInfo(const char* name) {
  static_assert(std::is_base_of_v<Base, T>, "the registered base must be a base of the type");
  static_assert(std::is_base_of_v<Component, T>, "only components register with QM_COMPONENT");
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->cppType = typeid(T);
  info->baseType = typeid(Base);
  info->hooks = hookMaskOf<T>();
  if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::unique_ptr<Component>(new T()); };
  info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  return info;
}
}  // namespace detail

template <class T>
template <class A>
A TypeBuilder<T>::convertArg(const std::string& arg) {
  if constexpr (std::is_same_v<A, std::string>)
    return arg;
  else if constexpr (std::is_same_v<A, int>)
    return detail::parseIntArg(arg);
  else if constexpr (std::is_same_v<A, float>)
    return detail::parseFloatArg(arg);
  else if constexpr (std::is_same_v<A, bool>)
    return detail::parseBoolArg(arg);
  else
    static_assert(sizeof(A) == 0, "unsupported operation argument type");
}

}  // namespace qm

#define QM_DETAIL_CAT2(a, b) a##b
#define QM_DETAIL_CAT(a, b) QM_DETAIL_CAT2(a, b)

/// Registers component type `Type` (derived from `Base`, itself registered or Component/Behaviour) under its own
/// name. The block that follows receives `type`, a TypeBuilder<Type>.
#define QM_COMPONENT(Type, Base) QM_COMPONENT_NAMED(Type, Base, #Type)
#define QM_COMPONENT_NAMED(Type, Base, Name)                                    \
  static void QM_DETAIL_CAT(qmRegister_, Type)(::qm::TypeBuilder<Type> & type); \
  namespace {                                                                   \
  const bool QM_DETAIL_CAT(qmRegistered_, Type) = [] {                          \
    auto info = ::qm::detail::makeTypeInfo<Type, Base>(Name);                   \
    ::qm::TypeBuilder<Type> builder(*info);                                     \
    QM_DETAIL_CAT(qmRegister_, Type)(builder);                                  \
    ::qm::TypeRegistry::instance().add(std::move(info));                        \
    return true;                                                                \
  }();                                                                          \
  }                                                                             \
  static void QM_DETAIL_CAT(qmRegister_, Type)([[maybe_unused]] ::qm::TypeBuilder<Type> & type)

/// Registers plain struct `Type` so that it can be a field (or a list element) of components.
#define QM_STRUCT(Type)                                                                 \
  static void QM_DETAIL_CAT(qmRegisterStruct_, Type)(::qm::StructBuilder<Type> & type); \
  namespace {                                                                           \
  const bool QM_DETAIL_CAT(qmStructRegistered_, Type) = [] {                            \
    auto info = std::make_unique<::qm::StructInfo>();                                   \
    info->name = #Type;                                                                 \
    info->cppType = typeid(Type);                                                       \
    ::qm::StructBuilder<Type> builder(*info);                                           \
    QM_DETAIL_CAT(qmRegisterStruct_, Type)(builder);                                    \
    ::qm::TypeRegistry::instance().addStruct(std::move(info));                          \
    return true;                                                                        \
  }();                                                                                  \
  }                                                                                     \
  static void QM_DETAIL_CAT(qmRegisterStruct_, Type)([[maybe_unused]] ::qm::StructBuilder<Type> & type)

/// Registers a named record of process-wide variables for the state dump. The block receives `record`.
#define QM_STATIC_RECORD(Id, Name)                                                      \
  static void QM_DETAIL_CAT(qmRegisterRecord_, Id)(::qm::StaticRecordBuilder & record); \
  namespace {                                                                           \
  const bool QM_DETAIL_CAT(qmRecordRegistered_, Id) = [] {                              \
    auto info = std::make_unique<::qm::StaticRecordInfo>();                             \
    info->name = Name;                                                                  \
    ::qm::StaticRecordBuilder builder(*info);                                           \
    QM_DETAIL_CAT(qmRegisterRecord_, Id)(builder);                                      \
    ::qm::TypeRegistry::instance().addStaticRecord(std::move(info));                    \
    return true;                                                                        \
  }();                                                                                  \
  }                                                                                     \
  static void QM_DETAIL_CAT(qmRegisterRecord_, Id)(::qm::StaticRecordBuilder & record)
