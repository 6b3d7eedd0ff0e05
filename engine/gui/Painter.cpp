/*
 * Writes rectangles, bordered pictures, fans and text as vertices into a draw list. Apart from
 * nineSlice, which is made of image calls, a drawing method remembers the vertex count, draws
 * untransformed and then has mapFrom move just the vertices it added. A later change of transform
 * therefore leaves earlier shapes alone. Fully transparent colours add nothing.
 */
#include "engine/gui/Painter.h"

#include <algorithm>
#include <cfloat>

namespace qm::gui {

// Only positions change; texture coordinates, colours and indices stay as written. The list's clip
// rectangle is not transformed either.
void Painter::mapFrom(int first) {
  if (transform_.isIdentity()) return;
  for (int i = first; i < list_.VtxBuffer.Size; ++i) {
    ImDrawVert& v = list_.VtxBuffer[i];
    const Vec2 p = transform_.apply({v.pos.x, v.pos.y});
    v.pos = {p.x, p.y};
  }
}

void Painter::fill(const Rect& r, ImU32 color, float rounding) {
  if ((color & IM_COL32_A_MASK) == 0 || r.width <= 0.0f || r.height <= 0.0f) return;
  const int first = list_.VtxBuffer.Size;
  list_.AddRectFilled({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, color, rounding);
  mapFrom(first);
}

void Painter::outline(const Rect& r, ImU32 color, float rounding, float width) {
  if ((color & IM_COL32_A_MASK) == 0 || width <= 0.0f) return;
  const int first = list_.VtxBuffer.Size;
  // The line is drawn inside the rectangle, so an outlined box keeps its size.
  const float h = width * 0.5f;
  list_.AddRect({r.xMin() + h, r.yMin() + h}, {r.xMax() - h, r.yMax() - h}, color, rounding, 0, width);
  mapFrom(first);
}

void Painter::image(ImTextureID texture, const Rect& r, ImVec2 uv0, ImVec2 uv1, ImU32 color) {
  if ((color & IM_COL32_A_MASK) == 0 || r.width <= 0.0f || r.height <= 0.0f) return;
  const int first = list_.VtxBuffer.Size;
  list_.AddImage(texture, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uv0, uv1, color);
  mapFrom(first);
}

void Painter::nineSlice(ImTextureID texture, const Rect& r, const GuiOffset& b, ImVec2 size, ImU32 color) {
  // Without a picture size or any border there is nothing to slice, so the picture is simply
  // stretched.
  if (size.x <= 0.0f || size.y <= 0.0f || (b.left + b.right <= 0.0f && b.top + b.bottom <= 0.0f)) {
    image(texture, r, {0, 0}, {1, 1}, color);
    return;
  }
  // Borders shrink together when the rectangle is smaller than both of them.
  const float sx = std::min(1.0f, b.left + b.right > 0.0f ? r.width / (b.left + b.right) : 1.0f);
  // Each axis shrinks by its own factor. Borders of 20 + 20 in a rectangle 30 wide give sx = 0.75,
  // so each is drawn 15 wide and the middle gets no width.
  const float sy = std::min(1.0f, b.top + b.bottom > 0.0f ? r.height / (b.top + b.bottom) : 1.0f);
  const float xs[4] = {r.xMin(), r.xMin() + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b.top * sy, r.yMax() - b.bottom * sy, r.yMax()};
  // These use the unshrunk borders, so a squeezed border still shows all its texels. A 16-texel
  // border on a 64-texel picture cuts at 0.25 and 0.75.
  const float us[4] = {0.0f, b.left / size.x, 1.0f - b.right / size.x, 1.0f};
  const float vs[4] = {0.0f, b.top / size.y, 1.0f - b.bottom / size.y, 1.0f};
  // Cells with no width or height are dropped by the size check in image.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      image(texture, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
            color);
}

void Painter::fan(ImTextureID texture, const std::vector<ImVec2>& points, const Rect& space, ImVec2 uv0, ImVec2 uv1,
                  ImU32 color) {
  if (points.size() < 3 || (color & IM_COL32_A_MASK) == 0) return;
  const bool push = texture != list_._CmdHeader.TextureId;
  if (push) list_.PushTextureID(texture);
  const int first = list_.VtxBuffer.Size;
  const int n = static_cast<int>(points.size());
  // Reserve before reading _VtxCurrentIdx: it may start a new vertex offset and restart the index
  // at 0. The counts must match what is written below; 5 points take 5 vertices and 9 indices.
  list_.PrimReserve((n - 2) * 3, n);
  const auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
  for (const ImVec2& p : points) {
    // A space without width or height gives 0 instead of a division by zero. Points outside it get
    // coordinates beyond uv0 and uv1.
    const float u = space.width > 0.0f ? (p.x - space.x) / space.width : 0.0f;
    const float v = space.height > 0.0f ? (p.y - space.y) / space.height : 0.0f;
    list_.PrimWriteVtx(p, {uv0.x + (uv1.x - uv0.x) * u, uv0.y + (uv1.y - uv0.y) * v}, color);
  }
  // Triangles are (0, 1, 2), (0, 2, 3) and so on, which fill the outline correctly when it is
  // convex.
  for (int i = 1; i + 1 < n; ++i) {
    list_.PrimWriteIdx(base);
    list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  mapFrom(first);
  if (push) list_.PopTextureID();
}

void Painter::text(const TextBlock& block, const Rect& box, TextAnchor alignment, ImU32 color) {
  if (!block.font || (color & IM_COL32_A_MASK) == 0) return;
  const bool push = atlas_ != list_._CmdHeader.TextureId;
  if (push) list_.PushTextureID(atlas_);
  const int first = list_.VtxBuffer.Size;
  // Glyphs are culled against the clip rectangle only when nothing moves them after drawing.
  const ImVec4 noCull(-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX);
  // RenderText tests positions before mapFrom moves them, so culling under a transform could drop
  // text that ends up visible.
  const ImVec4 cull = transform_.isIdentity() ? list_._CmdHeader.ClipRect : noCull;
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    const std::string& line = block.lines[i].text;
    // A skipped line still takes its height, because linePosition works from the index.
    if (line.empty()) continue;
    block.font->RenderText(&list_, block.lineHeight, linePosition(block, i, box, alignment), color, cull, line.data(),
                           line.data() + line.size());
  }
  mapFrom(first);
  if (push) list_.PopTextureID();
}

}  // namespace qm::gui
