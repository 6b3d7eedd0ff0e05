/*
 * Draws one texture at start and keeps it, as nothing here draws again.
 */
#include "game/world/randomTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/VelkorUtils.h"

QM_COMPONENT(randomTexture, qm::Behaviour) {
  type.field("rend", &randomTexture::rend);
  type.field("img", &randomTexture::img);
}

void randomTexture::start() {
  if (!rend) rend = gameObject().getComponent<qm::MeshRenderer>();
  // An empty list has no valid index, so it must leave before the draw, whose result is used
  // directly as one.
  if (!rend || img.empty()) return;
  const int i = VelkorUtils::nbRandom(static_cast<int>(img.size()));
  rend->material().setMainTexture(img[static_cast<std::size_t>(i)]);
}
