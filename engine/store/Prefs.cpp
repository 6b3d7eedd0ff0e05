/*
 * Keeps one settings store in a function-local static; installPrefs() assigns over it, so
 * references from prefs() stay valid.
 */
#include "engine/store/Prefs.h"

namespace qm {
namespace {
SettingsStore& storage() {
  static SettingsStore store;
  return store;
}
}  // namespace

SettingsStore& prefs() { return storage(); }

void installPrefs(SettingsStore store) { storage() = std::move(store); }

}  // namespace qm
