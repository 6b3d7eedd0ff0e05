#pragma once
// One ring of a checkpoint course: a hoop whose own material (and that of a child "torusgrand", when there is one)
// shows color1 while it is the ring to fly through next and color2 otherwise. Its trigger volume fills the hole;
// the helicopter (layer 8) entering it while the ring is active validates it on the course's CheckMain, found on
// the nearest "Mission" above it (else the scene object "Mission"). A passed ring is hidden; entering a ring that is
// not the active one does nothing. The ring's body carries ConeTouched markers, so grazing it counts a touch.
// Engine calls: awake (materials, controller, ordinary colour), trigger enter.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace qm {
class Collider;
class MeshRenderer;
}  // namespace qm

class CheckMain;

class CheckWarn : public qm::Behaviour {
 public:
  // --- scene data ---
  qm::Ref<CheckWarn> nextCheck;                 ///< the ring after this one; empty on the last ring
  qm::Color color1{1.0f, 0.55f, 0.05f, 1.0f};   ///< colour of the ring to fly through next
  qm::Color color2{0.25f, 0.55f, 1.0f, 0.55f};  ///< colour of every other ring

  // --- state ---
  qm::Ref<qm::MeshRenderer> thisRenderer;   ///< the ring's own renderer
  qm::Ref<qm::MeshRenderer> childRenderer;  ///< the child "torusgrand"'s renderer, when there is one
  qm::Ref<CheckMain> myCheckmain;
  bool isActive = false;  ///< this is the ring to fly through next

  /// Makes this the ring to fly through next.
  void startClignote();
  /// Makes it an ordinary ring; `desactive` also hides it (its object is deactivated).
  void stopClignote(bool desactive);

  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void awake() override;

 private:
  void paint(const qm::Color& c);
};
