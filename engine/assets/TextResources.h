#pragma once
// Text resources of the data folder, addressed by path without extension: "Localization/values-fr/strings" is
// <data folder>/Localization/values-fr/strings.xml, or else .../strings.txt. Used at start-up by the localization
// tables; safe to call from any thread.

#include <string>

namespace qm {

class TextResources {
 public:
  TextResources() = delete;

  /// The data folder resources are read from (set by the app at start; the build tree's assets folder until then).
  static void setRoot(std::string root);
  static std::string root();

  /// Full path of the file that holds the resource (".xml" tried first, then ".txt"), or empty when neither exists
  /// or the path is not a resource path: empty, absolute, or climbing out of the data folder with "..".
  static std::string locate(const std::string& path);
  static bool exists(const std::string& path) { return !locate(path).empty(); }
  /// Reads the whole resource into `out` (bytes as stored; UTF-8 for the game's files). False, with `out` left
  /// empty, when it does not exist or cannot be read.
  static bool load(const std::string& path, std::string& out);
};

}  // namespace qm
