#pragma once
// Project-wide settings from assets/project.json: layer names, tags, the layer collision matrix, gravity and the
// fixed step. Loaded once at start; tests may install their own.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace qm {

class ProjectSettings {
 public:
  ProjectSettings();

  /// The settings in use (defaults until load() or install()).
  static ProjectSettings& current();
  /// Replaces the settings in use.
  static void install(const ProjectSettings& settings);

  /// Reads a project file. False with a message naming the file, JSON path and problem; `out` is then unchanged.
  static bool load(const std::string& path, ProjectSettings& out, std::string& error);

  /// Layer number for a name, -1 when none.
  int layerFromName(const std::string& name) const;
  const std::string& layerName(int layer) const;
  /// Whether objects on layers a and b collide (and report triggers). Symmetric.
  bool layersCollide(int a, int b) const;
  void setLayersCollide(int a, int b, bool collide);
  /// Bit mask of the layers that layer a collides with.
  std::uint32_t collisionMask(int a) const { return a >= 0 && a < 32 ? matrix_[static_cast<std::size_t>(a)] : 0u; }
  bool isKnownTag(const std::string& tag) const;

  std::array<std::string, 32> layers;  ///< "" for unnamed layers
  std::vector<std::string> tags;       ///< "Untagged" is always known
  Vec3 gravity{0.0f, -9.81f, 0.0f};    ///< m/s², each axis -1000..1000 in a file
  float fixedTimestep = 0.02f;         ///< s, 0.001..0.1 in a file

 private:
  std::array<std::uint32_t, 32> matrix_;  // all layers collide by default
};

}  // namespace qm
