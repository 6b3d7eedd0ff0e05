/*
 * Turns the touch that began inside a screen rectangle into a stick deflection. Every reading goes
 * through refresh, which works at most once per frame while the stick is active and caches the
 * owning finger and the value, so all readers in a frame agree. Drawing is separate and left to an
 * installed painter.
 */
#include "engine/input/VirtualJoystick.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"

namespace qm {
namespace {

VirtualJoystick::Painter gPainter = nullptr;

}  // namespace

QM_COMPONENT(VirtualJoystick, Behaviour) {
  type.field("anchor", &VirtualJoystick::anchor);
  type.field("rect", &VirtualJoystick::rect);
  type.field("virtualHeight", &VirtualJoystick::virtualHeight);
  type.field("travel", &VirtualJoystick::travel);
  type.field("knobSize", &VirtualJoystick::knobSize);
  type.field("baseTexture", &VirtualJoystick::baseTexture);
  type.field("knobTexture", &VirtualJoystick::knobTexture);
  type.field("baseColor", &VirtualJoystick::baseColor);
  type.field("knobColor", &VirtualJoystick::knobColor);
  type.field("draw", &VirtualJoystick::draw);
}

float VirtualJoystick::unitScale() const {
  if (virtualHeight <= 0.0f) return 1.0f;
  return static_cast<float>(Device::current().screenHeight) / virtualHeight;
}

Rect VirtualJoystick::screenRect() const {
  const Device& d = Device::current();
  const float s = unitScale();
  // With a 960 px high screen and the default fields the scale is 2, so the rectangle starts at x
  // = 40, y = 960 - 400 = 560 and measures 360 by 360 px.
  return {anchor.x * static_cast<float>(d.screenWidth) + rect.x * s,
          anchor.y * static_cast<float>(d.screenHeight) + rect.y * s, rect.width * s, rect.height * s};
}

float VirtualJoystick::reach() const {
  if (travel > 0.0f) return travel * unitScale();
  const Rect area = screenRect();
  return 0.5f * std::min(area.width, area.height);
}

void VirtualJoystick::refresh() const {
  // Tested before the frame check, so a stick made inactive after an earlier reading in the same
  // frame still reads zero.
  if (!isActiveAndEnabled()) {
    owner_ = -1;
    value_ = {};
    return;
  }
  const std::int64_t frame = World::hasCurrent() ? time().frameCount : 0;
  if (frame == refreshedFrame_) return;
  refreshedFrame_ = frame;

  const std::vector<Touch>& touches = Input::touches();
  const Touch* held = nullptr;
  if (owner_ >= 0) {
    for (const Touch& t : touches)
      if (t.fingerId == owner_) held = &t;
    // A lifted finger lets go in the frame it is lifted.
    if (!held || held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled) {
      owner_ = -1;
      held = nullptr;
    }
  }
  const Rect area = screenRect();
  // Also reached just after a release, so another touch beginning in that frame can take the stick
  // at once. The first match in the list wins.
  if (owner_ < 0) {
    for (const Touch& t : touches)
      if (t.phase == TouchPhase::Began && area.contains(t.position)) {
        owner_ = t.fingerId;
        held = &t;
        break;
      }
  }
  if (!held) {
    value_ = {};
    return;
  }
  const float reach = this->reach();
  // A rectangle without area gives no reach; this avoids dividing by zero.
  if (reach <= 0.0f) {
    value_ = {};
    return;
  }
  // Screen y grows downwards; the stick's vertical grows upwards.
  Vec2 d = (held->position - area.center()) / reach;
  d.y = -d.y;
  // Limits the length but keeps the direction: a finger one reach right and one reach up gives (1,
  // 1), which becomes about (0.71, 0.71).
  if (d.sqrLength() > 1.0f) d = d.normalized();
  value_ = d;
}

float VirtualJoystick::Horizontal() const {
  refresh();
  return value_.x;
}

float VirtualJoystick::Vertical() const {
  refresh();
  return value_.y;
}

Vec2 VirtualJoystick::deflection() const {
  refresh();
  return value_;
}

bool VirtualJoystick::isHeld() const {
  refresh();
  return owner_ >= 0;
}

int VirtualJoystick::fingerId() const {
  refresh();
  return owner_;
}

void VirtualJoystick::update() {
  // Touches are taken in the frame they begin even when nothing reads the stick that frame.
  refresh();
}

void VirtualJoystick::onDisable() {
  owner_ = -1;
  value_ = {};
  // Forgetting the frame lets a stick enabled again in the same frame read the touches afresh.
  refreshedFrame_ = -1;
}

void VirtualJoystick::setPainter(Painter painter) { gPainter = painter; }

void VirtualJoystick::onGui() {
  // Headless runs have no GUI to draw in, and with keys driving the game the sticks stay out of sight; they still
  // read touches either way.
  if (!draw || !Input::touchControls() || !gPainter) return;
  gPainter(*this);
}

}  // namespace qm
