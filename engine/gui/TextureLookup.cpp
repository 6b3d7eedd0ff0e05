#include <map>

#include "engine/gui/GuiRuntime.h"
#include "engine/render/Texture.h"

namespace qm::gui {

std::shared_ptr<Texture> textureAt(const std::string& address) {
  // Failures are kept too: a missing picture is reported once, not every frame it would be drawn.
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  if (address.empty()) return nullptr;
  auto it = cache.find(address);
  if (it != cache.end()) return it->second;
  auto t = Texture::load(address);
  cache[address] = t;
  return t;
}

ImTextureID textureId(Texture& texture) { return &texture; }

}  // namespace qm::gui
