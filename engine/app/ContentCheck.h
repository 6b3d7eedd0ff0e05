#pragma once
// Runtime-internal: the content check run by tools/check_content and the tests. It builds every scene and template
// of a data folder (unknown types and fields, wrong value types, dangling references, unknown tags and layers are
// build errors) and resolves every asset address field (AssetAddress, also inside lists and structs) of every
// component against the folder, by the table of engine/core/AssetAddress.h.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AssetAddress.h"

namespace qm {

class AssetDatabase;

struct ContentReport {
  std::vector<std::string> problems;  ///< one line each: "<file>: <object path>: <what is wrong>"
  std::size_t scenes = 0;
  std::size_t templates = 0;
  std::size_t skipped = 0;  ///< templates left out on request
};

/// Whether `address` names an existing asset of that kind in the database's folder. False with `expected` saying
/// what was looked for ("sounds/rotor.wav") when it does not.
bool assetResolves(const AssetDatabase& db, AssetKind kind, const std::string& address, std::string& expected);

/// Checks the data folder `root`, whose project settings must already be installed. Templates whose address is in
/// `skippedTemplates` are not built (content waiting for a component type this build does not have).
ContentReport checkContent(const std::string& root, const std::set<std::string>& skippedTemplates = {});

}  // namespace qm
