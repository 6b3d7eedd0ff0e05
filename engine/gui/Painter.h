#pragma once
// Runtime-internal: the shapes both GUIs draw, written into one Dear ImGui draw list. Shapes are given in the
// painter's own coordinates and mapped to screen pixels by its transform (rotations and scales of the GUI matrix or
// of a widget), applied to the vertices after each shape. Clipping is the draw list's current clip rectangle.

#include <vector>

#include <imgui.h>

#include "engine/gui/Affine2.h"
#include "engine/gui/GuiStyle.h"
#include "engine/gui/TextLayout.h"
#include "engine/math/Rect.h"

namespace qm::gui {

class Painter {
 public:
  /// `atlas` is the font atlas's texture id (solid shapes and text use it).
  Painter(ImDrawList& list, ImTextureID atlas) : list_(list), atlas_(atlas) {}

  void setTransform(const Affine2& m) { transform_ = m; }
  const Affine2& transform() const { return transform_; }
  ImDrawList& list() { return list_; }

  void fill(const Rect& r, ImU32 color, float rounding = 0.0f);
  void outline(const Rect& r, ImU32 color, float rounding, float width);
  /// A textured rectangle; uv0 is the top-left texture coordinate (v down), uv1 the bottom-right.
  void image(ImTextureID texture, const Rect& r, ImVec2 uv0, ImVec2 uv1, ImU32 color);
  /// A textured rectangle whose `border` (texels of a `textureSize` picture) keeps its size at the edges.
  void nineSlice(ImTextureID texture, const Rect& r, const GuiOffset& border, ImVec2 textureSize, ImU32 color);
  /// A fan of triangles around points[0]; texture coordinates map `uvSpace` to [uv0, uv1].
  void fan(ImTextureID texture, const std::vector<ImVec2>& points, const Rect& uvSpace, ImVec2 uv0, ImVec2 uv1,
           ImU32 color);
  /// Every line of a text block aligned in `box`.
  void text(const TextBlock& block, const Rect& box, TextAnchor alignment, ImU32 color);

 private:
  void mapFrom(int firstVertex);
  ImDrawList& list_;
  ImTextureID atlas_;
  Affine2 transform_;
};

}  // namespace qm::gui
