#include "game/flight/changeFod.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

QM_COMPONENT(changeFod, qm::Behaviour) {
  type.field("fogcolor", &changeFod::fogcolor);
  type.field("firstCheck", &changeFod::firstCheck);
}

bool changeFod::weatherChangesFog() {
  // The weather code publishes its class-wide switch by name; it may live in a record of its own or among the
  // fields of its component.
  if (const qm::StaticRecordInfo* record = qm::TypeRegistry::instance().findStaticRecord("fixWeather"))
    for (const auto& [name, field] : record->fields)
      if (name == "changeFog" && field.first->kind == qm::FieldKind::Bool) return *static_cast<bool*>(field.second);
  if (!qm::World::hasCurrent()) return false;
  for (qm::GameObject* o : qm::world().objects()) {
    if (!o) continue;
    if (qm::Component* c = o->getComponent("fixWeather"))
      for (const qm::FieldInfo* f : c->typeInfo()->allFields())
        if (f->name == "changeFog" && f->type->kind == qm::FieldKind::Bool) return *static_cast<bool*>(f->address(c));
  }
  return false;
}

void changeFod::onEnable() {
  if (weatherChangesFog()) qm::RenderSettings::fogColor = fogcolor;
  firstCheck = true;
}
