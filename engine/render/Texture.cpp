/*
 * Turns picture files, raw pixels and single colours into textures, sharing files and solid
 * colours through one process-wide cache. load() looks an address up, checks the file's header,
 * then decodes at once or, without a GPU, leaves the path for decode() to use on the first read.
 * glName() makes the GL copy on demand and makes it again once the context generation has moved
 * on. The cache's gpu flag and generation decide whether a GL name may be used or deleted, so
 * releaseAll() has to run before setGpuAvailable(false), while the context is current.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/math/Scalar.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#include <stb_image.h>

namespace qm {
namespace {

// State shared by all textures. A Texture's own generation_ is compared with the one here to tell
// whether its GL name belongs to the present context.
struct Cache {
  std::mutex mutex;
  std::string root;
  bool gpu = false;
  std::uint32_t generation = 0;  // one per GL context the renderer started; names of older contexts are void
  float wantedAnisotropy = 16.0f;
  float anisotropyLimit = 1.0f;
  float anisotropy = 1.0f;  // in use: min(wanted, limit)
  std::map<std::string, std::shared_ptr<Texture>> byAddress;
  std::set<std::string> failed;  // addresses already reported
  std::map<std::uint32_t, std::shared_ptr<Texture>> solids;
};

Cache& textureCache() {
  static Cache c;
  return c;
}

}  // namespace

// Textures already cached under the old root stay cached; only failed addresses are looked up
// again.
void Texture::setAssetsRoot(std::string root) {
  std::lock_guard lock(textureCache().mutex);
  Cache& c = textureCache();
  // A texture not found under one root may well be under another: forget the failures (each is reported again).
  if (root != c.root) c.failed.clear();
  c.root = std::move(root);
}

std::string Texture::assetsRoot() {
  std::lock_guard lock(textureCache().mutex);
  return textureCache().root;
}

// Stores the wish, then passes the unchanged limit back in so that the level is worked out in one
// place. With 16 wanted and a limit of 4 the level is 4; raising the limit to 8 later gives 8
// without a new call here.
void Texture::setAnisotropy(float level) {
  textureCache().wantedAnisotropy = std::max(1.0f, level);
  setAnisotropyLimit(textureCache().anisotropyLimit);
}

float Texture::anisotropy() { return textureCache().anisotropy; }

void Texture::setAnisotropyLimit(float limit) {
  Cache& c = textureCache();
  c.anisotropyLimit = std::max(1.0f, limit);
  const float level = std::min(c.wantedAnisotropy, c.anisotropyLimit);
  if (level == c.anisotropy) return;
  c.anisotropy = level;
  if (!c.gpu) return;
  // Solid colours are left out: they are made with the Nearest filter and have no mipmaps.
  for (auto& [k, t] : c.byAddress)
    if (t->gl_ && t->generation_ == c.generation && t->filter == TextureFilter::Trilinear) t->applyAnisotropy();
}

void Texture::setGpuAvailable(bool available) {
  Cache& c = textureCache();
  // Only a change from off to on counts as a new context, so repeated calls with true keep the
  // uploaded names valid. The first one makes the generation 1, which no fresh texture (0)
  // matches.
  if (available && !c.gpu) ++c.generation;
  c.gpu = available;
}

// Textures still held elsewhere survive this without a GL name, and glName() uploads them again if
// a GPU is available.
void Texture::releaseAll() {
  Cache& c = textureCache();
  for (auto& [k, t] : c.byAddress) t->releaseGpu();
  for (auto& [k, t] : c.solids) t->releaseGpu();
  c.byAddress.clear();
  c.failed.clear();
  c.solids.clear();
}

std::shared_ptr<Texture> Texture::load(const std::string& address) {
  Cache& c = textureCache();
  {
    // The lock ends with this block because failed() below takes the same mutex, which is not
    // recursive.
    std::lock_guard lock(c.mutex);
    auto it = c.byAddress.find(address);
    if (it != c.byAddress.end()) return it->second;
    if (c.failed.count(address)) return nullptr;
  }
  // A texture that fails is reported once and stays missing, however many materials and widgets ask for it.
  auto failed = [&](const std::string& why) {
    reportDataError(why);
    std::lock_guard lock(c.mutex);
    c.failed.insert(address);
    return nullptr;
  };
  // The empty test comes first because front() needs a character. Any ".." is refused, even inside
  // a name such as "a..b".
  if (address.empty() || address.find("..") != std::string::npos || address.front() == '/')
    return failed("texture '" + address + "' is not a texture address");
  namespace fs = std::filesystem;
  std::string path;
  // The first extension found wins, so a .png hides a .jpg of the same name.
  for (const char* ext : {".png", ".jpg", ".tga"}) {
    const fs::path p = fs::path(c.root) / "textures" / (address + ext);
    if (fs::exists(p)) {
      path = p.string();
      break;
    }
  }
  if (path.empty()) return failed("texture '" + address + "' not found under textures/");
  // The size is checked from the header before any pixel is decoded: a small file may declare a huge picture.
  int w = 0, h = 0, n = 0;
  if (!stbi_info(path.c_str(), &w, &h, &n))
    return failed("texture '" + path + "' cannot be read: " + stbi_failure_reason());
  if (w > kMaxSide || h > kMaxSide)
    return failed("texture '" + path + "' is " + std::to_string(w) + "x" + std::to_string(h) +
                  " pixels; textures may be at most " + std::to_string(kMaxSide) + " pixels a side");
  bool gpu = false;
  {
    std::lock_guard lock(c.mutex);
    gpu = c.gpu;
  }
  if (!gpu) {
    // Nothing will be drawn from it: the pixels are decoded if and when they are read.
    std::shared_ptr<Texture> t(new Texture());
    t->name_ = address;
    t->width_ = w;
    t->height_ = h;
    t->undecoded_ = path;
    std::lock_guard lock(c.mutex);
    c.byAddress[address] = t;
    return t;
  }
  // The final 4 forces RGBA output whatever the file holds; n still receives the file's own
  // channel count.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) return failed("texture '" + path + "' cannot be read: " + stbi_failure_reason());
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
  // Makes the buffer fit the size exactly, which pixel() and the upload rely on. A 2x2 texture
  // needs 16 bytes: given 12, its last texel becomes transparent black; surplus bytes are cut off.
  // A negative side counts as 0.
  rgba.resize(static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) * 4);
  t->pixels_ = std::move(rgba);
  return t;
}

std::shared_ptr<Texture> Texture::solid(const Color& color) {
  const std::uint32_t key = color.toRgba8();
  Cache& c = textureCache();
  std::lock_guard lock(c.mutex);
  auto it = c.solids.find(key);
  if (it != c.solids.end()) return it->second;
  // The key holds red in its lowest byte: 0xFF0000FF unpacks to FF 00 00 FF, opaque red.
  std::vector<std::uint8_t> px = {static_cast<std::uint8_t>(key & 0xFF), static_cast<std::uint8_t>((key >> 8) & 0xFF),
                                  static_cast<std::uint8_t>((key >> 16) & 0xFF),
                                  static_cast<std::uint8_t>((key >> 24) & 0xFF)};
  auto t = fromPixels(1, 1, std::move(px), "solid");
  t->filter = TextureFilter::Nearest;
  c.solids[key] = t;
  return t;
}

// Runs its body once per texture, even when several threads read pixels together. Textures made by
// fromPixels() have no path and return at once. Until this has run, width() and height() give the
// size from the header.
void Texture::decode() const {
  std::call_once(decoded_, [this] {
    if (undecoded_.empty()) return;
    const std::string path = std::move(undecoded_);
    undecoded_.clear();
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data || w != width_ || h != height_) {
      reportDataError("texture '" + path + "' cannot be read: " + (data ? "its size changed" : stbi_failure_reason()));
      if (data) stbi_image_free(data);
      // An empty size is the failure mark: pixel() then returns the clear colour and glName()
      // returns 0.
      width_ = height_ = 0;
      return;
    }
    pixels_.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
  });
}

Color Texture::pixel(int x, int y) const {
  decode();
  if (width_ <= 0 || height_ <= 0) return Color::clear();
  // Outside coordinates take the nearest edge texel: in a 4x4 texture (9, -1) becomes (3, 0), at
  // byte 12.
  x = math::clamp(x, 0, width_ - 1);
  y = math::clamp(y, 0, height_ - 1);
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return Color::fromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

// Needs the GL context current. An upload leaves this texture bound to GL_TEXTURE_2D on the active
// unit. The wrap and filter fields are read only during the upload, so set them before the first
// call.
std::uint32_t Texture::glName() {
  if (!textureCache().gpu) return 0;
  if (uploaded_ && generation_ == textureCache().generation) return gl_;
  decode();
  if (width_ <= 0 || height_ <= 0) return 0;
  uploaded_ = true;
  generation_ = textureCache().generation;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed, without padding to GL's default of 4 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  const GLint wrapMode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
  if (filter == TextureFilter::Trilinear) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Set early because applyAnisotropy() binds gl_, not id.
    gl_ = id;
    applyAnisotropy();
  } else {
    const GLint f = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  }
  gl_ = id;
  return gl_;
}

void Texture::applyAnisotropy() {
  if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") &&
      !epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
    return;
  GLfloat most = 1.0f;
  glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
  glBindTexture(GL_TEXTURE_2D, gl_);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, textureCache().anisotropy));
}

// A name from an older context is only forgotten: the present context may have given the same
// number to another texture.
void Texture::releaseGpu() {
  if (gl_ && textureCache().gpu && generation_ == textureCache().generation) glDeleteTextures(1, &gl_);
  gl_ = 0;
  uploaded_ = false;
}

// While a GPU is available, the last reference must be dropped with the GL context current.
Texture::~Texture() {
  if (gl_ && textureCache().gpu && generation_ == textureCache().generation) glDeleteTextures(1, &gl_);
}

}  // namespace qm
