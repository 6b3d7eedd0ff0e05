#pragma once
// Markers on what a checkpoint course forbids touching (the rings' bodies, cones, marked ground). Each time a
// helicopter collider (layer 8) enters one, by trigger or by contact, the course's CheckMain counts a touch; the
// controller is the nearest one above the marker, else the one on the scene object "Mission". ConeTouched and
// GrassTouched behave alike; the two names tell the designer's intent apart.
// Engine calls: awake (controller), trigger and collision enter.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace qm {
class Collider;
struct Collision;
}  // namespace qm

class CheckMain;

class ConeTouched : public qm::Behaviour {
 public:
  qm::Ref<CheckMain> myCheckmain;

  void onTriggerEnter(qm::Collider& other) override;
  void onCollisionEnter(const qm::Collision& collision) override;

 protected:
  void awake() override;

 private:
  void touchedBy(const qm::Collider& other);
};

/// The same marker on ground that must not be touched.
class GrassTouched : public ConeTouched {};
