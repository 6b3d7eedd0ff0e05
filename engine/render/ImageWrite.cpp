// PNG output for screenshots: the one place that compiles stb_image_write.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace qm {

// Expects tightly packed RGBA8 rows, top row first; bytes beyond width * height * 4 are ignored.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  // The product is formed in size_t, since a large picture's byte count could overflow int.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "no picture to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace qm
