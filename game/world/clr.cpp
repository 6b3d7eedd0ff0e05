/*
 * Takes the colour once, at start: later changes of the image do not reach clrs, which stays as it
 * was without an image.
 */
#include "game/world/clr.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gui/UIImage.h"

QM_COMPONENT(clr, qm::Behaviour) {
  type.field("img", &clr::img);
  type.field("clrs", &clr::clrs);
}

void clr::start() {
  if (!img) img = gameObject().getComponent<qm::UIImage>();
  if (!img) return;
  clrs = {img->color.r, img->color.g, img->color.b, img->color.a};
}
