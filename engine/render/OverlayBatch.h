#pragma once
// A 2D overlay drawn over the frame's 3D picture (the GUI): indexed triangles in the overlay's own pixels (origin
// top-left, y down), each command with a texture and a clip rectangle, blended over what is below in command order.
// The GUI converts its draw lists into one each frame and hands it to the renderer (RenderSystem::setOverlay); the
// renderer knows nothing of how it was made. An overlay laid out for another size than the target is stretched
// over the target.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace qm {

class Texture;

namespace render {

struct OverlayVertex {
  Vec2 position;            ///< px
  Vec2 uv;                  ///< texture coordinates, v down (the picture's top row at v = 0)
  std::uint32_t color = 0;  ///< RGBA8 with red in the low byte (Color::toRgba8), straight alpha
};

struct OverlayCommand {
  Rect clip;                         ///< px; nothing outside is drawn; an empty clip draws nothing
  std::shared_ptr<Texture> texture;  ///< sampled and multiplied by the vertex colour; nullptr: white
  std::uint32_t firstIndex = 0;      ///< into OverlayBatch::indices
  std::uint32_t indexCount = 0;      ///< three per triangle
  std::uint32_t baseVertex = 0;      ///< added to each index
};

struct OverlayBatch {
  Vec2 size;  ///< px: the screen the overlay was laid out on
  std::vector<OverlayVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<OverlayCommand> commands;

  bool empty() const { return commands.empty(); }
  void clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace render
}  // namespace qm
