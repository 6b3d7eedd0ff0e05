#pragma once
// How the start-up and scene controllers reach the subsystems they drive (camera, HUD text, GUI layout, map,
// inputs, pause menu, missions, instruments): by object, by operation name and by registered field name. A partner
// missing from the scene makes the step do nothing, so a scene carries only what it needs and the core does not
// depend on every subsystem.

#include <string>

#include "engine/core/GameObject.h"

/// Calls the operation on the first component of `object` that offers it. False (and nothing happens) when the
/// object is null or nothing on it offers the operation.
bool callOperation(qm::GameObject* object, const std::string& op, const std::string& arg = "");
/// Calls the operation on every component of the registered type `componentType` on active objects. Returns how
/// many were called.
int callOnEvery(const std::string& componentType, const std::string& op);
/// Reads the registered float field `field` of the component of type `componentType` on `object`; false when any
/// of them is missing.
bool readFloatField(qm::GameObject* object, const std::string& componentType, const std::string& field, float& out);
