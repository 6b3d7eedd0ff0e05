/*
 * Collects input events as they arrive and turns them into the state that game code reads. The
 * event methods only queue entries in pending_; beginFrame() clears the one-frame flags, replays
 * the queue in arrival order and then derives axes and buttons. The Input queries read the same
 * single instance. beginFrame() has to run once per frame: without it the queue grows and the down
 * and up flags stay set.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace qm {
namespace {
// Key axes ramp like an analogue stick pushed by a thumb: full travel in a third of a second.
constexpr float kKeySensitivity = 3.0f;  // units/s towards the pressed direction
constexpr float kKeyGravity = 3.0f;      // units/s back to rest
constexpr std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
}  // namespace

// Created on the first call, with the default bindings already in place.
InputState& InputState::instance() {
  static InputState s;
  return s;
}

InputState::InputState() : bindings_(defaultBindings()) {}

std::vector<AxisBinding> InputState::defaultBindings() {
  return {
      {"Vertical", Key::W, Key::S, Key::UpArrow, Key::DownArrow},
      {"Horizontal", Key::D, Key::A, Key::RightArrow, Key::LeftArrow},
      {"Horizontal2", Key::E, Key::Q, Key::None, Key::None},
      {"Vertical2", Key::Space, Key::LeftShift, Key::None, Key::None},
      {"Brake", Key::B, Key::None, Key::None, Key::None},
  };
}

// Not queued like the events, but the axes first follow the new bindings at the next beginFrame().
void InputState::setBindings(std::vector<AxisBinding> bindings) { bindings_ = std::move(bindings); }

// The reference points into pending_, so the entry must be filled in before another is queued,
// which may move it.
InputState::Event& InputState::queue(Event::Kind kind) {
  pending_.emplace_back();
  pending_.back().kind = kind;
  return pending_.back();
}

void InputState::keyEvent(Key key, bool down) {
  // beginFrame() uses the key as an array index without a check, so values that are no real key
  // are stopped here.
  if (key == Key::None || key == Key::Count) return;
  Event& e = queue(Event::Kind::Key);
  e.key = key;
  e.down = down;
}

void InputState::mouseMove(Vec2 position) { queue(Event::Kind::MouseMove).position = position; }

void InputState::mouseButton(int button, bool down) {
  // The same holds for the button, which becomes an index into mouse_.
  if (button < 0 || button > 2) return;
  Event& e = queue(Event::Kind::MouseButton);
  e.id = button;
  e.down = down;
}

void InputState::touchDown(int id, Vec2 p) { queueTouch(Event::Kind::TouchDown, id, p); }
void InputState::touchMove(int id, Vec2 p) { queueTouch(Event::Kind::TouchMove, id, p); }
void InputState::touchUp(int id, Vec2 p) { queueTouch(Event::Kind::TouchUp, id, p); }

void InputState::queueTouch(Event::Kind kind, int id, Vec2 p) {
  Event& e = queue(kind);
  e.id = id;
  e.position = p;
}

void InputState::setAcceleration(Vec3 g) { queue(Event::Kind::Accel).vector = g; }

void InputState::setAxisOverride(const std::string& name, float value) {
  Event& e = queue(Event::Kind::Axis);
  e.name = name;
  e.value = value;
}

void InputState::buttonEvent(const std::string& name, bool down) {
  Event& e = queue(Event::Kind::Button);
  e.name = name;
  e.down = down;
}

// Drops queued events and everything held, without raising up flags for it. The bindings, the
// mouse position and mouseIsTouch_ are kept.
void InputState::reset() {
  pending_.clear();
  keys_.fill(false);
  keysDown_.fill(false);
  keysUp_.fill(false);
  mouse_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  touches_.clear();
  axes_.clear();
  buttons_.clear();
  buttonsDown_.clear();
  buttonsUp_.clear();
  buttonHeld_.clear();
  accel_ = {0.0f, 0.0f, -1.0f};
  mouseDelta_ = {};
}

// `kind` is 0 for down, 1 for move and anything else for up.
void InputState::applyTouch(int id, Vec2 p, int kind) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
  if (kind == 0) {  // down
    // A second down with an id still listed replaces the old touch, so ids stay unique in
    // touches_.
    if (it != touches_.end()) touches_.erase(it);
    touches_.push_back({id, TouchPhase::Began, p, {}});
    return;
  }
  // A move or up without a known down, such as one that follows a reset(), is ignored.
  if (it == touches_.end()) return;
  // Moves add up over the frame: x going from 10 to 15 to 12 leaves a delta of 2.
  it->deltaPosition += p - it->position;
  it->position = p;
  if (kind == 1) {
    // Began outlasts later moves of the same frame, so game code still sees the touch start.
    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
  } else {
    it->phase = TouchPhase::Ended;
  }
}

// Opposite keys cancel to 0, and holding both keys of one side counts once.
float InputState::keyAxis(const AxisBinding& b) const {
  auto held = [&](Key k) { return k != Key::None && keys_[idx(k)]; };
  float v = 0.0f;
  if (held(b.positive) || held(b.altPositive)) v += 1.0f;
  if (held(b.negative) || held(b.altNegative)) v -= 1.0f;
  return v;
}

void InputState::beginFrame(float dt) {
  keysDown_.fill(false);
  keysUp_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  buttonsDown_.clear();
  buttonsUp_.clear();
  // An ended touch stays listed for the frame it ended in and is removed at the start of the next.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // Kept before the events change the position, so mouseDelta_ covers all moves of the frame.
  lastMousePos_ = mousePos_;

  auto events = std::move(pending_);
  // A moved-from container may hold anything, so it is emptied explicitly.
  pending_.clear();
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Kind::Key: {
        bool& k = keys_[idx(e.key)];
        // Flags are raised only on a change, so a repeated down event from a held key does
        // nothing. A press and release within one frame set both flags and leave the key up.
        if (e.down && !k) keysDown_[idx(e.key)] = true;
        if (!e.down && k) keysUp_[idx(e.key)] = true;
        k = e.down;
        break;
      }
      case Event::Kind::MouseMove:
        mousePos_ = e.position;
        // A mouse acting as a finger moves touch 0 only while the left button is held.
        if (mouseIsTouch_ && mouse_[0]) applyTouch(0, e.position, 1);
        break;
      case Event::Kind::MouseButton: {
        bool& b = mouse_[static_cast<std::size_t>(e.id)];
        if (e.down && !b) mouseDown_[static_cast<std::size_t>(e.id)] = true;
        if (!e.down && b) mouseUp_[static_cast<std::size_t>(e.id)] = true;
        b = e.down;
        // mousePos_ already includes the moves queued ahead of this click, so the touch starts
        // where the button went down.
        if (mouseIsTouch_ && e.id == 0) applyTouch(0, mousePos_, e.down ? 0 : 2);
        break;
      }
      case Event::Kind::TouchDown: applyTouch(e.id, e.position, 0); break;
      case Event::Kind::TouchMove: applyTouch(e.id, e.position, 1); break;
      case Event::Kind::TouchUp: applyTouch(e.id, e.position, 2); break;
      case Event::Kind::Accel: accel_ = e.vector; break;
      case Event::Kind::Axis: {
        AxisState& a = axes_[e.name];
        // NaN is the signal that ends an override and hands the axis back to its keys; any other
        // value holds until the next one.
        if (std::isnan(e.value)) {
          a.overridden = false;
        } else {
          a.overridden = true;
          a.overrideValue = math::clamp(e.value, -1.0f, 1.0f);
        }
        break;
      }
      case Event::Kind::Button: {
        bool& held = buttonHeld_[e.name];
        if (e.down && !held) buttonsDown_[e.name] = true;
        if (!e.down && held) buttonsUp_[e.name] = true;
        held = e.down;
        break;
      }
    }
  }
  mouseDelta_ = mousePos_ - lastMousePos_;

  // Key-bound axes and buttons.
  for (const AxisBinding& b : bindings_) {
    AxisState& a = axes_[b.name];
    const float raw = keyAxis(b);
    if (a.overridden) {
      a.raw = a.smoothed = a.overrideValue;
    } else {
      a.raw = raw;
      if (raw != 0.0f) {
        // Reversing starts from zero: at 0.8 with the opposite key pressed and a dt of 0.1, the
        // axis reads -0.3, where a plain ramp would give 0.5.
        if (a.smoothed != 0.0f && math::sign(a.smoothed) != math::sign(raw)) a.smoothed = 0.0f;
        a.smoothed = math::moveTowards(a.smoothed, raw, kKeySensitivity * dt);
      } else {
        a.smoothed = math::moveTowards(a.smoothed, 0.0f, kKeyGravity * dt);
      }
    }
    // Uses the key value and not a.raw, so an axis override does not press the button of the same
    // name. The negative keys do not press it either.
    const bool pressed = raw > 0.0f || (buttonHeld_.count(b.name) && buttonHeld_[b.name]);
    bool& was = buttons_[b.name];
    if (pressed && !was) buttonsDown_[b.name] = true;
    if (!pressed && was) buttonsUp_[b.name] = true;
    was = pressed;
  }
  // Axes driven only by overrides (no key binding).
  for (auto& [name, a] : axes_)
    if (a.overridden) a.raw = a.smoothed = a.overrideValue;
  // Buttons without a key binding take their held state here. Bound ones were settled above, where
  // a key may be holding them, and must not be overwritten.
  for (const auto& [name, held] : buttonHeld_)
    if (!buttons_.count(name) ||
        std::none_of(bindings_.begin(), bindings_.end(), [&](const AxisBinding& b) { return b.name == name; }))
      buttons_[name] = held;
}

// --- game-facing queries ---

float Input::getAxis(std::string_view name) {
  const auto& axes = InputState::instance().axes_;
  // find() adds no entry for an unknown name, which operator[] would; such an axis reads 0.
  auto it = axes.find(name);
  return it == axes.end() ? 0.0f : it->second.smoothed;
}

float Input::getAxisRaw(std::string_view name) {
  const auto& axes = InputState::instance().axes_;
  auto it = axes.find(name);
  return it == axes.end() ? 0.0f : it->second.raw;
}

bool Input::getButton(std::string_view name) {
  const auto& b = InputState::instance().buttons_;
  auto it = b.find(name);
  return it != b.end() && it->second;
}

bool Input::getButtonDown(std::string_view name) {
  const auto& b = InputState::instance().buttonsDown_;
  auto it = b.find(name);
  return it != b.end() && it->second;
}

bool Input::getButtonUp(std::string_view name) {
  const auto& b = InputState::instance().buttonsUp_;
  auto it = b.find(name);
  return it != b.end() && it->second;
}

// The range test comes first because the key is then used as an index. Key::None reads false, as
// keyEvent() never lets it in.
bool Input::getKey(Key key) { return key < Key::Count && InputState::instance().keys_[idx(key)]; }
bool Input::getKeyDown(Key key) { return key < Key::Count && InputState::instance().keysDown_[idx(key)]; }
bool Input::getKeyUp(Key key) { return key < Key::Count && InputState::instance().keysUp_[idx(key)]; }

int Input::touchCount() { return static_cast<int>(InputState::instance().touches_.size()); }

// An index out of range gives a default Touch, which looks like finger 0 beginning at the origin,
// so callers should go by touchCount().
Touch Input::getTouch(int index) {
  const auto& t = InputState::instance().touches_;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : Touch{};
}

// This is the live list and not a copy: beginFrame() and reset() change it, so references to its
// elements should not be kept across frames.
const std::vector<Touch>& Input::touches() { return InputState::instance().touches_; }

Vec2 Input::mousePosition() { return InputState::instance().mousePos_; }
bool Input::getMouseButton(int b) {
  return b >= 0 && b < 3 && InputState::instance().mouse_[static_cast<std::size_t>(b)];
}
bool Input::getMouseButtonDown(int b) {
  return b >= 0 && b < 3 && InputState::instance().mouseDown_[static_cast<std::size_t>(b)];
}
bool Input::getMouseButtonUp(int b) {
  return b >= 0 && b < 3 && InputState::instance().mouseUp_[static_cast<std::size_t>(b)];
}
Vec2 Input::mouseDelta() { return InputState::instance().mouseDelta_; }
Vec3 Input::acceleration() { return InputState::instance().accel_; }
bool Input::touchControls() { return InputState::instance().touchControls_; }

}  // namespace qm
