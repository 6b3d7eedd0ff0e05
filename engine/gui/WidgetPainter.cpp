/*
 * Draws the nodes of a layout in list order, so later ones cover earlier ones. An image goes from
 * tint to picture to fill shape; a text goes from a size in canvas units to a baked pixel size to
 * laid-out glyphs. paint() and prepare() share pictureOf() and sizes(), so a frame that draws
 * nothing still asks for the same pictures and font sizes. The fitted size is cached in the
 * UIText, and the class itself holds no state.
 */
#include "engine/gui/WidgetPainter.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/gui/FontAtlas.h"
#include "engine/gui/GuiRuntime.h"
#include "engine/gui/Painter.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIText.h"
#include "engine/gui/WidgetLayout.h"
#include "engine/math/Scalar.h"
#include "engine/render/Texture.h"

namespace qm::gui {
namespace {

// Where a ray from the rectangle's centre at `degrees` (clockwise from +x, y down) leaves it.
ImVec2 edgePoint(const Rect& r, float degrees) {
  const float a = degrees * math::kPi / 180.0f;
  const float dx = std::cos(a), dy = std::sin(a);
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Distances along the ray to a vertical and to a horizontal edge; the nearer one is where it
  // leaves. A ray parallel to an edge gets a huge distance instead of a division by zero: at 0
  // degrees in a 200 by 100 rectangle, tx is 100 and wins.
  const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
  const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
  const float t = std::min(tx, ty);
  const Vec2 c = r.center();
  return {c.x + dx * t, c.y + dy * t};
}

// The sector of a radial fill as a fan: the centre, then the edge from the start angle through every corner the
// sweep passes to its end.
std::vector<ImVec2> radialFan(const Rect& r, float fill, int origin, bool clockwise) {
  static const float kStart[4] = {90.0f, 0.0f, -90.0f, 180.0f};  // bottom, right, top, left
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = fill * 360.0f;
  const float dir = clockwise ? 1.0f : -1.0f;
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Steps are degrees travelled from the start, not absolute angles, so sorting gives sweep order
  // in either direction.
  std::vector<float> steps{0.0f};
  for (float sx : {1.0f, -1.0f})
    for (float sy : {1.0f, -1.0f}) {
      const float corner = std::atan2(sy * hh, sx * hw) * 180.0f / math::kPi;
      // For a square filled clockwise from the top (-90), the top right corner at -45 gives 45 and
      // the bottom right at 45 gives 135. A fill of 0.25 sweeps 90, so only the top right corner
      // is added.
      float d = std::fmod(dir * (corner - start), 360.0f);
      // fmod keeps the sign of its first argument, so negative results are lifted into the 0 to
      // 360 range.
      if (d < 0.0f) d += 360.0f;
      // Corners exactly at the start or the end are left out, as those two points are in the list
      // anyway.
      if (d > 0.0f && d < sweep) steps.push_back(d);
    }
  steps.push_back(sweep);
  std::sort(steps.begin(), steps.end());
  std::vector<ImVec2> fan;
  fan.push_back({r.center().x, r.center().y});
  for (float d : steps) fan.push_back(edgePoint(r, start + dir * d));
  return fan;
}

// The order of the tests is the priority: disabled, then pressed, then hovered. Only the button on
// the node itself counts, so an image on a child of a button keeps its own colour.
Color tintOf(const WidgetLayout& layout, const WidgetNode& node, const WidgetPainter::State& state) {
  const UIButton* b = dynamic_cast<const UIButton*>(node.control);
  if (!b) return Color::white();
  if (!b->interactable) return b->disabledColor;
  if (std::find(state.pressed.begin(), state.pressed.end(), node.control) != state.pressed.end())
    return b->pressedColor;
  if (state.hovering && layout.contains(node, state.hover)) return b->highlightedColor;
  return b->normalColor;
}

}  // namespace

void WidgetPainter::paint(const WidgetLayout& layout, ImDrawList& list, ImTextureID atlas, FontAtlas& fonts,
                          const State& state) {
  for (const WidgetNode& node : layout.nodes()) {
    if (const auto* img = node.object->getComponent<UIImage>(); img && img->enabled())
      image(layout, node, *img, list, atlas, state);
    if (auto* txt = node.object->getComponent<UIText>(); txt && txt->enabled() && !txt->text.empty())
      text(node, *txt, list, atlas, fonts);
  }
}

void WidgetPainter::prepare(const WidgetLayout& layout, FontAtlas& fonts, const State& state) {
  for (const WidgetNode& node : layout.nodes()) {
    if (const auto* img = node.object->getComponent<UIImage>(); img && img->enabled()) {
      Color color;
      bool drawn = false;
      // The result is dropped; the call is made for the loading, which a clear tint skips here
      // just as in image().
      pictureOf(layout, node, *img, state, color, drawn);
    }
    if (auto* txt = node.object->getComponent<UIText>(); txt && txt->enabled() && !txt->text.empty()) {
      int em = 0, emPixels = 0;
      if (!sizes(node, *txt, fonts, em, emPixels)) continue;
      fonts.want(txt->fontFamily, emPixels, txt->bold);
      noteLayoutGlyphs(fonts, txt->text);
    }
  }
}

std::shared_ptr<Texture> WidgetPainter::pictureOf(const WidgetLayout& layout, const WidgetNode& node,
                                                  const UIImage& img, const State& state, Color& color, bool& drawn) {
  color = img.color * tintOf(layout, node, state);
  drawn = color.a > 0.0f;
  return drawn ? img.picture() : nullptr;
}

void WidgetPainter::image(const WidgetLayout& layout, const WidgetNode& node, const UIImage& img, ImDrawList& list,
                          ImTextureID atlas, const State& state) {
  Color color;
  bool drawn = false;
  std::shared_ptr<Texture> picture = pictureOf(layout, node, img, state, color, drawn);
  if (!drawn) return;
  const ImU32 col = color.toRgba8();
  Rect r = node.rect;
  if (picture && img.preserveAspect && picture->height() > 0)
    r = r.fitInside(static_cast<float>(picture->width()) / static_cast<float>(picture->height()));
  ImTextureID id = atlas;
  ImVec2 uv0(0, 0), uv1(1, 1);
  if (picture) {
    id = textureId(*picture);
  } else {
    // A plain colour: every corner samples the atlas's white texel.
    uv0 = uv1 = list._Data->TexUvWhitePixel;
  }
  Painter p(list, atlas);
  p.setTransform(node.toScreen);
  // Only NaN differs from itself; it counts as an empty fill.
  const float fill = img.fillAmount == img.fillAmount ? math::clamp01(img.fillAmount) : 0.0f;
  const auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  switch (static_cast<FillMethod>(img.fillMethod)) {
    case FillMethod::Horizontal: {
      // The quad and its texture range shrink together, so the picture is cut and not squeezed. A
      // width of 200 filled to 0.25 from the right draws the last 50 units with u from 0.75 to 1.
      const float w = r.width * fill;
      const bool fromRight = img.fillOrigin == 1;
      const Rect part{fromRight ? r.xMax() - w : r.x, r.y, w, r.height};
      const float u0 = fromRight ? lerp(uv0.x, uv1.x, 1.0f - fill) : uv0.x;
      const float u1 = fromRight ? uv1.x : lerp(uv0.x, uv1.x, fill);
      p.image(id, part, {u0, uv0.y}, {u1, uv1.y}, col);
      break;
    }
    case FillMethod::Vertical: {
      // Without fillOrigin 1 the fill grows from the bottom: at height 100 and fill 0.25 the part
      // starts 75 below the top, with v from 0.75 to 1.
      const float h = r.height * fill;
      const bool fromTop = img.fillOrigin == 1;
      const Rect part{r.x, fromTop ? r.y : r.yMax() - h, r.width, h};
      const float v0 = fromTop ? uv0.y : lerp(uv0.y, uv1.y, 1.0f - fill);
      const float v1 = fromTop ? lerp(uv0.y, uv1.y, fill) : uv1.y;
      p.image(id, part, {uv0.x, v0}, {uv1.x, v1}, col);
      break;
    }
    case FillMethod::Radial360:
      // The full and empty cases are taken out first, so the fan has a sweep strictly between 0
      // and 360 degrees.
      if (fill >= 1.0f)
        p.image(id, r, uv0, uv1, col);
      else if (fill > 0.0f)
        p.fan(id, radialFan(r, fill, img.fillOrigin, img.fillClockwise), r, uv0, uv1, col);
      break;
    // Any other method shows the whole image, whatever its fill amount.
    default: p.image(id, r, uv0, uv1, col); break;
  }
}

// Tries sizes from the largest down and takes the first whose laid-out block fits; when none does,
// the smallest is used even though it overflows.
int WidgetPainter::bestFit(UIText& t, FontAtlas& fonts, float width, float height) {
  // Crossed limits collapse to the smaller: a minimum of 40 with a maximum of 20 makes both 20.
  // Sizes below 1 are raised to 1.
  const int lo = std::max(1, std::min(t.bestFitMinSize, t.bestFitMaxSize));
  const int hi = std::max(lo, t.bestFitMaxSize);
  // Family and weight share one number: family 3 gives 6 for regular and 7 for bold.
  const int key[3] = {lo, hi, t.fontFamily * 2 + (t.bold ? 1 : 0)};
  // The search lays the text out once per size tried, so it is skipped while text, box, limits and
  // font are unchanged.
  if (t.fitText_ == t.text && t.fitWidth_ == width && t.fitHeight_ == height && std::equal(key, key + 3, t.fitFor_))
    return t.drawnSize_;
  int size = lo;
  for (int s = hi; s >= lo; --s) {
    const auto m = fonts.measure(t.fontFamily, s, t.bold);
    const TextBlock b = layoutText(fonts, m.font, m.lineHeight, t.text, t.wordWrap ? width : 0.0f);
    // Wrapped text was already broken to the width, so only its height decides.
    if (b.height() <= height && (t.wordWrap || b.width() <= width)) {
      size = s;
      break;
    }
  }
  t.fitText_ = t.text;
  t.fitWidth_ = width;
  t.fitHeight_ = height;
  std::copy(key, key + 3, t.fitFor_);
  return size;
}

bool WidgetPainter::sizes(const WidgetNode& node, UIText& t, FontAtlas& fonts, int& em, int& emPixels) {
  // Tested on the 8-bit value that would be drawn, so an alpha that converts to 0 counts as clear
  // too.
  if ((t.color.toRgba8() & IM_COL32_A_MASK) == 0) return false;
  em = t.bestFit ? bestFit(t, fonts, node.rect.width, node.rect.height) : std::max(1, t.fontSize);
  t.drawnSize_ = em;
  // Baked at the canvas's scale, not the object's own: a text that grows or spins in an animation keeps one font
  // size (drawn scaled) instead of asking for a new one every frame.
  emPixels = std::max(1, math::roundToInt(static_cast<float>(em) * node.canvasScale));
  return true;
}

void WidgetPainter::text(const WidgetNode& node, UIText& t, ImDrawList& list, ImTextureID atlas, FontAtlas& fonts) {
  int em = 0, emPixels = 0;
  if (!sizes(node, t, fonts, em, emPixels)) return;
  const ImU32 col = t.color.toRgba8();
  const Affine2& m = node.toScreen;
  Painter p(list, atlas);
  const auto pick = fonts.pick(t.fontFamily, emPixels, t.bold);
  // Line height per em is a ratio that holds for any drawn size. A line height of 48 at 40 baked
  // pixels gives 1.2, so a size of 20 under a scale of 2 gets 48 px again.
  const float perEm = pick.lineHeight / static_cast<float>(emPixels);
  if (m.b == 0.0f && m.c == 0.0f && m.a > 0.0f && m.d > 0.0f) {
    // Not turned: laid out in screen pixels, so glyphs land on whole pixels.
    const Rect box = m.bounds(node.rect);
    // Box, line height and wrap width are all in screen pixels here, so the painter gets no
    // transform.
    const TextBlock block =
        layoutText(fonts, pick.font, perEm * static_cast<float>(em) * m.d, t.text, t.wordWrap ? box.width : 0.0f);
    p.text(block, box, t.anchor(), col);
    return;
  }
  // Here the same quantities stay in canvas units, and the transform set below does the scaling
  // and turning.
  const TextBlock block =
      layoutText(fonts, pick.font, perEm * static_cast<float>(em), t.text, t.wordWrap ? node.rect.width : 0.0f);
  p.setTransform(m);
  p.text(block, node.rect, t.anchor(), col);
}

}  // namespace qm::gui
