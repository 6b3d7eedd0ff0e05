/*
 * Draws the plate that backs the gauge row, sized from the same layout values as the gauges.
 */
#include "game/ui/ToolBottom.h"

#include "engine/core/TypeRegistry.h"
#include "engine/gui/Gui.h"
#include "game/core/Config.h"

QM_COMPONENT(ToolBottom, InstrumentGauge) {
  type.field("board", &ToolBottom::board);
  type.field("rectInit", &ToolBottom::rectInit);
}

void ToolBottom::place(const ToolLayout& l, float h) {
  const float s = l.size_ToolX;
  // Three gauges with two pads between them take 3 s + 2 pads, which leaves 3.5 pads at each end.
  const float w = 3.0f * s + 9.0f * l.pad_8;
  const float plateHeight = s + 1.5f * l.padY_8;
  rectInit = {l.posXTool - w / 2.0f, h - plateHeight, w, plateHeight};
}

void ToolBottom::draw() {
  const int savedDepth = qm::Gui::depth();
  qm::Gui::setDepth(2);
  if (Config::guiskin) qm::Gui::setSkin(Config::guiskin);
  qm::Gui::drawTexture(rectInit, picture(board_, board));
  // Depth is shared GUI state, so the previous value is restored.
  qm::Gui::setDepth(savedDepth);
}
