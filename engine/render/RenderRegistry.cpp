#include "engine/render/RenderRegistry.h"

#include <memory>
#include <unordered_map>

namespace qm {

RenderLists& renderLists(const World& world) {
  // Worlds live on one thread each; components register from their world's thread.
  thread_local std::unordered_map<const World*, std::unique_ptr<RenderLists>> lists;
  auto& slot = lists[&world];
  if (!slot) slot = std::make_unique<RenderLists>();
  return *slot;
}

}  // namespace qm
