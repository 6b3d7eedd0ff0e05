#pragma once
// Calls and field access by name, for what data drives: retained controls (UICall), scripted `send` and `click`,
// the Android side's messages, invoke / invokeRepeating. Operations and fields are those of the type's registration
// (TypeRegistry.h), bases included. Game code calls the partners it knows through typed handles instead.
//
//   named::send(*target, "onClickLaunchMission");            // every component of the object that has it
//   named::call(winch, "ExtandRope", "2");                    // one component
//   named::write<float>(*hud, "altitude", 12.5f);             // first component with a float field "altitude"
//   if (const float* s = named::field<float>(heli, "SpeedTotal")) ...
//
// When nothing answers (no such operation, no such field, or a field of another type) a warning names the object,
// the component type(s) and the name. It is written once per object and name in each scene (the record is cleared
// when a scene is loaded), so a call repeated every frame does not flood the log. An operation that throws is logged
// as an error each time and counts as answered.

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace qm::named {

/// The operation `op` registered by `c`'s type or a base; nullptr when none (no warning).
const OperationFn* findOperation(const Component& c, std::string_view op);
/// The field `name` registered by `c`'s type or a base; nullptr when none (no warning).
const FieldInfo* findField(const Component& c, std::string_view name);

/// Calls `op` on `c` with `arg`. False, with a warning, when its type has no such operation. `what` names the
/// caller in the warning ("invoke", "message", a control's event).
bool call(Component& c, std::string_view op, const std::string& arg = {}, const char* what = "named call");
/// Calls `op` on every live component of `o` that registered it, in component order; how many did. A warning when
/// none did.
int send(GameObject& o, std::string_view op, const std::string& arg = {}, const char* what = "message");
/// Calls `op` on the first component of `o` that registered it; false, with a warning, when none did.
bool callFirst(GameObject& o, std::string_view op, const std::string& arg = {}, const char* what = "named call");
/// Whether `op` is registered for `c`; when it is not, warns (as call would) and returns false. For callers that
/// schedule a call for later (invoke).
bool expectOperation(const Component& c, std::string_view op, const char* what);

namespace detail {
void* fieldAddress(Component& c, std::string_view name, const std::type_info& type, const char* typeName, bool warn);
void* objectFieldAddress(GameObject& o, std::string_view name, const std::type_info& type, const char* typeName);
template <class F>
const char* fieldTypeName() {
  if constexpr (std::is_same_v<F, bool>)
    return "bool";
  else if constexpr (std::is_same_v<F, int>)
    return "int";
  else if constexpr (std::is_same_v<F, float>)
    return "float";
  else if constexpr (std::is_same_v<F, std::string>)
    return "string";
  else
    return typeid(F).name();
}
}  // namespace detail

/// The field `name` of `c` when it is registered with exactly the C++ type F; nullptr, with a warning, otherwise.
template <class F>
F* field(Component& c, std::string_view name) {
  return static_cast<F*>(detail::fieldAddress(c, name, typeid(F), detail::fieldTypeName<F>(), true));
}
/// The field `name` of type F on the first component of `o` that has one; nullptr, with a warning, when none.
template <class F>
F* field(GameObject& o, std::string_view name) {
  return static_cast<F*>(detail::objectFieldAddress(o, name, typeid(F), detail::fieldTypeName<F>()));
}
template <class F>
bool read(Component& c, std::string_view name, F& out) {
  const F* f = field<F>(c, name);
  if (f) out = *f;
  return f != nullptr;
}
template <class F>
bool read(GameObject& o, std::string_view name, F& out) {
  const F* f = field<F>(o, name);
  if (f) out = *f;
  return f != nullptr;
}
template <class F>
bool write(Component& c, std::string_view name, const F& value) {
  F* f = field<F>(c, name);
  if (f) *f = value;
  return f != nullptr;
}
template <class F>
bool write(GameObject& o, std::string_view name, const F& value) {
  F* f = field<F>(o, name);
  if (f) *f = value;
  return f != nullptr;
}

}  // namespace qm::named
