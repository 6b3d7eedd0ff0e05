#pragma once
// Marks its object as a decoration: hidden beyond Config::ObjectDistance.
// The render-distance manager (ManageObject) finds the marked objects when it is created and shows or hides them
// on its refresh frames. No behaviour of its own.

#include "engine/core/Component.h"

class DistanceObject : public qm::Component {};
