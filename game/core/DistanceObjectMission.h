#pragma once
// Marks its object as a mission decoration: hidden beyond Config::ObjectDistance while no mission runs.
// The render-distance manager (ManageObject) finds the marked objects when it is created and shows or hides them
// on its refresh frames. No behaviour of its own.

#include "engine/core/Component.h"

class DistanceObjectMission : public qm::Component {};
