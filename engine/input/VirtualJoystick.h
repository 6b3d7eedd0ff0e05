#pragma once
// An on-screen thumb stick. A touch (or the mouse, which is touch 0 on desktop, or a scripted touch) that goes down
// inside the stick's rectangle owns the stick until it is lifted; meanwhile the stick reads the touch's offset from
// the rectangle's centre. Other touches that start inside are ignored while it is owned.
//
// Readings: `Horizontal()` (+1 right) and `Vertical()` (+1 up), each in [-1, 1]; the offset is divided by the knob
// travel and kept inside the unit circle. There is no dead zone: the readings are exactly 0 when no touch owns the
// stick, when the object is inactive or the component disabled, and only then (or with the finger on the centre).
// They follow the touches of the current frame whichever behaviour reads them first; the stick also looks at the
// touches in its own update, so a touch is taken in the frame it begins even when nothing reads the stick then.
//
// Placement: the rectangle is given relative to an anchor point of the screen, in virtual units scaled so that
// `virtualHeight` units span the screen's height (0: plain pixels). A stick anchored at the bottom-left corner
// (anchor (0, 1)) with rect (20, -200, 180, 180) sits 20 units from the left and 20 from the bottom edge.
//
// Drawn in onGui (base, then the knob at the deflection) by the painter the GUI system installs while it runs, when
// touches are the control path (Input::touchControls(): a phone, or --touch on desktop).

#include <cstdint>
#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace qm {

class VirtualJoystick : public Behaviour {
 public:
  // --- scene data ---
  Vec2 anchor{0.0f, 1.0f};  ///< screen point the rect is placed from: (0, 0) top-left, (1, 1) bottom-right
  Rect rect{20.0f, -200.0f, 180.0f, 180.0f};  ///< touch area from the anchor, in virtual units (y down)
  float virtualHeight = 480.0f;               ///< virtual units across the screen height; 0: rect and travel are pixels
  float travel = 0.0f;         ///< knob offset giving full deflection, same units; 0: half the smaller side
  float knobSize = 0.4f;       ///< knob diameter as a fraction of the rect's smaller side
  TextureAddress baseTexture;  ///< texture address of the base ("" draws a tinted disc)
  TextureAddress knobTexture;  ///< texture address of the knob
  Color baseColor{1.0f, 1.0f, 1.0f, 0.25f};
  Color knobColor{1.0f, 1.0f, 1.0f, 0.6f};
  bool draw = true;  ///< draws itself in onGui (with touch controls)

  // --- readings ---
  /// Deflection to the right, -1..1; exactly 0 when released.
  float Horizontal() const;
  /// Deflection upwards (towards the top of the screen), -1..1; exactly 0 when released.
  float Vertical() const;
  /// Both readings.
  Vec2 deflection() const;
  /// A touch owns the stick this frame.
  bool isHeld() const;
  /// The owning touch's finger id, -1 when released.
  int fingerId() const;

  /// The touch area on the screen this frame, px (top-left origin).
  Rect screenRect() const;
  /// Pixels per virtual unit.
  float unitScale() const;
  /// The knob offset giving full deflection this frame, px.
  float reach() const;

  /// Draws a stick in its onGui. Installed by the GUI system while it runs (the drawing belongs to the GUI); with
  /// none installed sticks are not drawn.
  using Painter = void (*)(VirtualJoystick& stick);
  static void setPainter(Painter painter);

 protected:
  void update() override;
  void onDisable() override;
  void onGui() override;

 private:
  // Brings the ownership and the deflection up to date with this frame's touches (once per frame).
  void refresh() const;

  mutable int owner_ = -1;
  mutable Vec2 value_;
  mutable std::int64_t refreshedFrame_ = -1;
};

}  // namespace qm
