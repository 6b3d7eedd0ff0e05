/*
 * Reaches components through their registered type information, so callers can run an operation or
 * read a float knowing only names. A name that is not found is reported through the return value.
 */
#include "game/core/Partners.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

bool callOperation(qm::GameObject* object, const std::string& op, const std::string& arg) {
  if (!object) return false;
  for (qm::Component* c : object->components()) {
    const qm::TypeInfo* info = c->typeInfo();
    // The first component whose type has the operation takes the call and the search ends; true
    // means that it ran, not that it had an effect.
    if (const qm::OperationFn* fn = info ? info->findOperation(op) : nullptr) {
      (*fn)(*c, arg);
      return true;
    }
  }
  return false;
}

int callOnEvery(const std::string& componentType, const std::string& op) {
  const qm::TypeInfo* wanted = qm::TypeRegistry::instance().find(componentType);
  if (!wanted) return 0;
  const qm::OperationFn* fn = wanted->findOperation(op);
  if (!fn) return 0;
  int calls = 0;
  // Copied first: a call may create or destroy objects.
  const std::vector<qm::GameObject*> objects = qm::world().objects();
  for (qm::GameObject* o : objects) {
    // Checked just before each object's turn, so one switched off by an earlier call is skipped.
    if (!o || !o->isAlive() || !o->activeInHierarchy()) continue;
    for (qm::Component* c : o->components())
      if (wanted->isInstance(*c)) {
        (*fn)(*c, "");
        ++calls;
      }
  }
  return calls;
}

bool readFloatField(qm::GameObject* object, const std::string& componentType, const std::string& field, float& out) {
  qm::Component* c = object ? object->getComponent(componentType) : nullptr;
  if (!c) return false;
  // The kind is tested before the cast because the address carries no type. When nothing matches,
  // out keeps its old value.
  for (const qm::FieldInfo* f : c->typeInfo()->allFields())
    if (f->name == field && f->type->kind == qm::FieldKind::Float) {
      out = *static_cast<const float*>(f->address(c));
      return true;
    }
  return false;
}
