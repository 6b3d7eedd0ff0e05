#pragma once
// Runtime-internal, for the renderer: the GUI's output of the frame as Dear ImGui draw data, in screen pixels
// (DisplayPos (0, 0), DisplaySize the screen). The retained canvases come first, then the immediate-mode lists by
// depth. Commands that draw with the font atlas carry the atlas's texture id (ImGui::GetIO().Fonts->TexID) as it
// is when frameDrawData() is called; other commands carry a texture's GL name. Each frame:
//   if (gui::consumeFontAtlasChanged()) { upload ImGui::GetIO().Fonts (GetTexDataAsRGBA32), then SetTexID(id); }
//   if (ImDrawData* d = gui::frameDrawData()) draw d;   // e.g. ImGui_ImplOpenGL3_RenderDrawData(d)
// Lists use 16-bit indices with ImDrawCmd::VtxOffset for very large frames (ImGuiBackendFlags_RendererHasVtxOffset).

#include <imgui.h>

namespace qm::gui {

/// The frame's draw data; nullptr when headless, when no GUI system runs, or when nothing was drawn.
ImDrawData* frameDrawData();
/// True once after the font atlas was rebuilt (new sizes or glyphs), and for the first atlas.
bool consumeFontAtlasChanged();
/// The frame's draw data whether or not a window shows it (tests and tools); nullptr before the first frame.
ImDrawData* builtDrawData();

}  // namespace qm::gui
