#pragma once
// The game's data folder: scenes (scenes/<Name>.json), templates (templates/<address>.json) and other files by
// relative path. Builds scene and template files into a world.
//
// Scene file:     {"objects": [ <object>, ... ]}
// Template file:  {"object": <object>}
// <object>:       {"name": "Player", "tag": "Untagged", "layer": 8 | "Player", "active": true,
//                  "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//                  "components": [ {"type": "Registered", "enabled": true, "<field>": <value>, ...} ],
//                  "children": [ <object>, ... ]}
//   or an instance of a template, with optional overrides:
//                  {"template": "Props/House", "name": ..., "active": ..., "position": ..., "rotation": ...,
//                   "scale": ..., "tag": ..., "layer": ...,
//                   "set": {"<ComponentType>": {"<field>": <value>}}, "children": [ ... ]}
// References to objects or components are paths of names from a top-level object of the same file
// ("Player/CenterMass"); a path not found there names an active scene object. Unknown keys and fields are errors.
// Keys starting with "//" and "comment" are notes and are ignored.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace qm {

class AssetDatabase final : public SceneSource {
 public:
  explicit AssetDatabase(std::string root);

  const std::string& root() const { return root_; }
  /// Full path of a file inside the data folder (no check that it exists). Refuses paths that climb out of the
  /// folder ("..") or are absolute: the result is then empty.
  std::string pathOf(const std::string& relative) const;
  /// Reads a whole file of the data folder; false when it does not exist or cannot be read.
  bool readText(const std::string& relative, std::string& out) const;
  /// Names of every scene file (without ".json"), sorted.
  std::vector<std::string> sceneNames() const;
  /// Addresses of every template file, sorted.
  std::vector<std::string> templateAddresses() const;

  // SceneSource
  bool buildScene(World& world, const std::string& name, std::vector<GameObject*>& roots, std::string& error) override;
  std::shared_ptr<void> prepareScene(const std::string& name, std::string& error) override;
  bool buildPrepared(World& world, const std::shared_ptr<void>& prepared, std::vector<GameObject*>& roots,
                     std::string& error) override;
  GameObject* buildTemplate(World& world, const std::string& address, std::string& error) override;
  std::string canonicalSceneName(const std::string& name) const override;

 private:
  std::string root_;
};

}  // namespace qm
