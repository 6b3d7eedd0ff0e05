/*
 * Holds the data folder in one function-local string and joins relative paths to it with a slash.
 */
#include "engine/gui/GuiPaths.h"

namespace qm::gui {
namespace {
std::string& root() {
  static std::string r;
  return r;
}
}  // namespace

void setDataRoot(std::string r) { root() = std::move(r); }
const std::string& dataRoot() { return root(); }
std::string dataPath(const std::string& relative) { return root().empty() ? relative : root() + "/" + relative; }

}  // namespace qm::gui
