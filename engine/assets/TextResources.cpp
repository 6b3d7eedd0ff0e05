#include "engine/assets/TextResources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace qm {
namespace {

namespace fs = std::filesystem;

struct State {
  std::mutex mutex;
  std::string root = QM_DEFAULT_ASSETS;
};

State& state() {
  static State s;
  return s;
}

constexpr const char* kExtensions[] = {".xml", ".txt"};

// A resource path names something inside the data folder: relative, and never stepping up out of it (a ".."
// anywhere is refused rather than resolved, so "a/../b" is not a way around the check either).
bool isResourcePath(const std::string& path) {
  if (path.empty()) return false;
  const fs::path p(path);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const fs::path& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

void TextResources::setRoot(std::string root) {
  std::lock_guard lock(state().mutex);
  state().root = std::move(root);
}

std::string TextResources::root() {
  std::lock_guard lock(state().mutex);
  return state().root;
}

std::string TextResources::locate(const std::string& path) {
  if (!isResourcePath(path)) return {};
  const fs::path base = fs::path(root()) / path;
  for (const char* ext : kExtensions) {
    fs::path file = base;
    file += ext;
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file.string();
  }
  return {};
}

bool TextResources::load(const std::string& path, std::string& out) {
  out.clear();
  const std::string file = locate(path);
  if (file.empty()) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  out = std::move(text);
  return true;
}

}  // namespace qm
