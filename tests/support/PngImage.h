#pragma once
// A screenshot read back for checking what it shows: 8-bit RGB, rows top to bottom.

#include <cstddef>
#include <string>
#include <vector>

#include <stb_image.h>

namespace qm::test {

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

/// The picture at `path`; an empty image (width 0) when it cannot be read.
inline Image loadPng(const std::string& path) {
  Image img;
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &n, 3);
  if (!data) return img;
  img.rgb.assign(data, data + static_cast<std::size_t>(img.width) * img.height * 3);
  stbi_image_free(data);
  return img;
}

}  // namespace qm::test
