#include "game/world/textureUse.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"

QM_COMPONENT(textureUse, qm::Behaviour) { type.field("texture", &textureUse::texture); }

int textureUse::variantIndex() const {
  if (!stored::paletteN.present(0)) return 0;
  const int i = stored::paletteN.read(Config::CAR - 1);
  // The key has no writer in the game, so whatever it holds is taken with care.
  return i >= 0 && static_cast<std::size_t>(i) < texture.size() ? i : 0;
}

void textureUse::awake() {
  if (texture.empty()) return;
  const qm::Ref<qm::GameObject>& chosen = texture[static_cast<std::size_t>(variantIndex())];
  if (chosen) chosen->setActive(true);
}
