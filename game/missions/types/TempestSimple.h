#pragma once
// Bad weather for a mission that has none of its own (the storm rescue): the storm's gusts and rainy sky
// (StormGusts) while the mission lives, the calm between two gusts lasting 1 or 2 s and the first gust 3.5 s after
// creation. No gust acts while findMission is set (only the sky changes) or while the person climbs the rescue
// ladder (the helicopter holds still then).
//
// Engine calls: awake (creation: the storm begins, the first gust is timed), fixedUpdate (each physics step: the
// gust), onDestroy (the fair weather back).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/missions/types/StormGusts.h"

class RescueHeli;

class TempestSimple : public qm::Behaviour, public StormGusts {
 public:
  static constexpr float kCalm = 1.0f;  ///< s, the shorter calm between two gusts

  qm::Ref<RescueHeli> myMission;  ///< the rescue whose climb stops the gusts
  bool findMission = false;       ///< only the sky changes: no gusts

  TempestSimple() : StormGusts(4500.0f, 4200.0f, kCalm) {}

  /// A gust starts (run by name); it stops after 2.5 or 3.5 s.
  void ForceForce();
  /// The gust stops (run by name); the next starts after 1 or 2 s.
  void StopForce();

 protected:
  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  bool gustsHeld() const;
};
