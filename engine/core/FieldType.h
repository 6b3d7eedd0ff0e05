#pragma once
// Describes the C++ type of a registered field so that one registration drives loading from scene files, the state
// dump and copying on instantiate. Supported: bool, int, float, double, std::string, Vec2, Vec3, Vec4, Quat (Euler
// degrees in files), Color, Rect, Curve, Ref<GameObject>, Ref<T> for a component type T, AssetAddress<K> (an asset
// address, a string in files), std::vector of any of these, and plain structs registered with QM_STRUCT.

#include <cstddef>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Quat.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace qm {

class GameObject;
class Component;

enum class FieldKind {
  Bool,
  Int,
  Float,
  Double,
  String,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Color,
  Rect,
  Curve,
  ObjectRef,
  ComponentRef,
  Asset,
  List,
  Struct
};

/// "bool", "float", "Vec3", "object reference", "asset address", "list", ...
const char* fieldKindName(FieldKind kind);

struct FieldType {
  FieldKind kind;
  std::type_index cppType;             ///< the field's own C++ type
  std::type_index targetType;          ///< ComponentRef: the component type; Struct: the struct type
  const FieldType* element = nullptr;  ///< List: the element type
  std::size_t (*listSize)(const void* list) = nullptr;
  void (*listResize)(void* list, std::size_t n) = nullptr;
  void* (*listAt)(void* list, std::size_t i) = nullptr;
  void (*copy)(const void* src, void* dst) = nullptr;                  ///< plain assignment
  AssetKind assetKind = AssetKind::Template;                           ///< Asset: what the address names
  const std::string& (*assetGet)(const void* address) = nullptr;       ///< Asset: the address text
  void (*assetSet)(void* address, const std::string& text) = nullptr;  ///< Asset: sets the address text
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
struct IsAssetAddress : std::false_type {};
template <AssetKind K>
struct IsAssetAddress<AssetAddress<K>> : std::true_type {};

template <class T>
void copyValue(const void* src, void* dst) {
  *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

template <class T>
constexpr FieldKind scalarKind() {
  if constexpr (std::is_same_v<T, bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_same_v<T, int>)
    return FieldKind::Int;
  else if constexpr (std::is_same_v<T, float>)
    return FieldKind::Float;
  else if constexpr (std::is_same_v<T, double>)
    return FieldKind::Double;
  else if constexpr (std::is_same_v<T, std::string>)
    return FieldKind::String;
  else if constexpr (std::is_same_v<T, Vec2>)
    return FieldKind::Vec2;
  else if constexpr (std::is_same_v<T, Vec3>)
    return FieldKind::Vec3;
  else if constexpr (std::is_same_v<T, Vec4>)
    return FieldKind::Vec4;
  else if constexpr (std::is_same_v<T, Quat>)
    return FieldKind::Quat;
  else if constexpr (std::is_same_v<T, Color>)
    return FieldKind::Color;
  else if constexpr (std::is_same_v<T, Rect>)
    return FieldKind::Rect;
  else if constexpr (std::is_same_v<T, Curve>)
    return FieldKind::Curve;
  else
    return FieldKind::Struct;
}

}  // namespace detail

/// The descriptor of T (one static instance per type).
template <class T>
const FieldType& fieldTypeOf() {
  if constexpr (detail::IsVector<T>::value) {
    using E = typename detail::IsVector<T>::Element;
    static const FieldType t{FieldKind::List,
                             typeid(T),
                             typeid(void),
                             &fieldTypeOf<E>(),
                             [](const void* l) { return static_cast<const T*>(l)->size(); },
                             [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); },
                             [](void* l, std::size_t i) -> void* { return &(*static_cast<T*>(l))[i]; },
                             &detail::copyValue<T>};
    return t;
  } else if constexpr (detail::IsRef<T>::value) {
    using Target = typename detail::IsRef<T>::Target;
    constexpr bool isObject = std::is_same_v<Target, GameObject>;
    static const FieldType t{isObject ? FieldKind::ObjectRef : FieldKind::ComponentRef,
                             typeid(T),
                             typeid(Target),
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr,
                             &detail::copyValue<T>};
    return t;
  } else if constexpr (detail::IsAssetAddress<T>::value) {
    static const FieldType t{FieldKind::Asset,
                             typeid(T),
                             typeid(T),
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr,
                             &detail::copyValue<T>,
                             T::kind,
                             [](const void* a) -> const std::string& { return static_cast<const T*>(a)->str(); },
                             [](void* a, const std::string& text) { *static_cast<T*>(a) = text; }};
    return t;
  } else {
    static_assert(!std::is_enum_v<T>, "register enums as int fields");
    static_assert(!std::is_pointer_v<T>, "register references as Ref<T>, not raw pointers");
    static const FieldType t{detail::scalarKind<T>(), typeid(T), typeid(T), nullptr, nullptr, nullptr, nullptr,
                             &detail::copyValue<T>};
    return t;
  }
}

}  // namespace qm
