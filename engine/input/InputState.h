#pragma once
// The runtime side of input: events arrive here (from the window, gamepads or scripted input) at any time during a
// frame and become visible to game code at the start of the next frame. Process-wide; game thread only.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace qm {

/// One binding of a named axis or button to keys: the axis reads +1 for a positive key, -1 for a negative key.
struct AxisBinding {
  std::string name;
  Key positive = Key::None;
  Key negative = Key::None;
  Key altPositive = Key::None;
  Key altNegative = Key::None;
};

class InputState {
 public:
  static InputState& instance();

  // --- events (any time; applied at the next beginFrame) ---
  void keyEvent(Key key, bool down);
  void mouseMove(Vec2 position);
  void mouseButton(int button, bool down);
  /// Touch events: down begins, move moves, up ends the finger's touch.
  void touchDown(int id, Vec2 position);
  void touchMove(int id, Vec2 position);
  void touchUp(int id, Vec2 position);
  void setAcceleration(Vec3 g);
  /// Holds a named axis at `value` until it is changed (scripted input, gamepad sticks); NaN releases it.
  void setAxisOverride(const std::string& name, float value);
  /// A gamepad or scripted press of a named button.
  void buttonEvent(const std::string& name, bool down);

  // --- frame ---
  /// Makes the events since the last call visible; `dt` drives the smoothing of key axes.
  void beginFrame(float dt);
  /// Forgets everything (tests, focus loss).
  void reset();

  // --- key map ---
  /// The default desktop map: W/S and Up/Down "Vertical", A/D and Left/Right "Horizontal", Q/E "Horizontal2",
  /// Space/Left Shift "Vertical2" (Space up), B "Brake".
  static std::vector<AxisBinding> defaultBindings();
  void setBindings(std::vector<AxisBinding> bindings);
  const std::vector<AxisBinding>& bindings() const { return bindings_; }

  void setTouchControls(bool touch) { touchControls_ = touch; }
  /// When the mouse is touch 0 (desktop). Default true.
  void setMouseIsTouch(bool on) { mouseIsTouch_ = on; }

 private:
  friend class Input;
  struct Event {
    enum class Kind { Key, MouseMove, MouseButton, TouchDown, TouchMove, TouchUp, Accel, Axis, Button };
    Kind kind = Kind::Key;
    Key key = Key::None;
    int id = 0;
    bool down = false;
    Vec2 position;
    Vec3 vector;
    float value = 0.0f;
    std::string name;
  };
  struct AxisState {
    float smoothed = 0.0f;
    float raw = 0.0f;
    bool overridden = false;
    float overrideValue = 0.0f;
  };
  InputState();
  Event& queue(Event::Kind kind);
  void queueTouch(Event::Kind kind, int id, Vec2 p);
  float keyAxis(const AxisBinding& b) const;
  void applyTouch(int id, Vec2 p, int kind);

  std::vector<Event> pending_;
  std::array<bool, static_cast<std::size_t>(Key::Count)> keys_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> keysDown_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> keysUp_{};
  std::array<bool, 3> mouse_{}, mouseDown_{}, mouseUp_{};
  Vec2 mousePos_, mouseDelta_, lastMousePos_;
  std::vector<Touch> touches_;
  std::vector<int> endedTouches_;
  Vec3 accel_{0.0f, 0.0f, -1.0f};
  std::map<std::string, AxisState, std::less<>> axes_;
  std::map<std::string, bool, std::less<>> buttons_, buttonsDown_, buttonsUp_, buttonHeld_;
  std::vector<AxisBinding> bindings_;
  bool touchControls_ = false;
  bool mouseIsTouch_ = true;
};

}  // namespace qm
