/*
 * Registers the text's scene fields and turns the stored alignment number into a TextAnchor.
 */
#include "engine/gui/UIText.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace qm {

QM_COMPONENT(UIText, Component) {
  type.field("text", &UIText::text);
  type.field("fontSize", &UIText::fontSize);
  type.field("fontFamily", &UIText::fontFamily);
  type.field("bold", &UIText::bold);
  type.field("color", &UIText::color);
  type.field("alignment", &UIText::alignment);
  type.field("wordWrap", &UIText::wordWrap);
  type.field("bestFit", &UIText::bestFit);
  type.field("bestFitMinSize", &UIText::bestFitMinSize);
  type.field("bestFitMaxSize", &UIText::bestFitMaxSize);
  type.field("raycastTarget", &UIText::raycastTarget);
}

// `alignment` is a plain int that scene data can set to anything, so it is clamped before the
// cast: 12 becomes 8, -1 becomes 0.
TextAnchor UIText::anchor() const { return static_cast<TextAnchor>(std::clamp(alignment, 0, 8)); }

}  // namespace qm
