#pragma once
// The radar as the player sees it (beside a RadarController): a round screen in the HUD's top-left corner under the
// objective line, with the beam turning over it, a mark for the helicopter at the centre and the blips. Everything
// is drawn from the radar's own scene objects: the beam's angle from the Beam object, each symbol from its blip
// object (active, local position on the disc, local scale) and its BlipController (picture, tint and opacity), so
// what shows is exactly the radar's state.
//
// Engine calls: onGui (each frame, while the in-flight HUD is up and the object active).

#include <map>
#include <memory>
#include <string>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

class RadarController;
namespace qm {
class Texture;
}

class RadarScreen : public qm::Behaviour {
 public:
  qm::TextureAddress disc = "UI/radar_disc";   ///< the screen's face, filling its square
  qm::TextureAddress beam = "UI/radar_beam";   ///< the beam's sweep, its leading edge along the right axis
  qm::TextureAddress centre = "UI/radar_dot";  ///< the helicopter's mark
  float sizeRatio = 0.3f;                      ///< the screen's side as a fraction of the screen height
  float marginRatio = 0.02f;                   ///< its distance from the screen's left edge, same unit
  float topRatio = 0.13f;                      ///< its distance from the top (below the objective line), same unit
  float blipRatio = 0.07f;                     ///< a symbol's side at scale 1, as a fraction of the screen's side

  /// The screen's square, px, on a screen `screenHeight` px high.
  qm::Rect area(float screenHeight) const;
  /// Where a point of the disc (local units, right and up) shows inside `area`, px.
  static qm::Vec2 toScreen(const qm::Rect& area, float h, float l);

 protected:
  void onGui() override;

 private:
  const std::shared_ptr<qm::Texture>& picture(const std::string& address);
  std::map<std::string, std::shared_ptr<qm::Texture>> pictures_;
};
