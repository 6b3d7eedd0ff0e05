#pragma once
// Runtime-internal: the fingers on the screen as the GUI sees them this frame, from the input state (touches, with
// the mouse as touch 0 on desktop, or the mouse button on its own when it is not mirrored as a touch). A finger that
// went down and up within one frame still counts as a press and a release at its two positions.

#include <vector>

#include "engine/math/Vec2.h"

namespace qm::gui {

struct Finger {
  int id = 0;          ///< touch finger id; -1 for the mouse when it is not a touch
  Vec2 pressPosition;  ///< px, where it went down
  Vec2 position;       ///< px, where it is (or went up)
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool canceled = false;  ///< the system took the touch away: no click
  bool pressSeen = true;  ///< false when it was already down before the GUI started watching
};

class PointerTracker {
 public:
  /// Reads this frame's input (call once per frame, after the input system's frame start).
  void update();
  /// Forgets every finger (scene changes).
  void reset() { fingers_.clear(); }

  const std::vector<Finger>& fingers() const { return fingers_; }
  /// The mouse position when a mouse hovers (desktop, not the touch path); false otherwise.
  bool hover(Vec2& position) const;

 private:
  Finger* find(int id);
  std::vector<Finger> fingers_;
};

}  // namespace qm::gui
