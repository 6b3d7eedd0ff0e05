#pragma once
// The intro shot that opens most missions: the camera flies over what the mission is about while the instruction
// panel types its first help line and the flight controls are hidden. A tap ends the shot once more than kTapAfter s
// have passed; it ends by itself after its mission's limit (10 or 12 s). At its end the panel closes, the camera
// goes back behind the helicopter and the controls come back.
//
// Each controller keeps the shot's seconds in its own `count` field and declares its limit:
//   static constexpr MissionIntro kIntro{12.0f};
//   if (StepIntro && kIntro.advance(count)) endIntro();

#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/missions/MissionPartners.h"

class CameraMove;

struct MissionIntro {
  static constexpr float kTapAfter = 2.0f;  ///< s before a tap ends the shot

  float limit = 10.0f;  ///< s after which the shot ends by itself

  /// The shot is over at `elapsed` s with `tapped` in this frame: a tap past kTapAfter, or past the limit.
  bool endsAt(float elapsed, bool tapped) const { return elapsed > kTapAfter && (tapped || elapsed > limit); }
  /// One frame of the shot: adds the frame's time to `elapsed`; true when the shot ends in this frame.
  bool advance(float& elapsed) const;

  /// The shot's end: the instruction panel closes, the camera goes back behind the helicopter, the controls show.
  static void finish(const qm::PartnerRef<MissionWriter>& write, const qm::Ref<CameraMove>& camera,
                     const qm::PartnerRef<MissionControls>& gui);
};

/// The on-screen flight controls shown or hidden as a whole (nothing without a control layout).
void showFlightControls(const qm::PartnerRef<MissionControls>& gui, bool show);
/// A mission's object (its beacon, the star pickups) shown or hidden; nothing when it is not set.
void setShown(const qm::Ref<qm::GameObject>& object, bool shown);
