#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context. Pumps the OS events into the input state
// (keys, mouse as touch 0, fingers, gamepads), follows resizes into the device's screen size, toggles fullscreen
// with F11, and reports when the player closes it.

#include <functional>
#include <memory>
#include <string>

namespace qm {

struct WindowSettings {
  std::string title = "Quenmarsh";
  int width = 1280;  ///< px
  int height = 720;  ///< px
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  /// Opens the window, no larger than the display's usable area (a larger size is logged and cut to it); nullptr
  /// with a reason when there is no display or no OpenGL 3.3.
  static std::unique_ptr<Window> create(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Drawable size in pixels.
  int width() const;
  int height() const;
  /// Feeds every pending OS event to the input state and the listeners. False once the player closed the window.
  bool pumpEvents();
  void swapBuffers();
  void setFullscreen(bool on);
  bool fullscreen() const;
  /// The usable size of the display the window is on (px in window units, without panels and docks); false when
  /// the system cannot tell.
  bool displaySize(int& width, int& height) const;
  /// Makes the GL context current on this thread (after creation it already is).
  void makeCurrent();

  /// Runtime-internal: the SDL window and GL context, and a hook that sees every raw SDL event first
  /// (for the GUI backend). The event is passed as `const void*` pointing at an SDL_Event.
  void* nativeWindow() const;
  void* nativeContext() const;
  void setRawEventListener(std::function<void(const void* sdlEvent)> listener);

  /// The open window, if any (one per process).
  static Window* current();

 private:
  Window();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
