#pragma once
// What the magnet can lift (a wreck, a container): an object on layer 11 tagged "Aimant" with a body. It glows while
// the magnet's detection volume (layer 14) is around it, is heavy on the ground (massGround) and light while carried
// (massFly), falls faster than gravity alone while loose (an extra 8 m/s² down), thuds when it lands after having
// been carried, and, when canFlip, counts once in Config::currentScore3 when it lies turned over (pitch or roll
// strictly between 80 and 280 degrees) while not held.
//
// Engine calls: awake (creation: its object, its renderers' colours), update (each frame: the re-grab delay, the
// flip), fixedUpdate (each physics step: the extra weight), onTriggerEnter/Exit and onCollisionEnter (after a
// physics step: the glow, the thud).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace qm {
class Body;
class MeshRenderer;
}  // namespace qm

class CanMagnet : public qm::Behaviour {
 public:
  static constexpr float kExtraWeight = 8.0f;  ///< m/s², added downwards while not held
  static constexpr float kRegrabDelay = 1.0f;  ///< s after a release before it can be grabbed again

  bool isConnect = false;  ///< held by the magnet
  bool isInTrash = false;  ///< delivered: the magnet no longer takes it (set by the missions)
  bool canFlip = false;    ///< its flips are counted
  bool isFlip = false;     ///< a flip has been counted
  qm::Color colorActive = qm::Color(1.0f, 0.85f, 0.3f, 1.0f);  ///< tint while the magnet is near
  float countBeforeConnect = 0.0f;  ///< s left before it can be grabbed again after a release
  float massFly = 8.0f;             ///< kg while carried
  float massGround = 80.0f;         ///< kg after a release
  bool isConnectedOnce = false;     ///< it has been carried at least once
  qm::Ref<qm::GameObject> thisT;    ///< its object
  /// The car's driver when it is a car (scene data; a checkpoint car's AIMain on the same object when not given);
  /// grabbing such a car strips its driving, and a checkpoint car's driver (AIMain) is told that the car is gone.
  qm::Ref<qm::Behaviour> myAi;

  /// Its body (on its own object), or null.
  qm::Body* body() const;
  /// Multiplies each of its renderers' own colour by `tint` (white: its own colours).
  void tint(const qm::Color& tint);
  /// Makes a traffic car a plain physics object: every behaviour on the object but this one is removed, and the
  /// children "CollidersWheels" and "Audio" are switched off. The body and its colliders stay.
  void RemoveCarAIScript();
  /// Pitch or roll strictly between 80 and 280 degrees.
  static bool turnedOver(const qm::Vec3& euler);

 protected:
  void awake() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(qm::Collider& other) override;
  void onTriggerExit(qm::Collider& other) override;
  void onCollisionEnter(const qm::Collision& collision) override;

 private:
  struct Paint {
    qm::Ref<qm::MeshRenderer> renderer;
    qm::Color own;
  };
  std::vector<Paint> paints_;
};
