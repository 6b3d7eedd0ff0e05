#pragma once
// A lighting preset (a storm's gloom, an evening): at creation it colours the sun ("Directional light"), the fog and
// the ambient light, tints the sky-dome layers (the renderers of the children of "SkyBox"/"SkyRain") and sets the
// weather's fog switch (fixWeather::changeFog).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace qm {
class MeshRenderer;
}

class changeLighting : public qm::Behaviour {
 public:
  qm::Color directionLightColor = qm::Color::white();
  qm::Color colorFog{0.5f, 0.5f, 0.5f, 1.0f};
  qm::Color AmbientColor{0.21f, 0.23f, 0.26f, 1.0f};
  qm::Color skyboxColor = qm::Color::white();
  /// One entry per sky layer to tint (the length comes from the scene data; the entries are filled in).
  std::vector<qm::Ref<qm::MeshRenderer>> skybox;
  qm::Ref<qm::GameObject> skyboxObj;  ///< "SkyBox"'s child "SkyRain", found when applied
  bool changeFog = false;             ///< the value given to fixWeather::changeFog

  /// Applies the preset.
  void changeAll();

 protected:
  void awake() override { changeAll(); }
};
