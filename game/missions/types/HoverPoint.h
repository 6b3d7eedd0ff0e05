#pragma once
// A hover point of a mission (a trigger volume below "Mission"): the helicopter's body (a collider tagged "Body" on
// the helicopter's layer) entering it is the moment the mission waits for (the rescue's climb, the cow's hook). Its
// arrow markers turn with the helicopter's heading, showing the way it faces. Each mission's own hover point says
// what the entry does.
//
// Engine calls: start (first active: the helicopter), update (each frame: the arrows), onTriggerEnter (after a
// physics step).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

class HoverPoint : public qm::Behaviour {
 public:
  qm::Ref<qm::GameObject> myHeli;                ///< "Player"
  std::vector<qm::Ref<qm::GameObject>> Fleches;  ///< arrow markers, turned to the helicopter's heading
  qm::Vec3 tmp;                                  ///< degrees: the arrows' pitch (x) and roll (z)

  void onTriggerEnter(qm::Collider& other) override;

 protected:
  void start() override;
  void update() override;
  /// The helicopter's body has entered the volume.
  virtual void reached() = 0;
};
