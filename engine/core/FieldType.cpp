/*
 * Maps each field kind to the readable name used for it in text. The returned pointers are string
 * literals and stay valid for the whole run.
 */
#include "engine/core/FieldType.h"

namespace qm {

const char* fieldKindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::Double: return "double";
    case FieldKind::String: return "string";
    case FieldKind::Vec2: return "Vec2";
    case FieldKind::Vec3: return "Vec3";
    case FieldKind::Vec4: return "Vec4";
    case FieldKind::Quat: return "Quat";
    case FieldKind::Color: return "Color";
    case FieldKind::Rect: return "Rect";
    case FieldKind::Curve: return "Curve";
    case FieldKind::ObjectRef: return "object reference";
    case FieldKind::ComponentRef: return "component reference";
    case FieldKind::Asset: return "asset address";
    case FieldKind::List: return "list";
    case FieldKind::Struct: return "struct";
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new kind lacks a name.
  return "?";
}

}  // namespace qm
