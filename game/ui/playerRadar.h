#pragma once
// The radar as a proximity beeper for one target (beside a RadarController with copterradar set): the nearer the
// target, the shorter the radar's refresh period (from maxblip at the edge of the range down to minblip), and the
// radar beeps once per refresh while the target is within range. At or beyond range it is silent.
//
// Units: m, s. Engine calls: start (first active: the camera, the range, the beep's source), update (each frame:
// the distance and the refresh period).

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class RadarController;
namespace qm {
class AudioSource;
}

class playerRadar : public qm::Behaviour {
 public:
  static constexpr float kBeepVolume = 0.1f;

  qm::Ref<qm::GameObject> copter;             ///< "Main Camera"
  qm::Ref<qm::GameObject> car;                ///< the target (scene data)
  float dist = 0.0f;                          ///< m to the target, at most maxdist
  float maxdist = 0.0f;                       ///< m, the radar's RadarRange
  qm::Ref<RadarController> radar;             ///< the radar on this object
  float minblip = 0.2f;                       ///< s, the shortest refresh period (scene data)
  float maxblip = 2.0f;                       ///< s, the longest (scene data)
  float blip = 0.0f;                          ///< s, the current period
  qm::SoundAddress blipsound = "radar_beep";  ///< the beep
  qm::Ref<qm::AudioSource> sfx;               ///< its source (on this object)

  /// The refresh period for a target `distance` m away on a radar of `range` m.
  static float period(float distance, float range, float minblip, float maxblip);
  /// Beeps once if the target is within range.
  void sfxRadar();

 protected:
  void start() override;
  void update() override;
};
