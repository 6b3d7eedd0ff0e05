#pragma once
// The artificial horizon, between the speedometer and the altimeter: a sky-and-ground strip seen through a round
// window, moved one GUI pixel per degree of pitch and turned by the roll, under the dial's bezel.
//
// The strip (fgImage) is a 84 x 512 picture whose horizon lies 252 px from its top: drawn nb84 x nb512 px, its
// horizon sits 2 px above the window's centre when the helicopter flies level.
//
// Engine calls: start, onGui (see InstrumentGauge).

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "game/ui/InstrumentGauge.h"

class ToolHorizontal : public InstrumentGauge {
 public:
  /// The strip's top edge in the window, px, for the helicopter's Euler x angle (degrees, 0..360, nose down
  /// positive) and the gauge's nb210.
  static float stripTop(float eulerX, float nb210);

  qm::TextureAddress bgImage = "Instruments/horizon_bezel";
  qm::TextureAddress fgImage = "Instruments/horizon_strip";
  float pitch = 0.0f;  ///< px, the strip's top edge in the window
  float tilt = 0.0f;   ///< degrees, the helicopter's roll (Euler z)
  int Position = 1;
  qm::Rect rectInit;                              ///< px, the gauge on screen
  qm::Rect rectIn;                                ///< px, the window inside it
  qm::Rect rectImg;                               ///< px, the bezel inside the gauge
  qm::Vec2 vecCenter;                             ///< px, the window's centre in the window's own coordinates
  float nb210 = 0.0f, nb84 = 0.0f, nb512 = 0.0f;  ///< px: the strip's offset, width and height

 protected:
  void place(const ToolLayout& layout, float screenHeight) override;
  void draw() override;

 private:
  std::shared_ptr<qm::Texture> bg_, fg_;
};
