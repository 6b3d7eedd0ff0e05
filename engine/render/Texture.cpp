#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/math/Scalar.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#include <stb_image.h>

namespace qm {
namespace {

struct Cache {
  std::mutex mutex;
  std::string root;
  bool gpu = false;
  std::map<std::string, std::shared_ptr<Texture>> byAddress;
  std::map<std::uint32_t, std::shared_ptr<Texture>> solids;
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

void Texture::setAssetsRoot(std::string root) { cache().root = std::move(root); }
void Texture::setGpuAvailable(bool available) { cache().gpu = available; }

void Texture::releaseAll() {
  Cache& c = cache();
  for (auto& [k, t] : c.byAddress)
    if (t->gl_ && c.gpu) glDeleteTextures(1, &t->gl_), t->gl_ = 0, t->uploaded_ = false;
  for (auto& [k, t] : c.solids)
    if (t->gl_ && c.gpu) glDeleteTextures(1, &t->gl_), t->gl_ = 0, t->uploaded_ = false;
  c.byAddress.clear();
  c.solids.clear();
}

std::shared_ptr<Texture> Texture::load(const std::string& address) {
  Cache& c = cache();
  {
    std::lock_guard lock(c.mutex);
    auto it = c.byAddress.find(address);
    if (it != c.byAddress.end()) return it->second;
  }
  if (address.empty() || address.find("..") != std::string::npos || address.front() == '/') {
    log::error("texture '" + address + "' is not a texture address");
    return nullptr;
  }
  namespace fs = std::filesystem;
  std::string path;
  for (const char* ext : {".png", ".jpg", ".tga"}) {
    const fs::path p = fs::path(c.root) / "textures" / (address + ext);
    if (fs::exists(p)) {
      path = p.string();
      break;
    }
  }
  if (path.empty()) {
    log::error("texture '" + address + "' not found under textures/");
    return nullptr;
  }
  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    log::error("texture '" + path + "' cannot be read: " + stbi_failure_reason());
    return nullptr;
  }
  auto t = fromPixels(w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4), address);
  stbi_image_free(data);
  std::lock_guard lock(c.mutex);
  c.byAddress[address] = t;
  return t;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->width_ = width;
  t->height_ = height;
  rgba.resize(static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) * 4);
  t->pixels_ = std::move(rgba);
  return t;
}

std::shared_ptr<Texture> Texture::solid(const Color& color) {
  const std::uint32_t key = color.toRgba8();
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  auto it = c.solids.find(key);
  if (it != c.solids.end()) return it->second;
  std::vector<std::uint8_t> px = {static_cast<std::uint8_t>(key & 0xFF), static_cast<std::uint8_t>((key >> 8) & 0xFF),
                                  static_cast<std::uint8_t>((key >> 16) & 0xFF),
                                  static_cast<std::uint8_t>((key >> 24) & 0xFF)};
  auto t = fromPixels(1, 1, std::move(px), "solid");
  t->filter = TextureFilter::Nearest;
  c.solids[key] = t;
  return t;
}

Color Texture::pixel(int x, int y) const {
  if (width_ <= 0 || height_ <= 0) return Color::clear();
  x = math::clamp(x, 0, width_ - 1);
  y = math::clamp(y, 0, height_ - 1);
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return Color::fromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

std::uint32_t Texture::glName() {
  if (uploaded_ || !cache().gpu || width_ <= 0 || height_ <= 0) return gl_;
  uploaded_ = true;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  const GLint wrapMode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
  if (filter == TextureFilter::Trilinear) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    const GLint f = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  }
  gl_ = id;
  return gl_;
}

Texture::~Texture() {
  if (gl_ && cache().gpu) glDeleteTextures(1, &gl_);
}

}  // namespace qm
