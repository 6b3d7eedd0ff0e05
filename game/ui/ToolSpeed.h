#pragma once
// The speedometer: a round dial left of the horizon, its needle at -128 degrees at rest and turning 5 degrees per
// m/s, and the shown speed (km/h: the flight model's speed times Config::SpeedAdjust) in two or more digits under
// the centre, in the skin's style "GameLabelSpeed2".
//
// Engine calls: start, onGui (see InstrumentGauge).

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "game/ui/InstrumentGauge.h"

class ToolSpeed : public InstrumentGauge {
 public:
  /// The shown speed for a flight-model speed (m/s): "00" to "09", then "10", "156"...
  static std::string speedText(float speedTotal, float speedAdjust);
  /// The needle's turn, degrees clockwise on screen from straight up.
  static float needleAngle(float speedTotal) { return speedTotal * 5.0f - 128.0f; }

  qm::TextureAddress needleTexture = "Instruments/needle";
  qm::TextureAddress tacho_texture = "Instruments/tacho";
  int Position = 3;
  qm::Rect rectInit;     ///< px
  qm::Vec2 vecCenter;    ///< px
  int tailleTexte = 11;  ///< px
  qm::Rect rectLabel;    ///< px
  std::string msg;

 protected:
  void place(const ToolLayout& layout, float screenHeight) override;
  void draw() override;

 private:
  std::shared_ptr<qm::Texture> needle_, dial_;
};
