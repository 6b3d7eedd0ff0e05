#pragma once
// A retained text on a canvas, drawn in its object's rectangle. Font size is in canvas units (the canvas scale makes
// it pixels). With best fit the size is the largest from bestFitMinSize to bestFitMaxSize at which the text fits.

#include <string>

#include "engine/core/Component.h"
#include "engine/gui/GuiStyle.h"
#include "engine/math/Color.h"

namespace qm {

namespace gui {
class WidgetPainter;
}

class UIText : public Component {
 public:
  std::string text;
  int fontSize = 14;    ///< canvas units (em)
  int fontFamily = -1;  ///< -1: the language's family (GuiFonts)
  bool bold = false;
  Color color = Color::white();
  int alignment = 0;  ///< TextAnchor: 0..2 upper left/centre/right, 3..5 middle, 6..8 lower
  bool wordWrap = true;
  bool bestFit = false;       ///< automatic sizing
  int bestFitMinSize = 10;    ///< canvas units
  int bestFitMaxSize = 40;    ///< canvas units
  bool raycastTarget = true;  ///< takes pointers (counts as "over a widget")

  void setText(std::string t) { text = std::move(t); }
  TextAnchor anchor() const;
  /// The size the text was last drawn at (canvas units): fontSize, or the best fit.
  int drawnFontSize() const { return drawnSize_ > 0 ? drawnSize_ : fontSize; }

 private:
  friend class gui::WidgetPainter;
  int drawnSize_ = 0;
  // Best-fit result for the text and box it was found for.
  std::string fitText_;
  float fitWidth_ = -1.0f, fitHeight_ = -1.0f;
  int fitFor_[3] = {0, 0, 0};
};

}  // namespace qm
