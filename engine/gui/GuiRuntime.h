#pragma once
// Runtime-internal: what the Gui functions and widgets reach of the running GUI system (one per process at a time).

#include <cstdint>
#include <memory>
#include <string>

#include <imgui.h>

namespace qm {
class Texture;
class GuiSkin;
}  // namespace qm

namespace qm::gui {

class FontAtlas;
class GuiFrame;
class PointerTracker;
class WidgetLayout;

struct Runtime {
  FontAtlas* fonts = nullptr;
  GuiFrame* frame = nullptr;
  PointerTracker* pointers = nullptr;
  const WidgetLayout* widgets = nullptr;  ///< the layout hit tests of this frame ran on
  GuiSkin* defaultSkin = nullptr;         ///< "MainGui", or the built-in skin when it cannot be read
  /// False when nothing will be shown (headless): the Gui calls then record, hit-test, load and note what they would
  /// draw with, as when drawing, but build no shapes.
  bool drawing = true;
};

/// The running GUI system's parts; nullptr when no GUI system exists.
Runtime* runtime();

/// A texture by address, loaded once (a missing one is logged once and stays nullptr).
std::shared_ptr<Texture> textureAt(const std::string& address);
/// The id a draw command carries for a texture: the texture itself. The caller keeps it alive until the frame is
/// drawn (GuiFrame::keep, or the address cache of textureAt).
ImTextureID textureId(Texture& texture);

}  // namespace qm::gui
