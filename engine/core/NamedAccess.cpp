/*
 * Finds operations and fields by name through a component's TypeInfo, then calls them or hands out
 * their address. The entry points differ in reach: call takes one component, send takes every
 * component that has the operation, and callFirst stops at the first. Misses go through warnOnce,
 * and operations run inside guardedCall, so an exception ends in the log instead of the caller.
 */
#include "engine/core/NamedAccess.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace qm::named {
namespace {

std::string componentNames(const GameObject& o) {
  std::string out;
  for (Component* c : o.components()) out += (out.empty() ? "" : ", ") + c->typeName();
  return out.empty() ? "none" : out;
}

// Once per object, kind of miss and name in a scene: the world keeps the record.
void warnOnce(const GameObject& o, const char* miss, std::string_view name, const std::string& text) {
  // The key joins the kind of miss and the name, such as "op:Launch" or "field:altitude". call,
  // send and callFirst share the "op" kind, so a miss reported by one silences the same name on
  // that object for the others.
  if (o.world().firstWarning(o.instanceId(), std::string(miss) + ":" + std::string(name))) log::warning(text);
}

void guardedCall(const OperationFn& fn, Component& c, std::string_view op, const std::string& arg) {
  // Game code runs inside; one faulty operation must not take the caller (a button, the scheduler) down.
  try {
    fn(c, arg);
  } catch (const std::exception& e) {
    log::error("'" + std::string(op) + "' of '" + c.typeName() + "' on '" + c.gameObject().name() +
               "' failed: " + e.what());
  } catch (...) {
    log::error("'" + std::string(op) + "' of '" + c.typeName() + "' on '" + c.gameObject().name() + "' failed");
  }
}

}  // namespace

const OperationFn* findOperation(const Component& c, std::string_view op) {
  const TypeInfo* t = c.typeInfo();
  // A component without type information is treated like one that registered nothing.
  return t ? t->findOperation(op) : nullptr;
}

const FieldInfo* findField(const Component& c, std::string_view name) {
  const TypeInfo* t = c.typeInfo();
  return t ? t->findField(name) : nullptr;
}

bool expectOperation(const Component& c, std::string_view op, const char* what) {
  if (findOperation(c, op)) return true;
  warnOnce(c.gameObject(), "op", op,
           std::string(what) + ": '" + c.typeName() + "' on '" + c.gameObject().name() + "' has no operation named '" +
               std::string(op) + "'");
  return false;
}

bool call(Component& c, std::string_view op, const std::string& arg, const char* what) {
  if (!expectOperation(c, op, what)) return false;
  // The check above has already found the operation and warned if it was missing, so this second
  // lookup can be dereferenced.
  guardedCall(*findOperation(c, op), c, op, arg);
  return true;
}

int send(GameObject& o, std::string_view op, const std::string& arg, const char* what) {
  int received = 0;
  for (Component* c : o.components()) {
    const OperationFn* fn = findOperation(*c, op);
    if (!fn) continue;
    // Counted before the call runs, so an operation that throws still counts as a receiver and
    // brings no "no receiver" warning.
    ++received;
    guardedCall(*fn, *c, op, arg);
  }
  if (received == 0)
    warnOnce(o, "op", op,
             std::string(what) + ": '" + std::string(op) + "' to '" + o.name() +
                 "' has no receiver (components: " + componentNames(o) + ")");
  return received;
}

bool callFirst(GameObject& o, std::string_view op, const std::string& arg, const char* what) {
  for (Component* c : o.components())
    if (const OperationFn* fn = findOperation(*c, op)) {
      guardedCall(*fn, *c, op, arg);
      return true;
    }
  warnOnce(o, "op", op,
           std::string(what) + ": '" + std::string(op) + "' to '" + o.name() +
               "' has no receiver (components: " + componentNames(o) + ")");
  return false;
}

namespace detail {

void* fieldAddress(Component& c, std::string_view name, const std::type_info& type, const char* typeName, bool warn) {
  const FieldInfo* f = findField(c, name);
  // The types must match exactly, because field<F> casts the returned void* straight to F*. An int
  // field requested as float therefore gives nullptr, not a converted value.
  if (f && f->type->cppType == type) return f->address(&c);
  if (warn) {
    const std::string where = "'" + c.typeName() + "' on '" + c.gameObject().name() + "'";
    warnOnce(c.gameObject(), "field", name,
             f ? "field '" + std::string(name) + "' of " + where + " is a " + fieldKindName(f->type->kind) + ", not " +
                     typeName
               : "field '" + std::string(name) + "': " + where + " has no such field");
  }
  return nullptr;
}

void* objectFieldAddress(GameObject& o, std::string_view name, const std::type_info& type, const char* typeName) {
  // Searches with warnings off: a component lacking the field, or holding it with another type, is
  // just passed over. Only when all have failed does the object get one warning.
  for (Component* c : o.components())
    if (void* p = fieldAddress(*c, name, type, typeName, false)) return p;
  warnOnce(o, "field", name,
           "field '" + std::string(name) + "' (" + typeName + "): no component of '" + o.name() +
               "' has it (components: " + componentNames(o) + ")");
  return nullptr;
}

}  // namespace detail
}  // namespace qm::named
