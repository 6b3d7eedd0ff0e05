#pragma once
// Runtime-internal: executes FrameData with OpenGL 3.3 core (through libepoxy) on the current context: shadow map,
// camera passes (clear, sky, opaque, transparent, sprites), then the 2D overlay (the GUI). Also renders offscreen and
// reads pixels back (screenshots, render tests).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::render {

struct FrameData;

class GlBackend {
 public:
  /// Needs a current GL 3.3 core context; nullptr with a reason otherwise (a program that does not link).
  static std::unique_ptr<GlBackend> create(std::string& error);
  ~GlBackend();
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  /// Whether the GL implementation rasterises on the CPU (llvmpipe, softpipe, swrast).
  bool softwareRasterizer() const;
  /// Draws into the window's framebuffer (frame.width x frame.height).
  void draw(FrameData& frame);
  /// Draws into an offscreen image of frame.width x frame.height and reads it back (RGBA8, rows top to bottom).
  bool drawToImage(FrameData& frame, std::vector<std::uint8_t>& rgba, std::string& error);

 private:
  GlBackend();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm::render
