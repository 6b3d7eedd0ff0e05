#include "game/world/ColorBox.h"

#include "engine/core/TypeRegistry.h"

QM_COMPONENT(ColorBox, qm::Behaviour) { type.field("mt", &ColorBox::mt); }

// The published set is class-wide; the state dump shows it under its own name.
QM_STATIC_RECORD(ColorBoxRecord, "ColorBox") { record.field("mts", &ColorBox::mts); }
