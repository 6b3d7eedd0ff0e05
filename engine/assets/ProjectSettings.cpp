/*
 * Holds the project-wide settings and reads them from a JSON file. load checks a file into a
 * separate object, and install then makes such an object the one that current returns, so reading
 * a file does not by itself change the running settings. Layer collisions are kept as 32 rows of
 * 32 bits, one row for each layer, and setLayersCollide keeps the two halves of that table equal.
 */
#include "engine/assets/ProjectSettings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonData.h"

namespace qm {
namespace {
ProjectSettings& storage() {
  static ProjectSettings s;
  return s;
}
// layerName returns a reference, so its answer for a bad number must outlive the call.
const std::string kEmpty;
constexpr float kMinFixedTimestep = 0.001f;  // s: 1000 steps a second
constexpr float kMaxFixedTimestep = 0.1f;    // s: 10 steps a second
constexpr float kMaxGravity = 1000.0f;       // m/s² on any axis
}  // namespace

ProjectSettings::ProjectSettings() {
  // Every bit set: all layers collide until a pair is switched off.
  matrix_.fill(0xFFFFFFFFu);
  layers[0] = "Default";
}

ProjectSettings& ProjectSettings::current() { return storage(); }

// Copies into the one stored object, so references obtained from current stay valid and show the
// new values.
void ProjectSettings::install(const ProjectSettings& settings) { storage() = settings; }

// An empty name gives -1 at once in effect; otherwise it would match the first layer without a
// name. If two layers share a name, the lower number is returned.
int ProjectSettings::layerFromName(const std::string& name) const {
  for (int i = 0; i < 32; ++i)
    if (!name.empty() && layers[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& ProjectSettings::layerName(int layer) const {
  return layer >= 0 && layer < 32 ? layers[static_cast<std::size_t>(layer)] : kEmpty;
}

// Bit b of row a is the answer. The range check also protects the shift, which is undefined for a
// negative count or one of 32 and more.
bool ProjectSettings::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (matrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Sets both directions, so the order of the arguments does not matter here or in layersCollide.
// For layers 2 and 5 it changes bit 5 of row 2 and bit 2 of row 5, and leaves the other bits
// alone. Numbers outside 0 to 31 are ignored.
void ProjectSettings::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    auto& row = matrix_[static_cast<std::size_t>(x)];
    row = collide ? (row | (1u << y)) : (row & ~(1u << y));
  };
  set(a, b);
  set(b, a);
}

// "Untagged" is known without being in the list.
bool ProjectSettings::isKnownTag(const std::string& tag) const {
  return tag == "Untagged" || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// On failure error says where and why, and out is left as it was.
bool ProjectSettings::load(const std::string& path, ProjectSettings& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  nlohmann::json j;
  if (!parseJsonData(buffer.str(), path, j, error)) return false;
  if (!j.is_object()) {
    error = path + ": not a JSON object";
    return false;
  }
  // Starts from the constructor's defaults, which remain for settings that the file leaves out.
  ProjectSettings s;
  auto fail = [&](const std::string& where, const std::string& what) {
    error = path + ": " + where + ": " + what;
    return false;
  };
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (key == "layers") {
      if (!v.is_object()) return fail("/layers", "expected an object of layer number to name");
      for (auto l = v.begin(); l != v.end(); ++l) {
        int n = -1;
        // stoi throws on a key that does not start with a number or is too large for int; n then
        // stays -1 and the range check below refuses it.
        try {
          n = std::stoi(l.key());
        } catch (...) {
        }
        if (n < 0 || n > 31) return fail("/layers/" + l.key(), "layer numbers are 0..31");
        if (!l.value().is_string()) return fail("/layers/" + l.key(), "expected a name");
        s.layers[static_cast<std::size_t>(n)] = l.value().get<std::string>();
      }
    } else if (key == "tags") {
      if (!v.is_array()) return fail("/tags", "expected a list of names");
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) return fail("/tags/" + std::to_string(i), "expected a name");
        s.tags.push_back(v[i].get<std::string>());
      }
    } else if (key == "ignoreCollisions") {
      // Pairs of layers (numbers or names) that never touch.
      if (!v.is_array()) return fail("/ignoreCollisions", "expected a list of [layer, layer] pairs");
      for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string where = "/ignoreCollisions/" + std::to_string(i);
        if (!v[i].is_array() || v[i].size() != 2) return fail(where, "expected [layer, layer]");
        int ab[2];
        for (int k = 0; k < 2; ++k) {
          const auto& e = v[i][static_cast<std::size_t>(k)];
          std::string why;
          if (e.is_string()) {
            ab[k] = s.layerFromName(e.get<std::string>());
          } else if (!jsonInt(e, ab[k], why, 0, 31)) {
            // The reason in why is dropped; -1 leads to the "unknown layer" error below.
            ab[k] = -1;
          }
          if (ab[k] < 0) return fail(where + "/" + std::to_string(k), "unknown layer");
        }
        s.setLayersCollide(ab[0], ab[1], false);
      }
    } else if (key == "gravity") {
      if (!v.is_array() || v.size() != 3) return fail("/gravity", "expected [x, y, z]");
      float g[3];
      std::string why;
      // jsonFloat is tested first, because g[k] has no value when it fails.
      for (std::size_t k = 0; k < 3; ++k)
        if (!jsonFloat(v[k], g[k], why) || std::fabs(g[k]) > kMaxGravity)
          return fail("/gravity/" + std::to_string(k), "expected m/s² from -1000 to 1000");
      s.gravity = {g[0], g[1], g[2]};
    } else if (key == "fixedTimestep") {
      // A step so short that it does not move the clock on would never end a frame's catching up.
      std::string why;
      float step = 0.0f;
      if (!jsonFloat(v, step, why) || step < kMinFixedTimestep || step > kMaxFixedTimestep)
        return fail("/fixedTimestep", "expected seconds from 0.001 to 0.1");
      s.fixedTimestep = step;
    } else if (key == "comment" || key.rfind("//", 0) == 0) {
      // Notes for whoever edits the file.
    } else {
      // Refused rather than skipped, so a misspelt name cannot pass as a default.
      return fail("/" + key, "unknown setting");
    }
  }
  // Reached only after every key has passed.
  out = s;
  return true;
}

}  // namespace qm
