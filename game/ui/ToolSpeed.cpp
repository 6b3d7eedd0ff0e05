/*
 * Shows the flight speed twice on one dial, as a rounded number and as a needle. The number is
 * scaled by Config::SpeedAdjust, while the needle takes the raw, unrounded speed and so moves
 * smoothly between numbers. As with the other gauges, place supplies the rectangles and pivot that
 * draw uses.
 */
#include "game/ui/ToolSpeed.h"

#include "engine/core/TypeRegistry.h"
#include "engine/gui/Gui.h"
#include "engine/math/Scalar.h"
#include "game/core/Config.h"
#include "game/flight/HelicopterController.h"

QM_COMPONENT(ToolSpeed, InstrumentGauge) {
  type.field("needleTexture", &ToolSpeed::needleTexture);
  type.field("tacho_texture", &ToolSpeed::tacho_texture);
  type.field("Position", &ToolSpeed::Position);
  type.field("rectInit", &ToolSpeed::rectInit);
  type.field("vecCenter", &ToolSpeed::vecCenter);
  type.field("tailleTexte", &ToolSpeed::tailleTexte);
  type.field("rectLabel", &ToolSpeed::rectLabel);
  type.field("msg", &ToolSpeed::msg);
}

std::string ToolSpeed::speedText(float speedTotal, float speedAdjust) {
  // Rounding comes before padding: a speed of 2 with a factor of 4 gives 8, shown as "08".
  const int n = qm::math::roundToInt(speedTotal * speedAdjust);
  return (n <= 9 ? "0" : "") + std::to_string(n);
}

void ToolSpeed::place(const ToolLayout& l, float h) {
  const float s = l.size_ToolX;
  // The dial's right edge ends one pad left of the horizon, mirroring the altimeter.
  const float x0 = l.posXTool - 1.5f * s - l.pad_8;
  const float y0 = h - l.posYTool - s;
  rectInit = {x0, y0, s, s};
  vecCenter = rectInit.center();
  tailleTexte = qm::math::roundToInt(s / 7.0f);
  const float t = static_cast<float>(tailleTexte);
  rectLabel = {x0 + s / 2.0f - t, y0 + 0.595f * s, 2.0f * t, 1.1f * t};
}

void ToolSpeed::draw() {
  if (Config::guiskin) qm::Gui::setSkin(Config::guiskin);
  const HelicopterController* heli = aircraft();
  // Without a helicopter the gauge reads "00" with the needle at rest.
  const float v = heli ? heli->SpeedTotal : 0.0f;
  msg = speedText(v, Config::SpeedAdjust);
  qm::Gui::drawTexture(rectInit, picture(dial_, tacho_texture));
  // The style's font size is not set here; ToolAltitude sets it, to the same seventh of a gauge
  // that sizes this label box.
  qm::Gui::label(rectLabel, msg, "GameLabelSpeed2");
  const qm::Mat4 saved = qm::Gui::matrix();
  qm::Gui::rotateAroundPivot(needleAngle(v), vecCenter);
  qm::Gui::drawTexture(rectInit, picture(needle_, needleTexture), qm::ScaleMode::ScaleToFit);
  qm::Gui::setMatrix(saved);
}
