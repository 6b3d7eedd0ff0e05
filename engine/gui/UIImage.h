#pragma once
// A retained picture on a canvas, drawn in its object's rectangle and tinted by `color` (a plain rectangle of that
// colour when it has no texture). A filled image shows only `fillAmount` (0..1) of itself: a bar from one edge
// (horizontal, vertical) or a sector swept about the centre (radial 360).

#include <memory>
#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace qm {

class Texture;

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

class UIImage : public Component {
 public:
  TextureAddress texture;  ///< texture address (textures/<address>.png); empty: a plain colour
  Color color = Color::white();
  bool preserveAspect = false;  ///< keep the picture's aspect, centred in the rectangle
  int fillMethod = 0;           ///< FillMethod
  /// Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
  /// Radial: the sweep starts at 0 the bottom, 1 the right, 2 the top, 3 the left.
  int fillOrigin = 0;
  bool fillClockwise = true;  ///< radial sweep direction on screen
  float fillAmount = 1.0f;    ///< 0..1; values outside are clamped when drawn and when set through setFillAmount
  bool raycastTarget = true;  ///< takes pointers (counts as "over a widget")

  /// Sets the fill, clamped to 0..1 (a gauge fed -1 shows empty).
  void setFillAmount(float amount);
  /// Swaps the picture (a sprite change); nullptr removes it.
  void setTexture(std::shared_ptr<Texture> picture);
  /// The picture drawn: the one set in code, else the one at `texture` (loaded once).
  std::shared_ptr<Texture> picture() const;

 private:
  std::shared_ptr<Texture> set_;
  std::string setFor_;  // the address `set_` stands for; a changed address wins over it
};

}  // namespace qm
