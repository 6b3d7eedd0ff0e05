/*
 * Draws the radar in the GUI pass from the state that RadarController on the same object has
 * prepared, changing none of it. The order is disc, beam, visible blips, then the centre mark.
 * Depth, colour and matrix are shared GUI state, so onGui saves each one and puts it back.
 */
#include "game/ui/RadarScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gui/Gui.h"
#include "engine/render/Texture.h"
#include "game/core/Config.h"
#include "game/ui/BlipController.h"
#include "game/ui/RadarController.h"
#include "game/ui/RadarGeometry.h"

QM_COMPONENT(RadarScreen, qm::Behaviour) {
  type.field("disc", &RadarScreen::disc);
  type.field("beam", &RadarScreen::beam);
  type.field("centre", &RadarScreen::centre);
  type.field("sizeRatio", &RadarScreen::sizeRatio);
  type.field("marginRatio", &RadarScreen::marginRatio);
  type.field("topRatio", &RadarScreen::topRatio);
  type.field("blipRatio", &RadarScreen::blipRatio);
}

qm::Rect RadarScreen::area(float screenHeight) const {
  // Each measure is a share of the screen height, so the area stays square and keeps its size on
  // wider screens.
  const float side = sizeRatio * screenHeight;
  return {marginRatio * screenHeight, topRatio * screenHeight, side, side};
}

qm::Vec2 RadarScreen::toScreen(const qm::Rect& a, float h, float l) {
  // For an area 200 px wide this is 100 / 2.5 = 40 px per unit, so h = 2.5 lands on the right
  // edge.
  const float perUnit = a.width * 0.5f / RadarGeometry::kDiscRadius;
  const qm::Vec2 c = a.center();
  return {c.x + h * perUnit, c.y - l * perUnit};  // the GUI's y runs down
}

const std::shared_ptr<qm::Texture>& RadarScreen::picture(const std::string& address) {
  std::shared_ptr<qm::Texture>& cached = pictures_[address];
  // A picture is loaded on first use and then kept; an empty address stays null.
  if (!cached && !address.empty()) cached = qm::Texture::load(address);
  return cached;
}

void RadarScreen::onGui() {
  if (!Config::showGUI) return;
  const RadarController* radar = gameObject().getComponent<RadarController>();
  if (!radar) return;
  const qm::Rect a = area(qm::Gui::screenHeight());
  const qm::Vec2 c = a.center();
  const int savedDepth = qm::Gui::depth();
  const qm::Color savedColor = qm::Gui::color();
  // Under the HUD's texts and buttons, which are drawn at depths 0 to 2.
  qm::Gui::setDepth(3);
  qm::Gui::drawTexture(a, picture(disc));
  const qm::Mat4 saved = qm::Gui::matrix();
  // The beam's angle runs counter-clockwise; the GUI turns clockwise for positive angles.
  qm::Gui::rotateAroundPivot(-radar->beamAngle(), c);
  qm::Gui::drawTexture(a, picture(beam));
  // Restored before the blips, which would otherwise turn with the beam.
  qm::Gui::setMatrix(saved);
  const float unit = blipRatio * a.width;
  for (const RadarController::BlipContainer& container : radar->trackedObjects) {
    const qm::GameObject* blip = container.blip.get();
    if (!blip || !blip->activeSelf()) continue;
    const BlipController* bc = blip->getComponent<BlipController>();
    const qm::Vec3 p = blip->transform().localPosition();
    const qm::Vec3 s = blip->transform().localScale();
    const qm::Vec2 at = toScreen(a, p.x, p.y);
    // A freshly revealed blip has scale (2, 1, 1), so only its width doubles.
    const float w = unit * s.x, h = unit * s.y;
    qm::Gui::setColor(bc ? bc->color : qm::Color::green());
    qm::Gui::drawTexture({at.x - w * 0.5f, at.y - h * 0.5f, w, h},
                         picture(bc && !bc->sprite.empty() ? std::string(bc->sprite) : std::string(centre)));
  }
  // Clears the last blip's tint, so the centre mark shows in its own colours.
  qm::Gui::setColor(qm::Color::white());
  const float mark = unit * 0.8f;
  qm::Gui::drawTexture({c.x - mark * 0.5f, c.y - mark * 0.5f, mark, mark}, picture(centre));
  qm::Gui::setColor(savedColor);
  qm::Gui::setDepth(savedDepth);
}
