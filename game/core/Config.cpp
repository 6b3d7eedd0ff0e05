#include "game/core/Config.h"

#include "engine/core/TypeRegistry.h"

void Config::resetToDefaults() {
#define QM_CONFIG_RESET(type, name, value, what) name = value;
  QM_CONFIG_FIELDS(QM_CONFIG_RESET, QM_CONFIG_RESET)
#undef QM_CONFIG_RESET
}

// The state dump lists the plain values under "config", each by its own name. The skin, the toast and the mission
// records are not plain values and stay out of it.
QM_STATIC_RECORD(Config, "config") {
#define QM_CONFIG_RECORD(type, name, value, what) record.field(#name, &Config::name);
#define QM_CONFIG_SKIP(type, name, value, what)
  QM_CONFIG_FIELDS(QM_CONFIG_RECORD, QM_CONFIG_SKIP)
#undef QM_CONFIG_RECORD
#undef QM_CONFIG_SKIP
}
