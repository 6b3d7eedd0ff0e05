#pragma once
// A hidden window with an OpenGL 3.3 core context for render tests, and pixel helpers. Tests skip when there is no
// display (SDL_Init(SDL_INIT_VIDEO) fails, or only SDL's screenless driver runs and it has no GL); run them under
// `xvfb-run -a -s "-screen 0 1280x720x24"`.

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace qm::test {

class GlContext {
 public:
  GlContext() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      skipReason = std::string("no display: ") + SDL_GetError();
      return;
    }
    videoUp_ = true;
    // SDL falls back to a driver without any screen when there is no display; GL may or may not work there.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool noScreen = driver == "offscreen" || driver == "dummy";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("render test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
      (noScreen ? skipReason : error) = std::string("no window: ") + SDL_GetError();
      return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      (noScreen ? skipReason : error) = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
      return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    ok = true;
  }
  ~GlContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  bool ok = false;
  std::string skipReason;  ///< set when there is no display at all
  std::string error;       ///< set when there is a display but no usable context

 private:
  bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

/// An RGBA8 picture, rows top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  Color at(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color::fromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
  }
  Color centre() const { return at(width / 2, height / 2); }
};

inline bool closeTo(const Color& a, const Color& b, float tolerance = 0.06f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline float brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

}  // namespace qm::test
