#pragma once
// What the round flight instruments and their plate share: the in-flight layout they are placed from (ManageGUI on
// "GuiControl"; the layout's base sizes for a scene without one), the helicopter they read ("Player"), and being
// drawn only while the in-flight HUD is up (Config::showGUI). A gauge places itself again whenever the layout or
// the screen height changes: the layout is set once the controls exist, which is after the gauges are first active.
//
// Engine calls: start (first active: finds the partners), onGui (each frame: places, then draws).

#include <memory>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"

namespace qm {
class Texture;
}
class HelicopterController;

class InstrumentGauge : public qm::Behaviour {
 public:
  qm::PartnerRef<ControlLayout> myGui;       ///< found on "GuiControl"
  qm::Ref<HelicopterController> myAircraft;  ///< found on "Player" (the helicopter may arrive after the gauge)

  /// The layout in use: the control layout's once it is set, else the base sizes of the screen.
  static ToolLayout currentLayout(const ControlLayout* gui);
  /// The base sizes (a phone-sized layout of the screen ratios), for a scene without the control layout.
  static ToolLayout baseLayout();

 protected:
  void start() override;
  void onGui() final;
  /// Computes the rectangles from the layout; `screenHeight` px.
  virtual void place(const ToolLayout& layout, float screenHeight) = 0;
  virtual void draw() = 0;
  /// The helicopter's flight model, or null while there is none.
  HelicopterController* aircraft();
  /// The picture at `address`, loaded once into `cache`.
  static const std::shared_ptr<qm::Texture>& picture(std::shared_ptr<qm::Texture>& cache,
                                                     const qm::TextureAddress& address);

 private:
  ToolLayout placed_{};
  float placedHeight_ = -1.0f;
};
