#pragma once
// Runtime-internal: where the GUI reads its data files (skins, the font list). Set once by the app.

#include <string>

namespace qm::gui {

void setDataRoot(std::string root);
/// The data folder ("" until set: files are then looked up relative to the working directory).
const std::string& dataRoot();
/// `relative` under the data folder.
std::string dataPath(const std::string& relative);

}  // namespace qm::gui
