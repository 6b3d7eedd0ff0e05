#pragma once
// The base of every mission's controller: the component on the object "Mission" inside a placed mission template.
//
// What the mission manager guarantees before the controller's first frame (its first `start`):
//   - Config::currentMISSION is the catalogue record of the mission, Config::MissionStep is mstepInGame and
//     Config::Step is stepInGameButNotReady;
//   - the helicopter ("Player") stands repaired at the start point's SpawnStart pose, the controls are shown and the
//     HUD text was cleared;
//   - the start point's speed, camera, crash and airborne settings are applied and the second button is shown when
//     the record's HasSB is set.
// What the controller does:
//   - at start it resets the score slots it uses (Config::winScore "0", currentScore, currentScore2, currentScore3),
//     writes its objective (MissionWriter::ecrireTopLeft) and sets the second button's picture off
//     (MissionControls::RefreshSecondBTTexture(false));
//   - it finishes either on the end pad (it arms the pad's blinker; the pad then calls MissionOK for the kinds whose
//     type the end-pad table lists, then MissionFlow::WinMission), or by itself (sets Config::winNbStar and
//     Config::winScore, calls WinMission once);
//   - it fails by calling MissionFlow::LostMission once, optionally after MissionWriter's failure reason;
//   - while Config::Step is stepFinFailed (the lost screen) it stops its sounds and timed calls and reports nothing.
// The controller and everything in the template are destroyed when the mission is cleared; nothing outside keeps a
// reference to it except through handles that empty themselves.

#include "engine/core/Behaviour.h"

class MissionController : public qm::Behaviour {
 public:
  /// m/s, the helicopter's top forward speed inside the slow zone of the kinds that have one; leaving the zone (or
  /// finishing the task there) gives back the top speed the controller kept before.
  static constexpr float kSlowSpeed = 15.0f;

  /// Called by the end pad for the kinds listed in the end-pad table, just before the win: sets Config::winNbStar
  /// (1..3) and Config::winScore (the score as text).
  virtual void MissionOK() {}
};
