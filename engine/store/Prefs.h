#pragma once
// The game's one settings store (stored settings and progress), opened by the app at start. Until then it is an
// empty memory-only store, so game code and tests can always use it.

#include "engine/store/SettingsStore.h"

namespace qm {

/// The process-wide settings store.
SettingsStore& prefs();
/// Replaces the process-wide store (the app at start; tests).
void installPrefs(SettingsStore store);

}  // namespace qm
