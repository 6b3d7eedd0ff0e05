#pragma once
// Runtime-internal: the GUI's frame (Dear ImGui draw data) as the renderer's 2D overlay batch. Lists are appended in
// their order, each with its own base vertex; commands keep their clip rectangles (made relative to the display's
// top-left corner) and their textures: the atlas id stands for the font atlas, any other id is the Texture it
// points at (gui::textureId), which must still be alive.

#include <memory>

#include <imgui.h>

namespace qm {
class Texture;
namespace render {
struct OverlayBatch;
}
}  // namespace qm

namespace qm::gui {

/// Replaces `out` with the draw data's triangles; callback commands and empty commands are left out.
void overlayFromDrawData(const ImDrawData& data, ImTextureID atlasId, const std::shared_ptr<Texture>& atlas,
                         render::OverlayBatch& out);

}  // namespace qm::gui
