/*
 * Reads material settings from JSON and shares the results by address. load looks in the cache
 * first, then reads the file, has parse fill a new material and stores the outcome, failures
 * included. parse itself does not touch the material cache, but it loads the main texture, so a
 * missing texture fails the whole material. Code that wants its own variant clones a shared
 * material instead of changing it for every user.
 */
#include "engine/render/Material.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldJson.h"
#include "engine/assets/JsonData.h"
#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace qm {
namespace {

// The mutex guards the map only, not the materials in it. A nullptr entry marks an address that
// has already failed.
struct MaterialCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Material>> byAddress;
};

MaterialCache& materialCache() {
  static MaterialCache c;
  return c;
}

}  // namespace

bool Material::parse(const std::string& text, const std::string& label, Material& out, std::string& error) {
  using nlohmann::json;
  json doc;
  if (!parseJsonData(text, label, doc, error)) return false;
  if (!doc.is_object()) {
    error = label + ": /: expected an object of material settings";
    return false;
  }
  // Settings are gathered in a local material, so `out` stays as it was when any key fails.
  Material m;
  std::vector<PendingRef> refs;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    const std::string path = "/" + key;
    DataError e;
    bool ok = true;
    // "comment" and keys that start with "//" are notes for people and are skipped before the
    // unknown-key check.
    if (key == "comment" || key.rfind("//", 0) == 0) continue;
    if (key == "color")
      ok = fieldFromJson(it.value(), &m.color, fieldTypeOf<Color>(), path, refs, e);
    else if (key == "emission")
      ok = fieldFromJson(it.value(), &m.emission, fieldTypeOf<Color>(), path, refs, e);
    else if (key == "textureOffset")
      ok = fieldFromJson(it.value(), &m.mainTextureOffset, fieldTypeOf<Vec2>(), path, refs, e);
    else if (key == "textureScale")
      ok = fieldFromJson(it.value(), &m.mainTextureScale, fieldTypeOf<Vec2>(), path, refs, e);
    else if (key == "transparent")
      ok = fieldFromJson(it.value(), &m.transparent, fieldTypeOf<bool>(), path, refs, e);
    else if (key == "unlit")
      ok = fieldFromJson(it.value(), &m.unlit, fieldTypeOf<bool>(), path, refs, e);
    else if (key == "fog")
      ok = fieldFromJson(it.value(), &m.fog, fieldTypeOf<bool>(), path, refs, e);
    else if (key == "doubleSided")
      ok = fieldFromJson(it.value(), &m.doubleSided, fieldTypeOf<bool>(), path, refs, e);
    else if (key == "vertexColors")
      ok = fieldFromJson(it.value(), &m.vertexColors, fieldTypeOf<bool>(), path, refs, e);
    else if (key == "mainTexture") {
      std::string address;
      ok = fieldFromJson(it.value(), &address, fieldTypeOf<std::string>(), path, refs, e);
      // An empty address is valid and leaves the material without a texture.
      if (ok && !address.empty()) {
        m.mainTexture = Texture::load(address);
        if (!m.mainTexture) {
          error = label + ": " + path + ": texture '" + address + "' cannot be loaded";
          return false;
        }
      }
    } else {
      error = label + ": " + path + ": unknown material key";
      return false;
    }
    if (!ok) {
      e.file = label;
      error = e.text();
      return false;
    }
  }
  // The file carries no name, so the caller's name is saved across the assignment, which would
  // otherwise clear it.
  const std::string name = out.name;
  out = m;
  out.name = name;
  return true;
}

std::shared_ptr<Material> Material::load(const std::string& address) {
  MaterialCache& c = materialCache();
  {
    // The lock ends with this block because `failed` takes the same mutex again, and std::mutex is
    // not recursive.
    std::lock_guard lock(c.mutex);
    auto it = c.byAddress.find(address);
    // This may be the nullptr of an earlier failure, returned without a second report.
    if (it != c.byAddress.end()) return it->second;
  }
  // Like a mesh, a material many renderers share is read and reported once.
  auto failed = [&](const std::string& why) {
    reportDataError(why);
    std::lock_guard lock(c.mutex);
    c.byAddress[address] = nullptr;
    return nullptr;
  };
  // ".." is refused anywhere in the address, so even "a..b" does not pass.
  if (address.empty() || address.find("..") != std::string::npos || address.front() == '/')
    return failed("'" + address + "' is not a material address");
  const std::string label = "materials/" + address + ".json";
  std::ifstream in(std::filesystem::path(Texture::assetsRoot()) / label, std::ios::binary);
  if (!in) return failed("material '" + address + "' not found (" + label + ")");
  std::stringstream text;
  text << in.rdbuf();
  auto m = std::make_shared<Material>();
  m->name = address;
  std::string error;
  if (!parse(text.str(), label, *m, error)) return failed(error);
  std::lock_guard lock(c.mutex);
  c.byAddress[address] = m;
  return m;
}

// Materials still held elsewhere live on through their shared_ptr; later loads read the files
// again, including ones that failed before.
void Material::clearCache() {
  std::lock_guard lock(materialCache().mutex);
  materialCache().byAddress.clear();
}

bool Material::setMainTexture(const std::string& address) {
  if (address.empty()) {
    mainTexture.reset();
    return true;
  }
  // The new texture is assigned only once it has loaded, so a failure keeps the old one.
  auto t = Texture::load(address);
  if (!t) return false;
  mainTexture = std::move(t);
  return true;
}

// The texture is shared with the original, not copied. Cloning a clone adds the suffix again.
std::shared_ptr<Material> Material::clone() const {
  auto m = std::make_shared<Material>(*this);
  m->name = name + " (Instance)";
  return m;
}

// The name is left out on purpose of the comparison, and textures compare by pointer: two texture
// objects with equal pixels count as different.
bool Material::sameLook(const Material& o) const {
  return color == o.color && mainTexture == o.mainTexture && mainTextureOffset == o.mainTextureOffset &&
         mainTextureScale == o.mainTextureScale && transparent == o.transparent && emission == o.emission &&
         unlit == o.unlit && fog == o.fog && doubleSided == o.doubleSided && vertexColors == o.vertexColors;
}

}  // namespace qm
