#pragma once
// How the test pilot goes about each kind of mission once it is running, by the catalogue record's Type: how to
// fly at what the HUD arrow points at, and when to press the second action button. Kinds without a row of their
// own fly to the arrow's target and hold over it; the end pad, once it blinks, is always a landing.

#include "game/pilot/FlightDirector.h"

namespace qm {
class GameObject;
class World;
}  // namespace qm

struct MissionBehaviour {
  const char* name;
  /// The manoeuvre at the arrow's target.
  FlightGoal (*approach)(const qm::GameObject& target);
  /// Whether to press the second button this frame, flying `director`'s manoeuvre in state `s`; `sincePress` is
  /// the game time in s since the last press.
  bool (*press)(const FlightDirector& director, const FlightState& s, float sincePress);
  /// Something worth flying to before the arrow's target (a star still to take on the way back), nearest to
  /// `from`; null when there is none. Null for kinds that have nothing of the kind.
  qm::GameObject* (*aside)(qm::World& world, const qm::Vec3& from) = nullptr;
};

/// The row for a mission type (Config::type*); the default row for a type without one.
const MissionBehaviour& behaviourForType(int type);
