/*
 * Shows the helicopter's attitude by sliding and turning a long strip behind a fixed bezel. Two
 * nested groups clip the strip to the window and make its coordinates local, so place gives the
 * window, strip and pivot in different origins. Drawing uses those sizes and therefore needs place
 * to have run.
 */
#include "game/ui/ToolHorizontal.h"

#include "engine/core/TypeRegistry.h"
#include "engine/gui/Gui.h"
#include "game/flight/HelicopterController.h"

QM_COMPONENT(ToolHorizontal, InstrumentGauge) {
  type.field("bgImage", &ToolHorizontal::bgImage);
  type.field("fgImage", &ToolHorizontal::fgImage);
  type.field("pitch", &ToolHorizontal::pitch);
  type.field("tilt", &ToolHorizontal::tilt);
  type.field("Position", &ToolHorizontal::Position);
  type.field("rectInit", &ToolHorizontal::rectInit);
  type.field("rectIn", &ToolHorizontal::rectIn);
  type.field("rectImg", &ToolHorizontal::rectImg);
  type.field("vecCenter", &ToolHorizontal::vecCenter);
  type.field("nb210", &ToolHorizontal::nb210);
  type.field("nb84", &ToolHorizontal::nb84);
  type.field("nb512", &ToolHorizontal::nb512);
}

float ToolHorizontal::stripTop(float e, float nb210) {
  // Euler x reads back in [0, 90] or [270, 360): nose-up angles come as 270..360 and are brought to -90..0.
  float top = -nb210 - (e + 2.0f);
  // With nb210 at 210, level flight gives -212. Ten degrees nose up reads as 350, so -562 + 360 =
  // -202 and the strip slides 10 px down.
  if (e >= 180.0f) top += 360.0f;
  return top;
}

void ToolHorizontal::place(const ToolLayout& l, float h) {
  const float s = l.size_ToolX;
  // A gauge of 128 px draws the strip at its picture's own 84 x 512 size.
  nb512 = 4.0f * s;
  nb84 = 0.65625f * s;
  rectInit = {l.posXTool - s / 2.0f, h - l.posYTool - s, s, s};
  rectIn = {0.171875f * s, 0.171875f * s, 0.65625f * s, 0.65625f * s};
  rectImg = {0.0f, 0.0f, s, s};
  vecCenter = {0.328125f * s, 0.328125f * s};
  nb210 = 1.640625f * s;
}

void ToolHorizontal::draw() {
  // Without a helicopter the last pitch and tilt stay on show.
  if (const HelicopterController* heli = aircraft()) {
    const qm::Vec3 e = heli->transform().eulerAngles();
    pitch = stripTop(e.x, nb210);
    tilt = e.z;
  }
  qm::Gui::beginGroup(rectInit);
  qm::Gui::beginGroup(rectIn);
  const qm::Mat4 saved = qm::Gui::matrix();
  qm::Gui::rotateAroundPivot(tilt, vecCenter);
  qm::Gui::drawTexture({0.0f, pitch, nb84, nb512}, picture(fg_, fgImage), qm::ScaleMode::ScaleToFit);
  // The roll is undone before the bezel is drawn, which must stay upright.
  qm::Gui::setMatrix(saved);
  qm::Gui::endGroup();
  qm::Gui::drawTexture(rectImg, picture(bg_, bgImage));
  qm::Gui::endGroup();
}
