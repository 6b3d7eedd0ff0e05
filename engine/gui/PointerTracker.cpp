#include "engine/gui/PointerTracker.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "engine/input/Input.h"

namespace qm::gui {

Finger* PointerTracker::find(int id) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

void PointerTracker::update() {
  std::erase_if(fingers_, [](const Finger& f) { return f.releasedThisFrame; });
  for (Finger& f : fingers_) f.pressedThisFrame = false;

  std::vector<int> seen;
  bool touchZeroBegan = false, touchZeroEnded = false;
  for (const Touch& t : Input::touches()) {
    seen.push_back(t.fingerId);
    Finger* f = find(t.fingerId);
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (t.fingerId == 0) {
      touchZeroBegan |= t.phase == TouchPhase::Began;
      touchZeroEnded |= ended;
    }
    if (t.phase == TouchPhase::Began || (!f && ended)) {
      // Down and up in one frame leave only the end; where it went down is the end less the frame's movement.
      Finger n;
      n.id = t.fingerId;
      n.pressPosition = t.phase == TouchPhase::Began ? t.position : t.position - t.deltaPosition;
      n.pressedThisFrame = true;
      if (f)
        *f = n;
      else
        fingers_.push_back(n);
      f = find(t.fingerId);
    } else if (!f) {
      Finger n;
      n.id = t.fingerId;
      n.pressPosition = t.position;
      n.pressSeen = false;
      fingers_.push_back(n);
      f = &fingers_.back();
    }
    f->position = t.position;
    if (ended) {
      f->releasedThisFrame = true;
      f->canceled = t.phase == TouchPhase::Canceled;
    }
  }
  // A finger the input state no longer lists went away without an end we could see.
  std::erase_if(fingers_,
                [&](const Finger& f) { return f.id >= 0 && std::find(seen.begin(), seen.end(), f.id) == seen.end(); });

  // The mouse on its own, when its button is not already mirrored as touch 0.
  const Vec2 mouse = Input::mousePosition();
  Finger* m = find(-1);
  if (Input::getMouseButtonDown(0) && !touchZeroBegan) {
    Finger n;
    n.id = -1;
    n.pressPosition = mouse;
    n.pressedThisFrame = true;
    if (m)
      *m = n;
    else
      fingers_.push_back(n);
    m = find(-1);
  }
  if (m) {
    m->position = mouse;
    if (Input::getMouseButtonUp(0) && !touchZeroEnded)
      m->releasedThisFrame = true;
    else if (!Input::getMouseButton(0) && !m->pressedThisFrame)
      m->releasedThisFrame = true, m->canceled = true;
  }
}

bool PointerTracker::hover(Vec2& position) const {
  if (Input::touchControls() || Device::current().headless) return false;
  position = Input::mousePosition();
  return true;
}

}  // namespace qm::gui
