#pragma once
// One boar on the road of a boars-on-the-road mission (below "Mission", with a kinematic body and a solid collider
// on its object). It shows only while the helicopter is within `distActiveMesh` (|dx| + |dz|, m) and wakes once,
// while flying, when the helicopter comes within `ActiveDist`: then it walks (typeMoveSlow) or runs (typeMoveFast)
// straight ahead, speeding up by `accMove` per step to `maxSpeed`, until it has gone `distMove`, and turns as it
// goes (typeTurnCircle: `accRot` degrees per step; typeTurnZigZag: `aRot` × sin(game time × `accRot`)). The
// helicopter touching it counts one hit (SanglierMain::TouchObject) and the boar dies: it counts only once.
// On a map with terrain it keeps its feet on the ground.
//
// Units: speeds and distances per physics step in m (maxSpeed 0.1 is 5 m/s at 50 steps per second), angles in
// degrees. Engine calls: start (first active: the controller, the helicopter, the mesh hidden), fixedUpdate (each
// physics step), onCollisionEnter (after a physics step).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class AnimalAnimation;
class SanglierMain;

namespace qm {
class Body;
}

class SanglierOne : public qm::Behaviour {
 public:
  // --- scene data ---
  int ID = 0;
  float ActiveDist = 100.0f;           ///< m (|dx| + |dz|): the helicopter this close wakes the boar
  bool typeMoveSlow = false;           ///< walks once awake
  bool typeMoveFast = false;           ///< runs once awake
  bool typeTurnCircle = false;         ///< turns steadily
  bool typeTurnZigZag = false;         ///< weaves
  float distMove = 20.0f;              ///< m it goes before stopping
  float maxSpeed = 1.0f;               ///< m per step
  float accMove = 1.0f;                ///< m per step, per step
  float accRot = 0.1f;                 ///< degrees per step (circle), or the weave's rate in rad/s of game time
  float aRot = 0.1f;                   ///< degrees per step, the weave's amplitude
  float distActiveMesh = 240.0f;       ///< m (|dx| + |dz|): the boar shows within this
  qm::Ref<qm::GameObject> myRenderer;  ///< the visible boar (a child), hidden while far

  // --- state ---
  bool isActivate = false;      ///< awake and moving or turning
  bool isOnceActivate = false;  ///< has woken (it wakes once)
  bool isDead = false;          ///< hit by the helicopter
  bool meshActive = false;      ///< the mesh shows
  float vitesseXZ = 0.0f;       ///< m per step
  float distTotal = 0.0f;       ///< m gone since waking
  qm::Ref<SanglierMain> myMission;
  qm::Ref<qm::GameObject> player;
  qm::Ref<AnimalAnimation> myAnim;
  qm::Ref<qm::Body> thisRigidbody;

  void onCollisionEnter(const qm::Collision& collision) override;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  bool moves() const { return typeMoveSlow || typeMoveFast; }
  void play(const char* clip, float rate = 1.0f);
  void showMesh(bool show);
};
