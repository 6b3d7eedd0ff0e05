#pragma once
// A mission's zone volume that counts the helicopter in it (a trigger volume below "Mission"). The helicopter has
// several colliders on its layer: each one entering counts and tells the zone's mission it is in; the zone is left
// only when the last one has gone. Each mission's zone says what entering and emptying it do.
//
// Engine calls: onTriggerEnter and onTriggerExit (after a physics step).

#include "engine/core/Behaviour.h"

class HelicopterZone : public qm::Behaviour {
 public:
  int nbCol = 0;  ///< the helicopter's colliders inside

  void onTriggerEnter(qm::Collider& other) override;
  void onTriggerExit(qm::Collider& other) override;

 protected:
  /// Whether `c` is one of the helicopter's colliders the zone counts (by default: any on the helicopter's layer).
  virtual bool counts(const qm::Collider& c) const;
  /// One of them came in (the count already raised).
  virtual void entered() = 0;
  /// The last of them has left (the count back at 0).
  virtual void emptied() {}
};
