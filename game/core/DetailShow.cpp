#include "game/core/DetailShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

QM_COMPONENT(DetailShow, qm::Behaviour) {
  type.field("removeList", &DetailShow::removeList);
  type.field("vertexLit", &DetailShow::vertexLit);
  type.op("setLowQuality", &DetailShow::setLowQuality);
  type.op("setHighQuality", &DetailShow::setHighQuality);
}

void DetailShow::awake() {
  for (const qm::Ref<qm::GameObject>& o : removeList)
    if (o) qm::destroy(o.get());
}

// The renderer lights every object the same way (no per-pixel light budget, one path); the choice is kept for
// whatever reads it.
void DetailShow::setLowQuality() { vertexLit = true; }
void DetailShow::setHighQuality() { vertexLit = false; }
