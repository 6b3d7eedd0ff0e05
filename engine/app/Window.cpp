/*
 * Opens the SDL window with its GL context and turns SDL events into calls on the shared
 * InputState and Device. create() sets things up in a fixed order, from SDL's video system through
 * GL attributes, window and context to the gamepads, and publishes the window in gWindow once the
 * required steps have worked. After that, each pumpEvents() call drains the event queue: the raw
 * listener sees an event first, then it is translated. The SDL handles live in Impl, and the
 * destructor releases whatever part of them exists.
 */
#include "engine/app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/InputState.h"

namespace qm {
namespace {

// Not an owner. A failed create() never sets it, and the destructor clears it only if it still
// points at the window being destroyed.
Window* gWindow = nullptr;

// Works from physical key positions, not from the letters of the keyboard layout. The ranges need
// both enums to run in the same order without gaps: SDL_SCANCODE_C is 2 past SDL_SCANCODE_A, so it
// becomes Key::A + 2. A key with no case gives Key::None.
Key keyFromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    // SDL numbers 0 after 9, so it cannot join the 1 to 9 range above.
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the back key of devices that have one
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    default: return Key::None;
  }
}

// Sticks below this deflection read as released: worn pads rest a little off centre.
constexpr float kStickDeadZone = 0.15f;

// Cuts out the dead zone and stretches the rest, so output grows from 0 at the zone's edge instead
// of jumping to 0.15. Raw 16384 is about 0.5 and gives (0.5 - 0.15) / 0.85, about 0.41; raw 4000
// is about 0.12 and gives 0.
float stick(Sint16 raw) {
  // -32768 / 32767 falls just below -1, hence the clamp on that side only.
  const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
  if (std::fabs(v) < kStickDeadZone) return 0.0f;
  return (v - std::copysign(kStickDeadZone, v)) / (1.0f - kStickDeadZone);
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::function<void(const void*)> listener;
  std::vector<SDL_GameController*> pads;
  bool fullscreen = false;

  // Takes a device index, as counted by SDL_NumJoysticks(), not an instance id. SDL counts opens,
  // so a pad opened twice stands in pads twice and is closed once for each entry.
  void openPad(int index) {
    if (!SDL_IsGameController(index)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(index)) {
      pads.push_back(pad);
      log::info(std::string("gamepad connected: ") + SDL_GameControllerName(pad));
    }
  }

  // Gamepad: left stick forward/back and turn, right stick strafe and climb, triggers climb and descend,
  // south button the mission action, start the pause key.
  void padAxis(SDL_GameControllerAxis axis, Sint16 value) {
    InputState& in = InputState::instance();
    // A stick at rest passes NAN instead of 0, which keeps it distinct from a real deflection. The
    // comparison also catches the -0.0 that comes from negating a resting stick.
    auto set = [&](const char* name, float v) { in.setAxisOverride(name, v == 0.0f ? NAN : v); };
    switch (axis) {
      // SDL's stick Y grows downwards, so both vertical axes are negated: a stick pushed fully
      // forward reads -32768 and sets Vertical to 1.
      case SDL_CONTROLLER_AXIS_LEFTY: set("Vertical", -stick(value)); break;
      case SDL_CONTROLLER_AXIS_LEFTX: set("Horizontal", stick(value)); break;
      case SDL_CONTROLLER_AXIS_RIGHTX: set("Horizontal2", stick(value)); break;
      case SDL_CONTROLLER_AXIS_RIGHTY: set("Vertical2", -stick(value)); break;
      default: break;
    }
  }

  void padButton(Uint8 button, bool down) {
    InputState& in = InputState::instance();
    switch (button) {
      case SDL_CONTROLLER_BUTTON_A: in.buttonEvent("Brake", down); break;
      case SDL_CONTROLLER_BUTTON_B:
      case SDL_CONTROLLER_BUTTON_BACK: in.keyEvent(Key::Escape, down); break;
      case SDL_CONTROLLER_BUTTON_START: in.keyEvent(Key::P, down); break;
      case SDL_CONTROLLER_BUTTON_Y: in.keyEvent(Key::M, down); break;
      default: break;
    }
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

// The context goes before the window it was made for, and the subsystems are shut down last
// because the calls above still need them. Null handles are skipped, as create() may have stopped
// halfway.
Window::~Window() {
  for (SDL_GameController* pad : impl_->pads) SDL_GameControllerClose(pad);
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  if (gWindow == this) gWindow = nullptr;
}

Window* Window::current() { return gWindow; }

std::unique_ptr<Window> Window::create(const WindowSettings& s, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL quietly falls back to drivers that show nothing; a player would see a game that runs
  // invisibly. Only an explicit request (SDL_VIDEODRIVER) may use them.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  // The match is exact: "dummy" passes only if SDL_VIDEODRIVER is "dummy" too, and is refused when
  // the variable is unset or holds anything else.
  if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    error = "no display (DISPLAY is not set; use --headless, or run under xvfb-run)";
    return nullptr;
  }
  // The attributes must be set before SDL_CreateWindow(), since SDL picks the window's pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // From here on the early returns need no cleanup of their own: destroying w also undoes
  // SDL_InitSubSystem(). The return above had to do that by hand.
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A window past the display shows only part of the game and costs a frame buffer of that whole size.
  int width = s.width, height = s.height;
  SDL_Rect usable{};
  // Each side is cut on its own, so the shape can change: 1280x720 on a usable 1024x768 opens as
  // 1024x720. If SDL cannot tell the bounds of display 0, the requested size stays.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (width > usable.w || height > usable.h)) {
    log::warning("a window of " + std::to_string(width) + "x" + std::to_string(height) + " does not fit the display (" +
                 std::to_string(usable.w) + "x" + std::to_string(usable.h) + "); it opens smaller");
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
  w->impl_->window =
      SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->impl_->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
  if (!w->impl_->context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
  SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
  w->impl_->fullscreen = s.fullscreen;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) w->impl_->openPad(i);
  gWindow = w.get();
  Device::current().screenWidth = w->width();
  Device::current().screenHeight = w->height();
  return w;
}

int Window::width() const {
  int wpx = 0, hpx = 0;
  SDL_GL_GetDrawableSize(impl_->window, &wpx, &hpx);
  return wpx;
}

int Window::height() const {
  int wpx = 0, hpx = 0;
  SDL_GL_GetDrawableSize(impl_->window, &wpx, &hpx);
  return hpx;
}

void Window::makeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }

void Window::swapBuffers() { SDL_GL_SwapWindow(impl_->window); }

// Uses the desktop's own resolution, so the display mode does not change. The new drawable size is
// not written to Device here; it follows through the size event in pumpEvents().
void Window::setFullscreen(bool on) {
  if (on == impl_->fullscreen) return;
  SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  impl_->fullscreen = on;
}

bool Window::fullscreen() const { return impl_->fullscreen; }

// On false, width and height are left as the caller had them.
bool Window::displaySize(int& width, int& height) const {
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  SDL_Rect usable{};
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return false;
  width = usable.w;
  height = usable.h;
  return true;
}

void* Window::nativeWindow() const { return impl_->window; }
void* Window::nativeContext() const { return impl_->context; }

void Window::setRawEventListener(std::function<void(const void*)> listener) { impl_->listener = std::move(listener); }

bool Window::pumpEvents() {
  InputState& in = InputState::instance();
  bool open = true;
  // Window pixels and drawable pixels differ on high-DPI screens; input uses drawable pixels like the renderer.
  int winW = 1, winH = 1;
  SDL_GetWindowSize(impl_->window, &winW, &winH);
  // With a window 1280 wide and a drawable 2560 wide, sx is 2 and a mouse at x 100 is passed on as
  // 200. The max() guards against dividing by a zero window size.
  const float sx = static_cast<float>(width()) / static_cast<float>(std::max(1, winW));
  const float sy = static_cast<float>(height()) / static_cast<float>(std::max(1, winH));
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (impl_->listener) impl_->listener(&e);
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Held keys make SDL repeat the key-down event; only real presses and releases go on.
        if (e.key.repeat) break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) setFullscreen(!impl_->fullscreen);
        in.keyEvent(keyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as finger events
        in.mouseMove({static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        // The position is sent before the button, so the press or release counts at the place of
        // the click.
        in.mouseMove({static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy});
        in.mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger ids start after the mouse's touch 0.
        const int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
        // SDL gives finger positions as fractions of the window, so they are scaled by the
        // drawable size directly and not by sx and sy.
        const Vec2 p{e.tfinger.x * static_cast<float>(width()), e.tfinger.y * static_cast<float>(height())};
        if (e.type == SDL_FINGERDOWN)
          in.touchDown(id, p);
        else if (e.type == SDL_FINGERMOTION)
          in.touchMove(id, p);
        else
          in.touchUp(id, p);
        break;
      }
      // "which" is a device index in this event, as openPad() expects, but an instance id in the
      // removal event below. That is why removal compares joystick instance ids.
      case SDL_CONTROLLERDEVICEADDED: impl_->openPad(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED:
        std::erase_if(impl_->pads, [&](SDL_GameController* p) {
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) != e.cdevice.which) return false;
          // Must happen before the entry is erased, since the list holds the handle that keeps the
          // pad open.
          SDL_GameControllerClose(p);
          return true;
        });
        break;
      case SDL_CONTROLLERAXISMOTION:
        impl_->padAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: impl_->padButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN); break;
      case SDL_WINDOWEVENT:
        // SIZE_CHANGED also arrives for changes made by the program, such as setFullscreen(),
        // while SDL's RESIZED event covers only those from outside.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Device::current().screenWidth = width();
          Device::current().screenHeight = height();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Keys released while the window is away would otherwise stay held.
          in.reset();
        }
        break;
      default: break;
    }
  }
  return open;
}

}  // namespace qm
