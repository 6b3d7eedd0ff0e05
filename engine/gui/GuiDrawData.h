#pragma once
// Runtime-internal, for tests and tools: the GUI's output of the frame as Dear ImGui draw data, in screen pixels
// (DisplayPos (0, 0), DisplaySize the screen). The retained canvases come first, then the immediate-mode lists by
// depth. Commands that draw with the font atlas carry the atlas's id (ImGui::GetIO().Fonts->TexID), others the
// Texture they draw. A renderer with a GPU gets the same frame as its overlay batch (OverlayFromDrawData.h).

#include <imgui.h>

namespace qm::gui {

/// True once after the font atlas was rebuilt (new sizes or glyphs), and for the first atlas.
bool consumeFontAtlasChanged();
/// The frame's draw data whether or not a window shows it; nullptr before the first frame.
ImDrawData* builtDrawData();

}  // namespace qm::gui
