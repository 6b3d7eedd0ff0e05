/*
 * Implements the immediate-mode GUI calls on top of the runtime's open frame: each call works out
 * a rectangle, tests or draws it at once and keeps no state per widget. Labels, boxes and buttons
 * end in drawElement(), which paints background, outline, picture and text in that order; buttons
 * first go through buttonImpl() to read the pointers. Drawing calls get the runtime from
 * drawing(), which refuses them unless the frame is open, while state and measuring calls need
 * only a runtime. Rectangles are moved by the group origin first and mapped by the GUI matrix
 * afterwards.
 */
#include "engine/gui/Gui.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/gui/FontAtlas.h"
#include "engine/gui/GuiFrame.h"
#include "engine/gui/GuiRuntime.h"
#include "engine/gui/Painter.h"
#include "engine/gui/PointerTracker.h"
#include "engine/gui/TextLayout.h"
#include "engine/gui/WidgetLayout.h"
#include "engine/math/Scalar.h"
#include "engine/render/Texture.h"

namespace qm {
namespace {

using gui::Affine2;
using gui::GuiFrame;
using gui::Runtime;

ImU32 packed(const Color& c) { return c.toRgba8(); }

// The runtime when drawing is allowed now; a call at the wrong time is reported once.
Runtime* drawing(const char* call) {
  Runtime* rt = gui::runtime();
  if (rt && rt->frame->isOpen()) return rt;
  // One flag serves all calls: once a misplaced label has been reported, a misplaced box is
  // ignored silently.
  static bool reported = false;
  if (!reported) {
    reported = true;
    log::error(std::string("Gui::") + call + " called outside onGui (or with no GUI system); ignored");
  }
  return nullptr;
}

// The skin set on the frame comes first, then the runtime's default, then a built-in one created
// on first need, so callers always get a usable skin, even with no runtime.
GuiSkin& currentSkin() {
  Runtime* rt = gui::runtime();
  if (rt && rt->frame->skin) return *rt->frame->skin;
  if (rt && rt->defaultSkin) return *rt->defaultSkin;
  static std::unique_ptr<GuiSkin> fallback = GuiSkin::builtIn();
  return *fallback;
}

// Adds the group origin only. The result is still in the space before the GUI matrix, which the
// painter, hits() and bounds() apply later.
Rect absolute(const GuiFrame& f, const Rect& r) {
  const Vec2 o = f.origin();
  return {o.x + r.x, o.y + r.y, r.width, r.height};
}

Rect inset(const Rect& r, const GuiOffset& p) {
  // Padding larger than the rectangle gives size 0, not a negative one: width 10 with 8 on both
  // sides becomes 0 instead of -6.
  return {r.x + p.left, r.y + p.top, std::max(0.0f, r.width - p.left - p.right),
          std::max(0.0f, r.height - p.top - p.bottom)};
}

// Uniform scale of a map (for choosing the baked font size under a scaling matrix).
float scaleOf(const Affine2& m) {
  // The determinant is the area factor, so its root is the mean linear scale: 2 by 8 gives 4. The
  // absolute value covers mirroring, and a collapsed matrix counts as 1 so that a font size can
  // still be chosen.
  const float s = std::sqrt(std::fabs(m.determinant()));
  return s > 1e-4f ? s : 1.0f;
}

// Picks the font at its size on screen but lays text out in units before the matrix, because the
// painter applies the matrix again. At em 20 and scale 1.5 the font is picked at 30 px; a line
// height of 36 there becomes 36 * 20 / 30 = 24 here. A wrap width of 0 means no wrapping.
gui::TextBlock layoutFor(Runtime& rt, const GuiStyle& style, std::string_view text, float wrapWidth, float scale) {
  const int em = style.fontSize > 0 ? style.fontSize : currentSkin().defaultFontSize();
  const int emPixels = std::max(1, math::roundToInt(static_cast<float>(em) * scale));
  const auto pick = rt.fonts->pick(style.fontFamily, emPixels, style.bold);
  const float lineHeight = pick.lineHeight * static_cast<float>(em) / static_cast<float>(emPixels);
  return gui::layoutText(*rt.fonts, pick.font, lineHeight, text, wrapWidth);
}

// What layoutFor notes for the next bake (the size and the glyphs), without a layout.
void noteLayout(Runtime& rt, const GuiStyle& style, std::string_view text, float scale) {
  // The size must be computed exactly as in layoutFor, or a run without drawing would note other
  // sizes than one that draws.
  const int em = style.fontSize > 0 ? style.fontSize : currentSkin().defaultFontSize();
  rt.fonts->want(style.fontFamily, std::max(1, math::roundToInt(static_cast<float>(em) * scale)), style.bold);
  gui::noteLayoutGlyphs(*rt.fonts, text);
}

float aspectOf(const Texture& t) { return t.height() > 0 ? static_cast<float>(t.width()) / t.height() : 1.0f; }

// Draws one element in a given state. The caller passes the state separately from the style
// because only buttons choose between normal, hover and active.
void drawElement(Runtime& rt, const Rect& r, std::string_view text, const std::shared_ptr<Texture>& image,
                 const GuiStyle& style, const GuiStyleState& state) {
  GuiFrame& f = *rt.frame;
  const Rect abs = absolute(f, r);
  if (!rt.drawing) {
    // Loaded, noted and recorded as below; the label's rect is its box on screen, not its text's.
    gui::textureAt(state.backgroundTexture);
    if (!text.empty()) {
      noteLayout(rt, style, text, scaleOf(f.matrix));
      f.recordLabel(std::string(text), f.matrix.bounds(abs), style.name);
    }
    return;
  }
  gui::Painter p(f.list(), f.atlasTexture());
  p.setTransform(f.matrix);

  // Tints multiply, so white leaves the style's own colours as they are.
  const Color backTint = f.backgroundColor * f.color;
  std::shared_ptr<Texture> back = gui::textureAt(state.backgroundTexture);
  // A background texture replaces the state's background colour, which is used only for the plain
  // fill. The outline is drawn in both cases.
  if (back) {
    // The painter receives only a texture id, so the frame is handed the shared pointer as well.
    f.keep(back);
    p.nineSlice(gui::textureId(*back), abs, style.border,
                {static_cast<float>(back->width()), static_cast<float>(back->height())}, packed(backTint));
  } else {
    p.fill(abs, packed(state.background * backTint), style.rounding);
  }
  p.outline(abs, packed(state.outline * backTint), style.rounding, style.outlineWidth);

  const Rect content = inset(abs, style.padding);
  const Color contentTint = f.contentColor * f.color;
  if (image) {
    f.keep(image);
    p.image(gui::textureId(*image), content.fitInside(aspectOf(*image)), {0, 0}, {1, 1}, packed(contentTint));
  }
  if (!text.empty()) {
    const gui::TextBlock block = layoutFor(rt, style, text, style.wordWrap ? content.width : 0.0f, scaleOf(f.matrix));
    const Rect screen = f.matrix.bounds(abs);
    // The clip is the upright box around the mapped rectangle, padding included. Under rotation it
    // is larger than the element: a 100 px square turned by 45 degrees clips to about 141 px.
    if (style.clipping == TextClipping::Clip) {
      const ImVec4 c(screen.xMin(), screen.yMin(), screen.xMax(), screen.yMax());
      f.list(&c);
    }
    p.text(block, content, style.alignment, packed(state.textColor * contentTint));
    f.recordLabel(std::string(text), screen, style.name);
  }
}

// Needs no memory between frames: each finger carries its press position, and both that and its
// current position are tested against this frame's rectangle and matrix. A finger may therefore
// slide out and back in and still click, while one that went down elsewhere never does.
bool buttonImpl(const Rect& r, std::string_view text, const std::shared_ptr<Texture>& image, const GuiStyle& style,
                bool repeat, const char* call) {
  Runtime* rt = drawing(call);
  if (!rt) return false;
  GuiFrame& f = *rt->frame;
  const Rect abs = absolute(f, r);
  bool hovered = false, held = false, clicked = false;
  Vec2 mouse;
  if (rt->pointers->hover(mouse)) hovered = f.hits(abs, mouse);
  for (const gui::Finger& finger : rt->pointers->fingers()) {
    if (!finger.pressSeen || finger.canceled || !f.hits(abs, finger.pressPosition)) continue;
    const bool inside = f.hits(abs, finger.position);
    // A finger released this frame can only click, not hold, so the button is no longer drawn as
    // active in the frame it reports the click.
    if (finger.releasedThisFrame)
      clicked |= inside;
    else
      held |= inside;
  }
  drawElement(*rt, r, text, image, style, held ? style.active : hovered ? style.hover : style.normal);
  // Recorded as bounds on screen, for isPointerOverWidget() to test against.
  f.recordButton(f.matrix.bounds(abs));
  // Including the click makes a repeat button report a tap that begins and ends within one frame,
  // when it was never seen held.
  return repeat ? held || clicked : clicked;
}

}  // namespace

void Gui::label(const Rect& r, std::string_view text) { label(r, text, currentSkin().label()); }
void Gui::label(const Rect& r, std::string_view text, std::string_view styleName) {
  label(r, text, currentSkin().style(styleName));
}
void Gui::label(const Rect& r, std::string_view text, const GuiStyle& style) {
  if (Runtime* rt = drawing("label")) drawElement(*rt, r, text, nullptr, style, style.normal);
}

bool Gui::button(const Rect& r, std::string_view text) { return button(r, text, currentSkin().button()); }
bool Gui::button(const Rect& r, std::string_view text, const GuiStyle& style) {
  return buttonImpl(r, text, nullptr, style, false, "button");
}
bool Gui::button(const Rect& r, const std::shared_ptr<Texture>& image) {
  return button(r, image, currentSkin().button());
}
bool Gui::button(const Rect& r, const std::shared_ptr<Texture>& image, const GuiStyle& style) {
  // The empty text means no layout is made and no label is recorded for a picture button.
  return buttonImpl(r, {}, image, style, false, "button");
}
bool Gui::repeatButton(const Rect& r, std::string_view text) { return repeatButton(r, text, currentSkin().button()); }
bool Gui::repeatButton(const Rect& r, std::string_view text, const GuiStyle& style) {
  return buttonImpl(r, text, nullptr, style, true, "repeatButton");
}

void Gui::box(const Rect& r, std::string_view text) { box(r, text, currentSkin().box()); }
void Gui::box(const Rect& r, std::string_view text, const GuiStyle& style) {
  if (Runtime* rt = drawing("box")) drawElement(*rt, r, text, nullptr, style, style.normal);
}

void Gui::drawTexture(const Rect& r, const std::shared_ptr<Texture>& texture, ScaleMode mode, bool /*alphaBlend*/,
                      float imageAspect) {
  Runtime* rt = drawing("drawTexture");
  // Without drawing there is nothing to note or record for a plain texture, unlike in
  // drawElement(), so the call ends here.
  if (!rt || !texture || !rt->drawing) return;
  GuiFrame& f = *rt->frame;
  Rect abs = absolute(f, r);
  const float aspect = imageAspect > 0.0f ? imageAspect : aspectOf(*texture);
  ImVec2 uv0(0, 0), uv1(1, 1);
  if (mode == ScaleMode::ScaleToFit) {
    // Fitting shrinks the rectangle and shows the whole picture; cropping below keeps the
    // rectangle and narrows the texture coordinates instead.
    abs = abs.fitInside(aspect);
  } else if (mode == ScaleMode::ScaleAndCrop && abs.width > 0.0f && abs.height > 0.0f) {
    // The size test above keeps this division away from zero. A square picture in a 200 by 100
    // rectangle has aspect 1 against 2, so half its height shows, from v 0.25 to 0.75.
    const float rectAspect = abs.width / abs.height;
    if (rectAspect > aspect) {
      const float keep = aspect / rectAspect;  // share of the picture's height that shows
      uv0.y = (1.0f - keep) * 0.5f, uv1.y = 1.0f - uv0.y;
    } else {
      const float keep = rectAspect / aspect;
      uv0.x = (1.0f - keep) * 0.5f, uv1.x = 1.0f - uv0.x;
    }
  }
  f.keep(texture);
  gui::Painter p(f.list(), f.atlasTexture());
  p.setTransform(f.matrix);
  p.image(gui::textureId(*texture), abs, uv0, uv1, packed(f.color));
}

// A worked case: (0, 0.75, 0.25, 0.25) names the top left corner of the picture and becomes (0, 0)
// to (0.25, 0.25) after the flip. Sizes are not clamped, so values beyond 0..1 reach the sampler.
void Gui::drawTextureWithTexCoords(const Rect& r, const std::shared_ptr<Texture>& texture, const Rect& tc,
                                   bool /*alphaBlend*/) {
  Runtime* rt = drawing("drawTextureWithTexCoords");
  if (!rt || !texture || !rt->drawing) return;
  GuiFrame& f = *rt->frame;
  f.keep(texture);
  gui::Painter p(f.list(), f.atlasTexture());
  p.setTransform(f.matrix);
  // Pictures are stored top row first, so v grows downwards on the GPU; the caller's v grows upwards.
  p.image(gui::textureId(*texture), absolute(f, r), {tc.x, 1.0f - (tc.y + tc.height)}, {tc.x + tc.width, 1.0f - tc.y},
          packed(f.color));
}

void Gui::beginGroup(const Rect& r) {
  if (Runtime* rt = drawing("beginGroup")) rt->frame->beginGroup(r);
}
void Gui::endGroup() {
  if (Runtime* rt = drawing("endGroup")) rt->frame->endGroup();
}

Mat4 Gui::matrix() {
  Runtime* rt = gui::runtime();
  return rt ? rt->frame->matrix.toMat4() : Mat4::identity();
}
void Gui::setMatrix(const Mat4& m) {
  // Kept as an Affine2, so matrix() returns a Mat4 rebuilt from that and not the one passed in.
  if (Runtime* rt = gui::runtime()) rt->frame->matrix = Affine2::fromMat4(m);
}

void Gui::rotateAroundPivot(float degrees, Vec2 pivot) {
  Runtime* rt = gui::runtime();
  if (!rt) return;
  GuiFrame& f = *rt->frame;
  const Vec2 p = f.origin() + pivot;
  // The new turn is multiplied on the left, so it acts after the matrix already set, and the pivot
  // is a point in that matrix's output. With a scale of 2 in place, pivot (50, 50) holds still
  // what was drawn at (25, 25).
  f.matrix = Affine2::translation(p) * Affine2::rotationClockwise(degrees) * Affine2::translation(-p) * f.matrix;
}

void Gui::scaleAroundPivot(Vec2 scale, Vec2 pivot) {
  Runtime* rt = gui::runtime();
  if (!rt) return;
  GuiFrame& f = *rt->frame;
  const Vec2 p = f.origin() + pivot;
  // Composed in the same order as rotateAroundPivot(), so successive calls build up and saving
  // matrix() beforehand is the way back.
  f.matrix = Affine2::translation(p) * Affine2::scale(scale) * Affine2::translation(-p) * f.matrix;
}

Color Gui::color() {
  Runtime* rt = gui::runtime();
  // White is the neutral tint, so a caller that saves and restores colours works the same with no
  // runtime.
  return rt ? rt->frame->color : Color::white();
}
void Gui::setColor(const Color& c) {
  if (Runtime* rt = gui::runtime()) rt->frame->color = c;
}
Color Gui::contentColor() {
  Runtime* rt = gui::runtime();
  return rt ? rt->frame->contentColor : Color::white();
}
void Gui::setContentColor(const Color& c) {
  if (Runtime* rt = gui::runtime()) rt->frame->contentColor = c;
}
Color Gui::backgroundColor() {
  Runtime* rt = gui::runtime();
  return rt ? rt->frame->backgroundColor : Color::white();
}
void Gui::setBackgroundColor(const Color& c) {
  if (Runtime* rt = gui::runtime()) rt->frame->backgroundColor = c;
}
int Gui::depth() {
  Runtime* rt = gui::runtime();
  return rt ? rt->frame->depth : 0;
}
void Gui::setDepth(int d) {
  if (Runtime* rt = gui::runtime()) rt->frame->depth = d;
}

GuiSkin& Gui::skin() { return currentSkin(); }
void Gui::setSkin(GuiSkin* s) {
  // The frame stores the bare pointer without owning it, so the skin must outlive its use there.
  // Null goes back to the default skin.
  if (Runtime* rt = gui::runtime()) rt->frame->skin = s;
}

Vec2 Gui::calcSize(std::string_view text, const GuiStyle& style) {
  Runtime* rt = gui::runtime();
  if (!rt) return {style.padding.left + style.padding.right, style.padding.top + style.padding.bottom};
  // Measured at scale 1, so the GUI matrix does not affect the result. The font is picked as for
  // drawing, which also notes its size for the next bake.
  const gui::TextBlock block = layoutFor(*rt, style, text, 0.0f, 1.0f);
  return {block.width() + style.padding.left + style.padding.right,
          block.height() + style.padding.top + style.padding.bottom};
}

float Gui::calcHeight(std::string_view text, const GuiStyle& style, float width) {
  Runtime* rt = gui::runtime();
  const float pad = style.padding.top + style.padding.bottom;
  if (!rt) return pad;
  // At least 1 px, because 0 would switch wrapping off: width 20 with 12 of padding on each side
  // gives 1, not -4. Wrapping is applied here whatever the style's wordWrap says.
  const float inner = std::max(1.0f, width - style.padding.left - style.padding.right);
  return layoutFor(*rt, style, text, inner, 1.0f).height() + pad;
}

bool Gui::isPointerOverWidget() {
  Runtime* rt = gui::runtime();
  if (!rt) return false;
  Vec2 mouse;
  // The mouse is asked about only when it has a hover position; fingers on the screen are then
  // tried one by one.
  if (rt->pointers->hover(mouse) && isPointerOverWidget(-1)) return true;
  for (const gui::Finger& f : rt->pointers->fingers())
    if (isPointerOverWidget(f.id)) return true;
  return false;
}

bool Gui::isPointerOverWidget(int fingerId) {
  Runtime* rt = gui::runtime();
  if (!rt) return false;
  Vec2 at;
  bool found = false;
  for (const gui::Finger& f : rt->pointers->fingers())
    if (f.id == fingerId) at = f.position, found = true;
  // A finger with id -1 is preferred, and the hover position is used only when there is none.
  if (!found && fingerId == -1) found = rt->pointers->hover(at);
  if (!found) return false;
  if (rt->widgets && rt->widgets->hit(at) >= 0) return true;
  // The last frame's buttons are used because those of the current frame may not have been
  // submitted yet. They are upright bounds, so a rotated button also claims its empty corners.
  for (const Rect& b : rt->frame->lastButtons())
    if (b.contains(at)) return true;
  return false;
}

float Gui::screenWidth() { return static_cast<float>(Device::current().screenWidth); }
float Gui::screenHeight() { return static_cast<float>(Device::current().screenHeight); }

}  // namespace qm
