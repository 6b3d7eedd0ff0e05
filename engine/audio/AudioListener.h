#pragma once
// The ear: put one on the camera. 3D sources are attenuated by their distance to it and panned by their direction
// from it. When several are active the one enabled last is used; with none, sound is heard from the world origin
// looking along +z.

#include "engine/core/Component.h"

namespace qm {

class World;

class AudioListener final : public Component {
 public:
  /// The listener of `world` (the one enabled last that is still active and enabled), or nullptr.
  static AudioListener* current(const World& world);

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace qm
