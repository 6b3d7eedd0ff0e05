#pragma once
// What the parts of a checkpoint course share: finding their controller.

namespace qm {
class GameObject;
}

class CheckMain;

namespace course {

/// The CheckMain a course part belongs to: the nearest one on the part or above it, else the one on the scene
/// object "Mission" (logged when there is none).
CheckMain* controllerOf(const qm::GameObject& part);

}  // namespace course
