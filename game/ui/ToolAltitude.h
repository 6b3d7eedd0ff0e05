#pragma once
// The altimeter: a round dial right of the horizon, its needle turning once per 100 m of height above the ground,
// and the height in three digits ("GRD" on the ground) under the centre, in the skin's style "GameLabelSpeed2",
// whose size it sets once to a seventh of the gauge.
//
// Engine calls: start, onGui (see InstrumentGauge).

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "game/ui/InstrumentGauge.h"

class ToolAltitude : public InstrumentGauge {
 public:
  /// What the altimeter shows for a height above the ground (HelicopterController::GroundDistance, m; 0 or less on
  /// the ground): the rounded height over the skids and its text.
  struct Reading {
    int height = 0;    ///< m, what the needle shows
    std::string text;  ///< "007", "042", "123", or "GRD"
  };
  static Reading reading(float groundDistance);
  /// The needle's turn for a shown height, degrees clockwise on screen.
  static float needleAngle(int height) { return static_cast<float>(height) * 360.0f / 100.0f; }

  qm::TextureAddress smallneedletexture = "Instruments/small_needle";
  qm::TextureAddress altimeter = "Instruments/altimeter";
  int Position = 2;
  bool initFont = false;  ///< the label style's size has been set
  qm::Rect rectLabel;     ///< px
  qm::Rect rectInit;      ///< px
  qm::Vec2 vecCenter;     ///< px
  int tailleTexte = 11;   ///< px, label font size
  std::string msg;

 protected:
  void place(const ToolLayout& layout, float screenHeight) override;
  void draw() override;

 private:
  std::shared_ptr<qm::Texture> needle_, dial_;
};
