/*
 * Runs both GUIs through a frame and joins their draw lists into one ImDrawData. beginFrame
 * updates the pointers and builds the layout that touches are tested against, beginGui readies
 * fonts and shared drawing state, and endGui paints the canvases into their own list and puts it
 * in front of the immediate-mode lists. All state sits in one Impl; the file-level pointer to it
 * lets free functions and the dump sections reach the live system, and they give empty results
 * when there is none. Scripted clicks and the widget dump build their own layouts, so they do not
 * depend on where the frame stands.
 */
#include "engine/gui/GuiSystem.h"

#include <cstdint>
#include <utility>

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/assets/DumpSections.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/gui/FontAtlas.h"
#include "engine/gui/GuiDrawData.h"
#include "engine/gui/GuiFonts.h"
#include "engine/gui/GuiFrame.h"
#include "engine/gui/GuiPaths.h"
#include "engine/gui/GuiRuntime.h"
#include "engine/gui/GuiSkin.h"
#include "engine/gui/OverlayFromDrawData.h"
#include "engine/gui/PointerTracker.h"
#include "engine/gui/TextLayout.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIText.h"
#include "engine/gui/UIToggle.h"
#include "engine/gui/VirtualJoystickPainter.h"
#include "engine/gui/WidgetInput.h"
#include "engine/gui/WidgetLayout.h"
#include "engine/gui/WidgetPainter.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace qm {

using nlohmann::json;

// Member order matters here: frame and retained are constructed from shared, so shared has to be
// declared before them and is destroyed after them.
struct GuiSystem::Impl {
  explicit Impl(World& w) : world(w), frame(shared), retained(&shared) {}

  World& world;
  gui::FontAtlas fonts;
  // Created in the constructor around the atlas in fonts and destroyed in the system's destructor,
  // while fonts still exists.
  ImGuiContext* context = nullptr;
  ImDrawListSharedData shared;
  gui::GuiFrame frame;
  gui::PointerTracker pointers;
  gui::WidgetLayout hitLayout;   // built at the frame's start, for touches
  gui::WidgetLayout drawLayout;  // built after onGui, for drawing
  gui::WidgetInput widgetInput;
  // Stays null when a "MainGui" skin is found; otherwise it owns the skin that runtime points at.
  std::unique_ptr<GuiSkin> builtInSkin;
  gui::Runtime runtime;
  ImDrawList retained;
  // drawData.CmdLists points into this array, so the draw data holds good only until the next
  // endGui refills it.
  ImVector<ImDrawList*> lists;
  ImDrawData drawData;
  // Raised together with atlasTextureStale but cleared separately: consumeFontAtlasChanged clears
  // this one and endGui the other, so neither reader takes the news away from the other.
  bool atlasChanged = true;
  std::shared_ptr<Texture> atlasTexture;  // the font atlas's pixels, for a renderer that draws
  bool atlasTextureStale = true;
  std::shared_ptr<render::OverlayBatch> overlay;  // the frame's draw data as the renderer takes it
  // Guards builtDrawData: it stays false until an endGui has assembled drawData, and a headless
  // endGui sets it back to false.
  bool hasFrame = false;
};

namespace {

// The most recently constructed system's state. A system clears it on destruction only if it still
// points at its own Impl.
GuiSystem::Impl* gImpl = nullptr;

// Stands for the font atlas in draw commands (other commands carry their Texture); the atlas's pixels become a
// texture only when a renderer draws the frame.
const ImTextureID kAtlasId = reinterpret_cast<ImTextureID>(~std::uintptr_t{0});

// The pixels belong to the atlas, so they are copied into the vector at four bytes each: 512 x 256
// gives 524288 bytes. Widening to size_t comes before the multiplication, which keeps a large
// atlas from overflowing int. Returns null when the atlas has no pixels.
std::shared_ptr<Texture> atlasTexture(ImFontAtlas& atlas) {
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  if (!pixels || width <= 0 || height <= 0) return nullptr;
  auto t = Texture::fromPixels(width, height,
                               std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(width) * height * 4),
                               "gui font atlas");
  t->filter = TextureFilter::Bilinear;
  return t;
}

// Each side is at least 1, so a 0 x 0 screen is laid out as 1 x 1 and sizes can be divided by.
Vec2 screenSize() {
  const Device& d = Device::current();
  return {static_cast<float>(std::max(1, d.screenWidth)), static_cast<float>(std::max(1, d.screenHeight))};
}

json rectJson(const Rect& r) { return json::array({r.x, r.y, r.width, r.height}); }

json labelsJson() {
  json out = json::array();
  if (!gImpl) return out;
  for (const gui::LabelRecord& l : gImpl->frame.lastLabels())
    out.push_back({{"text", l.text},
                   {"rect", rectJson(l.rect)},
                   {"style", l.style},
                   {"glyphsPresent", GuiFonts::hasGlyphs(l.text)}});
  return out;
}

// Lays the world out afresh, so the dump shows the widgets as they are now and not as last drawn.
// An object with both a text and a button yields two entries.
json widgetsJson(World& world) {
  json out = json::array();
  if (!gImpl) return out;
  gui::WidgetLayout layout;
  layout.build(world, screenSize());
  const auto& nodes = layout.nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const gui::WidgetNode& n = nodes[i];
    if (const auto* t = n.object->getComponent<UIText>(); t && t->enabled())
      out.push_back({{"object", n.object->name()},
                     {"type", "text"},
                     {"text", t->text},
                     {"rect", rectJson(n.toScreen.bounds(n.rect))}});
    if (const auto* b = dynamic_cast<const UIButton*>(n.control)) {
      // The button's caption: the first visible text at or below it.
      std::string caption;
      // The search starts at the button itself, so its own text wins, and it relies on parents
      // being listed before their children. The inner loop climbs parent indices until they turn
      // negative: with canvas 0, button 1 and text 2 under it, k = 2 visits 2, 1, 0 and meets i =
      // 1. Enabled but empty texts are passed over.
      for (std::size_t k = i; k < nodes.size() && caption.empty(); ++k) {
        bool below = false;
        for (int p = static_cast<int>(k); p >= 0; p = nodes[static_cast<std::size_t>(p)].parent)
          if (p == static_cast<int>(i)) below = true;
        if (!below) continue;
        if (const auto* t = nodes[k].object->getComponent<UIText>(); t && t->enabled()) caption = t->text;
      }
      out.push_back({{"object", n.object->name()},
                     {"type", "button"},
                     {"text", caption},
                     {"interactable", b->interactable},
                     {"rect", rectJson(n.toScreen.bounds(n.rect))}});
    }
  }
  return out;
}

}  // namespace

namespace gui {

Runtime* runtime() { return gImpl ? &gImpl->runtime : nullptr; }

ImDrawData* builtDrawData() { return gImpl && gImpl->hasFrame ? &gImpl->drawData : nullptr; }

// Reading clears the flag, so only the first call after a change returns true. It starts out true,
// which makes the first call report a change as well.
bool consumeFontAtlasChanged() { return gImpl && std::exchange(gImpl->atlasChanged, false); }

}  // namespace gui

void GuiSystem::setDataRoot(std::string root) { gui::setDataRoot(std::move(root)); }

GuiSystem::GuiSystem(World& world) : impl_(std::make_unique<Impl>(world)) {
  Impl& m = *impl_;
  if (gImpl) log::warning("a second GUI system replaces the first");
  gImpl = &m;

  m.fonts.atlas().TexID = kAtlasId;
  // The context is given an existing atlas and so does not own it; DestroyContext leaves it for
  // fonts to release.
  m.context = ImGui::CreateContext(&m.fonts.atlas());
  ImGui::SetCurrentContext(m.context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the GUI library's own windows is saved
  io.LogFilename = nullptr;
  const Vec2 screen = screenSize();
  io.DisplaySize = ImVec2(screen.x, screen.y);

  // Texts prepared before the system existed are noted ahead of the rebuild below, so that their
  // glyphs count in it.
  for (const std::string& text : GuiFonts::takePreparedTexts()) gui::noteGlyphs(m.fonts, text);
  // Headless, nothing is drawn: fonts are baked only when something measures with them.
  m.fonts.setDeferBaking(Device::current().headless);
  m.fonts.rebuild();
  // shared is the system's own data, not the context's, so these tolerances have to be set here;
  // they decide how finely circles and curves are split into segments.
  m.shared.SetCircleTessellationMaxError(0.30f);
  m.shared.CurveTessellationTol = 1.25f;

  GuiSkin* skin = GuiSkin::get("MainGui");
  if (!skin) {
    m.builtInSkin = GuiSkin::builtIn();
    skin = m.builtInSkin.get();
  }
  // These pointers lead into Impl, which stays at one heap address for the system's lifetime. The
  // drawing flag is set later, by beginGui.
  m.runtime = {&m.fonts, &m.frame, &m.pointers, &m.hitLayout, skin};

  if (InputSystem* input = world.system<InputSystem>())
    input->setClickHandler([this](World& w, const std::string& name) { return click(w, name); });
  else
    log::warning("the GUI system found no input system: scripted clicks will not reach buttons");
  // The callbacks go through the file-level pointer instead of capturing this, so once the system
  // is gone they return empty arrays.
  dump::setSection("labels", [](World&) { return labelsJson(); });
  dump::setSection("widgets", [](World& w) { return widgetsJson(w); });
  VirtualJoystick::setPainter(&gui::paintVirtualJoystick);
}

GuiSystem::~GuiSystem() {
  // The world (and its other systems) may be half gone here: only the GUI's own state is touched.
  if (gImpl == impl_.get()) {
    // If a newer system has taken over, its pointer and its stick painter must be left in place,
    // hence the check above.
    gImpl = nullptr;
    VirtualJoystick::setPainter(nullptr);
  }
  if (impl_->context) {
    if (ImGui::GetCurrentContext() == impl_->context) ImGui::SetCurrentContext(nullptr);
    // Must run in this body: the atlas that the context uses lives in fonts, and members are
    // destroyed only after the body ends.
    ImGui::DestroyContext(impl_->context);
  }
}

void GuiSystem::beginFrame(World& world) {
  Impl& m = *impl_;
  // The order is fixed, because widgetInput needs both this frame's fingers and the current widget
  // positions.
  m.pointers.update();
  m.hitLayout.build(world, screenSize());
  // Handlers run in here may change the world, so hitLayout can be out of date by drawing time;
  // endGui builds drawLayout anew.
  m.widgetInput.update(m.hitLayout, m.pointers);
}

void GuiSystem::beginGui(World& world) {
  Impl& m = *impl_;
  ImGui::SetCurrentContext(m.context);
  const Vec2 screen = screenSize();
  // Headless, the frame is recorded, hit-tested and noted as when drawn, but no shape is built.
  m.runtime.drawing = !Device::current().headless;
  m.fonts.setDeferBaking(!m.runtime.drawing);

  // Retained texts are known before anything is drawn: their glyphs are baked before this frame draws them.
  for (const UIText* t : world.findObjectsOfType<UIText>())
    if (!t->text.empty()) gui::noteGlyphs(m.fonts, t->text);
  // Has to come before the atlas fields are read below, since a rebuild can change the fonts and
  // texture coordinates. The flags are raised only when the rebuild reports success.
  if (m.fonts.needsRebuild() && m.fonts.rebuild()) m.atlasChanged = m.atlasTextureStale = true;
  if (!m.runtime.drawing) {
    m.frame.skin = nullptr;
    m.frame.begin(screen, kAtlasId);
    return;
  }

  ImFontAtlas& atlas = m.fonts.atlas();
  // Copied again each frame, because values kept from before a rebuild would point at the wrong
  // place in the new atlas. With no font loaded, a size of 13 stands in.
  m.shared.Font = atlas.Fonts.Size > 0 ? atlas.Fonts[0] : nullptr;
  m.shared.FontSize = m.shared.Font ? m.shared.Font->FontSize : 13.0f;
  m.shared.TexUvWhitePixel = atlas.TexUvWhitePixel;
  m.shared.TexUvLines = atlas.TexUvLines;
  m.shared.ClipRectFullscreen = ImVec4(0.0f, 0.0f, screen.x, screen.y);
  // AllowVtxOffset lets a list outgrow 16-bit indices by starting later commands at a vertex
  // offset. Whoever draws the data must add that offset, as overlayFromDrawData does.
  m.shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                          ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
  ImGui::GetIO().DisplaySize = ImVec2(screen.x, screen.y);

  m.frame.skin = nullptr;
  m.frame.begin(screen, kAtlasId);
}

void GuiSystem::endGui(World& world) {
  Impl& m = *impl_;
  m.frame.end();
  const Vec2 screen = screenSize();

  m.drawLayout.build(world, screen);
  gui::WidgetPainter::State state;
  // Looked up in drawLayout, not hitLayout, because the painter below works from drawLayout.
  state.pressed = m.widgetInput.pressed(m.drawLayout, m.pointers);
  state.hovering = m.pointers.hover(state.hover);
  if (!m.runtime.drawing) {
    // What painting loads and measures (pictures, fitted text sizes, fonts to bake), without the shapes.
    gui::WidgetPainter::prepare(m.drawLayout, m.fonts, state);
    m.hasFrame = false;
    return;
  }
  // A reset list has no texture or clip rectangle, so both are pushed before anything is painted
  // into it.
  m.retained._ResetForNewFrame();
  m.retained.PushTextureID(kAtlasId);
  m.retained.PushClipRect({0.0f, 0.0f}, {screen.x, screen.y});
  gui::WidgetPainter::paint(m.drawLayout, m.retained, kAtlasId, m.fonts, state);
  m.retained._PopUnusedDrawCmd();

  m.lists.resize(0);
  // Lists are drawn in array order, so adding this one first puts the canvases under the
  // immediate-mode GUI. An empty list is left out.
  if (m.retained.VtxBuffer.Size > 0) m.lists.push_back(&m.retained);
  m.frame.collect(m.lists);

  ImDrawData& d = m.drawData;
  d.Clear();
  d.Valid = true;
  d.CmdLists = m.lists.Data;
  d.CmdListsCount = m.lists.Size;
  for (const ImDrawList* l : m.lists) {
    d.TotalVtxCount += l->VtxBuffer.Size;
    d.TotalIdxCount += l->IdxBuffer.Size;
  }
  d.DisplayPos = ImVec2(0.0f, 0.0f);
  d.DisplaySize = ImVec2(screen.x, screen.y);
  d.FramebufferScale = ImVec2(1.0f, 1.0f);
  // Set ahead of the renderer check, so builtDrawData also works when no GPU renderer exists.
  m.hasFrame = true;

  // Only a renderer that draws takes the frame; headless runs skip the copy.
  RenderSystem* renderer = world.system<RenderSystem>();
  if (!renderer || !renderer->hasGpu()) return;
  // While no GPU renderer is present the flag stays raised, so one that appears later still gets a
  // texture of the current atlas.
  if (m.atlasTextureStale) {
    m.atlasTexture = atlasTexture(m.fonts.atlas());
    m.atlasTextureStale = false;
  }
  // One batch is refilled in place every frame, so a holder of last frame's pointer sees its
  // contents change.
  if (!m.overlay) m.overlay = std::make_shared<render::OverlayBatch>();
  gui::overlayFromDrawData(d, kAtlasId, m.atlasTexture, *m.overlay);
  renderer->setOverlay(m.overlay);
}

void GuiSystem::sceneUnloading(World&) {
  Impl& m = *impl_;
  // A touch still down after this is taken up again by PointerTracker with pressSeen false, so it
  // does not pass for a new press.
  m.pointers.reset();
  m.widgetInput.reset();
  // Layout nodes point at game objects, so both layouts are emptied before the scene's objects go
  // away.
  m.hitLayout.clear();
  m.drawLayout.clear();
}

void GuiSystem::beginBehaviourGui() { impl_->frame.resetState(); }

bool GuiSystem::click(World& world, const std::string& objectName) {
  GameObject* object = world.find(objectName);
  if (!object) return false;
  // A button takes precedence when the object carries both controls.
  Component* control = object->getComponent<UIButton>();
  if (!control) control = object->getComponent<UIToggle>();
  if (!control) return false;
  // Built on the spot, so visibility is judged by the world as it is now; hitLayout may date from
  // earlier in the frame or be empty after a scene change.
  gui::WidgetLayout layout;
  layout.build(world, screenSize());
  if (layout.find(*object) < 0) {
    log::error("click '" + objectName + "': the button is not on a visible canvas; not clicked");
    return true;
  }
  if (!gui::WidgetInput::interactable(*control)) {
    log::error("click '" + objectName + "': the button is not interactable; not clicked");
    return true;
  }
  gui::WidgetInput::activate(*control);
  return true;
}

}  // namespace qm
