/*
 * Turns the height above the ground into a three-digit text and a needle on a dial. The place step
 * derives the pixel rectangles, pivot and font size from the shared layout, and draw relies on
 * them, so it has to come first. Text and needle both come from one Reading, so the needle moves
 * in whole-metre steps of 3.6 degrees.
 */
#include "game/ui/ToolAltitude.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSkin.h"
#include "engine/math/Scalar.h"
#include "game/core/Config.h"
#include "game/flight/HelicopterController.h"

QM_COMPONENT(ToolAltitude, InstrumentGauge) {
  type.field("smallneedletexture", &ToolAltitude::smallneedletexture);
  type.field("altimeter", &ToolAltitude::altimeter);
  type.field("Position", &ToolAltitude::Position);
  type.field("initFont", &ToolAltitude::initFont);
  type.field("rectLabel", &ToolAltitude::rectLabel);
  type.field("rectInit", &ToolAltitude::rectInit);
  type.field("vecCenter", &ToolAltitude::vecCenter);
  type.field("tailleTexte", &ToolAltitude::tailleTexte);
  type.field("msg", &ToolAltitude::msg);
}

ToolAltitude::Reading ToolAltitude::reading(float groundDistance) {
  // Written as a negated test so that NaN also reads as "GRD". A small positive distance such as
  // 1.0 gives "000" instead, because the height is clamped at 0.
  if (!(groundDistance > 0.0f)) return {0, "GRD"};
  // The ray starts 1.9 m above the skids. In single precision 4.4 - 1.9 is exactly 2.5, which rounds to 2.
  const int a = std::max(qm::math::roundToInt(groundDistance - 1.9f), 0);
  const std::string digits = std::to_string(a);
  return {a, (a <= 9 ? "00" : a <= 99 ? "0" : "") + digits};
}

void ToolAltitude::place(const ToolLayout& l, float h) {
  const float s = l.size_ToolX;
  // One pad to the right of the horizon, which reaches half a gauge either side of posXTool.
  const float x0 = l.posXTool + s / 2.0f + l.pad_8;
  const float y0 = h - l.posYTool - s;
  rectInit = {x0, y0, s, s};
  vecCenter = {x0 + s / 2.0f, y0 + s / 2.0f};
  tailleTexte = qm::math::roundToInt(s / 7.0f);
  const float t = static_cast<float>(tailleTexte);
  // Centred on the dial: a 128 px gauge has font size 18, so the box is 50.4 px wide and starts
  // 38.8 px in.
  rectLabel = {x0 + s / 2.0f - 1.4f * t, y0 + 0.595f * s, 2.8f * t, 1.1f * t};
}

void ToolAltitude::draw() {
  if (Config::guiskin) qm::Gui::setSkin(Config::guiskin);
  if (!initFont) {
    if (qm::GuiStyle* style = qm::Gui::skin().find("GameLabelSpeed2")) style->fontSize = tailleTexte;
    initFont = true;
  }
  const HelicopterController* heli = aircraft();
  const Reading r = reading(heli ? heli->GroundDistance : 0.0f);
  msg = r.text;
  qm::Gui::drawTexture(rectInit, picture(dial_, altimeter));
  qm::Gui::label(rectLabel, msg, "GameLabelSpeed2");
  // Only the needle may turn, so the matrix is put back for whatever is drawn next.
  const qm::Mat4 saved = qm::Gui::matrix();
  qm::Gui::rotateAroundPivot(needleAngle(r.height), vecCenter);
  qm::Gui::drawTexture(rectInit, picture(needle_, smallneedletexture), qm::ScaleMode::ScaleToFit);
  qm::Gui::setMatrix(saved);
}
