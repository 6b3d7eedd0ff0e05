#pragma once
// What the player is pressing, for game code. State changes only at the start of a frame (the input system's
// beginFrame), so every behaviour sees the same input during a frame; "down"/"up" queries are true for exactly
// the frame in which the change arrived.
//
// Named axes ("Vertical", "Horizontal", "Horizontal2", "Vertical2") and buttons ("Brake") come from the key map
// (remappable), from gamepads, or from scripted input; axes are in [-1, 1]. Touches use pixels with the origin
// at the top left. On desktop the mouse is touch 0. The accelerometer is in g (device held flat: (0, 0, -1)).

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace qm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       ///< px, top-left origin
  Vec2 deltaPosition;  ///< px moved since the last frame
};

class Input {
 public:
  /// Smoothed axis value in [-1, 1] (keys ramp at 3 units/s and snap back through zero; other sources are direct).
  static float getAxis(std::string_view name);
  /// The axis without smoothing: -1, 0 or 1 for keys.
  static float getAxisRaw(std::string_view name);
  static bool getButton(std::string_view name);
  static bool getButtonDown(std::string_view name);
  static bool getButtonUp(std::string_view name);

  static bool getKey(Key key);
  static bool getKeyDown(Key key);
  static bool getKeyUp(Key key);
  /// The device's back key (Escape on desktop) went down this frame.
  static bool backKeyDown() { return getKeyDown(Key::Escape); }

  static int touchCount();
  /// The i-th active touch (0 <= i < touchCount()).
  static Touch getTouch(int index);
  static const std::vector<Touch>& touches();

  /// Mouse position in px (top-left origin); buttons 0 left, 1 right, 2 middle.
  static Vec2 mousePosition();
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  /// Mouse movement since the last frame, px.
  static Vec2 mouseDelta();

  /// Accelerometer reading in g.
  static Vec3 acceleration();
  /// True when touches are the intended control path (a phone, or --touch on desktop).
  static bool touchControls();
};

}  // namespace qm
