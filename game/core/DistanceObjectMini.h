#pragma once
// Marks its object as a small decoration: hidden beyond a third of Config::ObjectDistance.
// The render-distance manager (ManageObject) finds the marked objects when it is created and shows or hides them
// on its refresh frames. No behaviour of its own.

#include "engine/core/Component.h"

class DistanceObjectMini : public qm::Component {};
