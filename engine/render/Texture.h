#pragma once
// An image for materials and the GUI, loaded from a PNG (or JPEG/TGA) in the data folder, or made in code.
// Pixels are kept on the CPU; the GPU copy is made on first use while a GL context exists (never when headless).
// Without a GPU a loaded file's pixels are decoded only when they are read (pixels(), pixel()): a headless run
// checks each picture's file and header when it is loaded, as a drawing one does, but decodes none it never reads.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace qm {

enum class TextureFilter { Nearest, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

/// Always held by a shared_ptr (every way of making one returns it), so shared_from_this() is valid.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  /// The largest picture a texture file may hold, px a side (4096² takes 64 MB in memory, the game's largest
  /// texture is 2048²).
  static constexpr int kMaxSide = 4096;

  /// Loads (and caches) "textures/<address>.png" (or .jpg/.tga) under the data folder; nullptr when missing,
  /// unreadable or larger than kMaxSide a side (told from the header, before decoding), reported once as a data
  /// error (DataErrors.h). Pixels that cannot be decoded are reported then too, or, without a GPU, when they are
  /// first read (the texture is then empty: 0 x 0).
  static std::shared_ptr<Texture> load(const std::string& address);
  /// A texture from RGBA8 pixels, rows top to bottom.
  static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name = "");
  /// A 1x1 texture of one colour (cached per colour).
  static std::shared_ptr<Texture> solid(const Color& c);
  /// The data folder textures (and the renderer's meshes and materials) are loaded from (set by the app). A new
  /// root forgets the addresses that failed under the old one.
  static void setAssetsRoot(std::string root);
  static std::string assetsRoot();
  /// Anisotropic filtering wanted for mip-mapped textures (1 = off, default 16 = as much as allowed); the level used
  /// is this capped by the renderer's limit for the quality level. Applied at upload and to uploaded textures.
  static void setAnisotropy(float level);
  /// Runtime-internal: the renderer's cap (quality level, and 1 on software GL).
  static void setAnisotropyLimit(float limit);
  /// The level in use: min(wanted, limit).
  static float anisotropy();
  /// Whether GPU copies may be made (set by the renderer while its context is current).
  static void setGpuAvailable(bool available);
  /// Forgets cached textures and their GPU copies (renderer shutdown).
  static void releaseAll();

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const {
    decode();
    return pixels_;
  }
  /// Colour at texel (x, y), clamped to the edges.
  Color pixel(int x, int y) const;

  TextureFilter filter = TextureFilter::Trilinear;
  TextureWrap wrap = TextureWrap::Repeat;

  /// The GL texture name (uploading on first call in the current GL context), or 0 when no GPU is available.
  std::uint32_t glName();
  ~Texture();

 private:
  Texture() = default;
  // Decodes a file whose pixels were left for later (no GPU when it was loaded).
  void decode() const;
  void applyAnisotropy();
  void releaseGpu();
  std::string name_;
  mutable int width_ = 0;  ///< px; 0 once pixels left for later turn out not to decode
  mutable int height_ = 0;
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::string undecoded_;  ///< the file whose pixels are still to be decoded ("" when none)
  mutable std::once_flag decoded_;
  std::uint32_t gl_ = 0;
  bool uploaded_ = false;
  std::uint32_t generation_ = 0;
};

}  // namespace qm
