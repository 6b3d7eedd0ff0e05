#pragma once
// Places its object relative to a named object of the scene (a landmark of the map) when the object is created: the
// object's position as written is an offset from the landmark, in world axes (metres: x east, y up, z north), and
// becomes landmark position + offset in world space. The landmark's rotation and scale do not apply; the object's
// own rotation and scale, and its children, stay as written relative to it.
//
//   {"name": "SpawnStart", "position": [12, 3, -8], "components": [{"type": "Anchor", "landmark": "Summit"}]}
//
// Resolved by the world when a scene or a copy of a template is created (World::activateBuilt), after every object
// of it exists and before the first awake, so every awake sees the final pose. The landmark is looked up as
// World::find does (an active object by name, or a path "Root/Child"), among the objects already in the scene and
// those created with this one. Once placed, `landmark` is emptied, so a copy of the placed object stays where it
// is. A landmark that is not found is logged and the object keeps its written position.

#include <string>

#include "engine/core/Component.h"

namespace qm {

class Anchor : public Component {
 public:
  std::string landmark;  ///< name or path of the scene object the position is measured from; empty: placed

  /// Moves the object to the landmark plus its written position. False (logged) when the landmark is not found.
  bool place();
};

}  // namespace qm
