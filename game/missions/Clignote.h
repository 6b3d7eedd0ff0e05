#pragma once
// The end pad's blinker, on "EndMission" beside EndMission: while it warns, the pad's renderer blinks between the
// warning colour and white and the pad accepts a landing. It starts un-armed; the mission's controller arms it when
// its goal is met (setWarning(true)). A template whose controller never arms its pad sets armedAtStart.
//
// Engine calls: start (first active: armed when armedAtStart).

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "game/missions/MissionPartners.h"

namespace qm {
class MeshRenderer;
}

class Clignote : public qm::Behaviour, public EndPadBlinker {
 public:
  bool isWarning = false;                        ///< blinking: the pad takes a landing
  bool armedAtStart = false;                     ///< warn from the start (pads no controller arms)
  qm::Ref<qm::MeshRenderer> target;              ///< the renderer that blinks; none: this object's
  qm::Color warnColor{1.0f, 0.78f, 0.1f, 1.0f};  ///< the lit half of a blink
  float period = 0.4f;                           ///< s per half blink
  bool lit = false;                              ///< the renderer shows warnColor now

  void setWarning(bool on) override;
  bool warning() const override { return isWarning; }
  /// Stops warning and leaves the renderer in `color`.
  void stopWith(const qm::Color& color);
  /// One half blink (named call, repeated while warning).
  void Warn1();

 protected:
  void start() override;

 private:
  void paint(const qm::Color& color);
};
