#pragma once
// The root of a tree of retained widgets (texts, images, controls on the objects below it). The canvas is a virtual
// screen of `referenceResolution` units laid over the real screen: with ScaleWithScreenSize, x is scaled by screen
// width / reference width and y by screen height / reference height, so a reference of the game's virtual size
// (800 x 480, widened or heightened to the screen's aspect) gives one uniform scale. Canvases with a larger
// `sortOrder` draw on top. An inactive canvas draws nothing and takes no touches.

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace qm {

enum class CanvasScaleMode { ScaleWithScreenSize = 0, ConstantPixelSize = 1 };

class Canvas : public Component {
 public:
  Vec2 referenceResolution{0.0f, 0.0f};  ///< virtual units; (0, 0) uses virtualResolution()
  int scaleMode = 0;                     ///< CanvasScaleMode
  int sortOrder = 0;                     ///< larger on top; equal orders keep creation order

  /// The virtual size canvases without their own reference use (the game sets it once the screen is classified).
  static void setVirtualResolution(Vec2 size);
  static Vec2 virtualResolution();

  /// Size of the canvas in its units on a screen of `screen` px.
  Vec2 size(Vec2 screen) const;
  /// Pixels per canvas unit, x and y, on a screen of `screen` px.
  Vec2 scale(Vec2 screen) const;
};

}  // namespace qm
