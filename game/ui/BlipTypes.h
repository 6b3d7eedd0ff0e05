#pragma once
// The symbol a tracked object shows on the radar (TrackedObject::BlipType, stored as its number).

enum class BlipTypes { Dot = 0, Diamond = 1, X = 2, Square = 3, Triangle = 4 };
