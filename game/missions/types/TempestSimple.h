#pragma once
// Bad weather for a mission that has none of its own (the storm rescue): random gusts push the helicopter sideways
// and up or down and roll it, a gust lasting 2.5 or 3.5 s and the calm between two 1 or 2 s. The rainy sky replaces
// the fair one while the mission lives; when the mission's objects are removed the fair sky, the lighting found at
// creation and a level helicopter come back. No gust acts on the ground, while findMission is set, or while the
// person climbs the rescue ladder (the helicopter holds still then).
//
// Units: N for the gust forces (in the helicopter's own axes), s for the cycle.
//
// Engine calls: awake (creation: the skies, the helicopter, the lighting to restore; the first gust 3.5 s later),
// fixedUpdate (each physics step: the gust), onDestroy (the clean-up).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

class HelicopterController;
class RescueHeli;

class TempestSimple : public qm::Behaviour {
 public:
  float rollforce = 0.33f;               ///< size of the roll disturbance (turn command units)
  int isForceForce = 0;                  ///< -1, 0 or 1: the current gust's sideways direction
  int isForceForceUP = 0;                ///< -1, 0 or 1: its vertical direction
  float isForceRoll = 0.0f;              ///< the roll disturbance the gust aims at
  float gustSide = 4500.0f;              ///< N, sideways push of a gust
  float gustUp = 4200.0f;                ///< N, vertical push of a gust
  qm::Ref<qm::GameObject> skyNorm;       ///< "SkyBox"/"SkyNorm", the fair sky (when the scene has one)
  qm::Ref<qm::GameObject> skyRain;       ///< "SkyBox"/"SkyRain", the rainy sky
  qm::Ref<HelicopterController> myHeli;  ///< on "Player"
  qm::Ref<RescueHeli> myMission;         ///< the rescue whose climb stops the gusts
  bool findMission = false;              ///< only the sky changes: no gusts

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
  // The lighting as found at creation, before the mission's storm lighting was applied.
  qm::Color fogColor_, ambient_, sunColor_;
  bool hadSun_ = false;
};
