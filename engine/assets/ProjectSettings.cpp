#include "engine/assets/ProjectSettings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace qm {
namespace {
ProjectSettings& storage() {
  static ProjectSettings s;
  return s;
}
const std::string kEmpty;
}  // namespace

ProjectSettings::ProjectSettings() {
  matrix_.fill(0xFFFFFFFFu);
  layers[0] = "Default";
}

ProjectSettings& ProjectSettings::current() { return storage(); }

void ProjectSettings::install(const ProjectSettings& settings) { storage() = settings; }

int ProjectSettings::layerFromName(const std::string& name) const {
  for (int i = 0; i < 32; ++i)
    if (!name.empty() && layers[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& ProjectSettings::layerName(int layer) const {
  return layer >= 0 && layer < 32 ? layers[static_cast<std::size_t>(layer)] : kEmpty;
}

bool ProjectSettings::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (matrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void ProjectSettings::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    auto& row = matrix_[static_cast<std::size_t>(x)];
    row = collide ? (row | (1u << y)) : (row & ~(1u << y));
  };
  set(a, b);
  set(b, a);
}

bool ProjectSettings::isKnownTag(const std::string& tag) const {
  return tag == "Untagged" || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool ProjectSettings::load(const std::string& path, ProjectSettings& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = path + ": not a JSON object";
    return false;
  }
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
          if (e.is_number_integer()) {
            ab[k] = e.get<int>();
          } else if (e.is_string()) {
            ab[k] = s.layerFromName(e.get<std::string>());
          } else {
            ab[k] = -1;
          }
          if (ab[k] < 0 || ab[k] > 31) return fail(where + "/" + std::to_string(k), "unknown layer");
        }
        s.setLayersCollide(ab[0], ab[1], false);
      }
    } else if (key == "gravity") {
      if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        return fail("/gravity", "expected [x, y, z]");
      s.gravity = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    } else if (key == "fixedTimestep") {
      if (!v.is_number() || v.get<float>() <= 0.0f) return fail("/fixedTimestep", "expected a positive number");
      s.fixedTimestep = v.get<float>();
    } else if (key == "comment" || key.rfind("//", 0) == 0) {
      // Notes for whoever edits the file.
    } else {
      return fail("/" + key, "unknown setting");
    }
  }
  out = s;
  return true;
}

}  // namespace qm
