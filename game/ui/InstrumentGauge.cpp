/*
 * Decides when a flight instrument is laid out and drawn. Each GUI pass picks the control layout
 * or the base sizes, has the subclass recompute its rectangles through place only if something
 * changed, then calls draw. Partners are looked up at start, and the helicopter again on each
 * request until it is found.
 */
#include "game/ui/InstrumentGauge.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/flight/HelicopterController.h"

QM_COMPONENT(InstrumentGauge, qm::Behaviour) { type.field("myAircraft", &InstrumentGauge::myAircraft); }

ToolLayout InstrumentGauge::baseLayout() {
  const float wr = Config::WidthRatio, hr = Config::HeightRatio;
  return {qm::Gui::screenWidth() * 0.5f, 5.0f * hr, 1.2f * 80.0f * wr, 8.0f * wr, 8.0f * hr};
}

ToolLayout InstrumentGauge::currentLayout(const ControlLayout* gui) {
  if (gui) {
    const ToolLayout l = gui->toolLayout();
    // A tool width of 0 counts as a layout not set yet, so the base sizes serve meanwhile.
    if (l.size_ToolX > 0.0f) return l;
  }
  return baseLayout();
}

void InstrumentGauge::start() {
  if (!myGui) myGui = world().findOptionalPartner<ControlLayout>("GuiControl");
  aircraft();
}

HelicopterController* InstrumentGauge::aircraft() {
  // The helicopter is placed by the start-up after the scene's first frames; look until it is there.
  if (!myAircraft) myAircraft = world().findOptionalComponent<HelicopterController>("Player");
  return myAircraft.get();
}

void InstrumentGauge::onGui() {
  if (!Config::showGUI) return;
  const ToolLayout layout = currentLayout(myGui.get());
  const float h = qm::Gui::screenHeight();
  // placedHeight_ starts at -1, so the first visible pass places the gauge before draw, whatever
  // the layout.
  if (!(layout == placed_) || h != placedHeight_) {
    place(layout, h);
    placed_ = layout;
    placedHeight_ = h;
  }
  draw();
}

const std::shared_ptr<qm::Texture>& InstrumentGauge::picture(std::shared_ptr<qm::Texture>& cache,
                                                             const qm::TextureAddress& address) {
  if (!cache && !address.empty()) cache = qm::Texture::load(address);
  return cache;
}
