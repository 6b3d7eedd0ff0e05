/*
 * Flattens ImGui's draw lists into one vertex array, one index array and a list of commands.
 * Indices are copied unchanged and stay relative to their own list, so whoever draws a command
 * must add its baseVertex to them.
 */
#include "engine/gui/OverlayFromDrawData.h"

#include <cstdint>

#include "engine/render/OverlayBatch.h"
#include "engine/render/Texture.h"

namespace qm::gui {

void overlayFromDrawData(const ImDrawData& data, ImTextureID atlasId, const std::shared_ptr<Texture>& atlas,
                         render::OverlayBatch& out) {
  out.clear();
  out.size = {data.DisplaySize.x, data.DisplaySize.y};
  const ImVec2 origin = data.DisplayPos;
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    // Both bases are taken before this list is appended: with 100 vertices already in out, a
    // command with VtxOffset 20 gets baseVertex 120.
    const auto vertexBase = static_cast<std::uint32_t>(out.vertices.size());
    const auto indexBase = static_cast<std::uint32_t>(out.indices.size());
    for (const ImDrawVert& v : list.VtxBuffer)
      out.vertices.push_back({{v.pos.x - origin.x, v.pos.y - origin.y}, {v.uv.x, v.uv.y}, v.col});
    out.indices.insert(out.indices.end(), list.IdxBuffer.begin(), list.IdxBuffer.end());
    for (const ImDrawCmd& c : list.CmdBuffer) {
      // The GUI draws no callbacks; a command without elements draws nothing.
      if (c.UserCallback || c.ElemCount == 0) continue;
      render::OverlayCommand cmd;
      // ImGui gives clip corners, the overlay takes position and size: (10, 20, 110, 70) becomes
      // 100 x 50 at (10, 20).
      cmd.clip = {c.ClipRect.x - origin.x, c.ClipRect.y - origin.y, c.ClipRect.z - c.ClipRect.x,
                  c.ClipRect.w - c.ClipRect.y};
      // A null id matches neither branch and leaves the command without a texture.
      if (c.TextureId == atlasId)
        cmd.texture = atlas;
      else if (c.TextureId)
        cmd.texture = static_cast<Texture*>(c.TextureId)->shared_from_this();
      cmd.firstIndex = indexBase + c.IdxOffset;
      cmd.indexCount = c.ElemCount;
      cmd.baseVertex = vertexBase + c.VtxOffset;
      out.commands.push_back(std::move(cmd));
    }
  }
}

}  // namespace qm::gui
