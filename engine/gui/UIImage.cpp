/*
 * Registers the image's scene fields and settles which picture is drawn: one given in code counts
 * only while `texture` still equals the address recorded with it.
 */
#include "engine/gui/UIImage.h"

#include "engine/core/TypeRegistry.h"
#include "engine/gui/GuiRuntime.h"
#include "engine/math/Scalar.h"
#include "engine/render/Texture.h"

namespace qm {

QM_COMPONENT(UIImage, Component) {
  type.field("texture", &UIImage::texture);
  type.field("color", &UIImage::color);
  type.field("preserveAspect", &UIImage::preserveAspect);
  type.field("fillMethod", &UIImage::fillMethod);
  type.field("fillOrigin", &UIImage::fillOrigin);
  type.field("fillClockwise", &UIImage::fillClockwise);
  type.field("fillAmount", &UIImage::fillAmount);
  type.field("raycastTarget", &UIImage::raycastTarget);
}

// NaN is the one value unequal to itself, so it gives 0 here; 1.5 gives 1.
void UIImage::setFillAmount(float amount) { fillAmount = amount == amount ? math::clamp01(amount) : 0.0f; }

void UIImage::setTexture(std::shared_ptr<Texture> p) {
  texture = p ? p->name() : std::string();
  // This moves from p, so its name has to be read first.
  set_ = std::move(p);
  setFor_ = texture;
}

std::shared_ptr<Texture> UIImage::picture() const {
  if (set_ && setFor_ == texture) return set_;
  return gui::textureAt(texture);
}

}  // namespace qm
