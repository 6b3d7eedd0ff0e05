#pragma once
// The radar (on the radar display's object): marked objects of the world (TrackedObject) shown as blips on a disc
// around the centre object ("Main Camera"), with a beam that turns BeamSpeed degrees a physics step.
//
// Realistic mode: every RadarSpeed seconds (every physics step when 0) each blip may be refreshed once more; it is
// placed when the beam's angle is below its own angle, then flashes wide and fades out. Realtime mode: every blip
// follows its object each frame. A blip hides whenever its object is RadarRange or more away horizontally.
// With copterradar a playerRadar on the same object sets the refresh period and beeps once per refresh.
//
// Markers queue themselves (RegisterTrackedObject, UnregisterTrackedObject); the queues are applied after the
// display, at the end of each frame update. A radar's creation drops whatever was queued before it.
//
// Units: world m for the range; local units on the disc (radius RadarGeometry::kDiscRadius); degrees; seconds.
// Engine calls: awake (creation: the queues dropped), start (first active: playerRadar, RadarCenter),
// fixedUpdate (each physics step: the beam and the refresh clock), update (each frame: the blips, the queues).

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

class TrackedObject;
class playerRadar;

class RadarController : public qm::Behaviour {
 public:
  /// One tracked object and its blip.
  struct BlipContainer {
    qm::Ref<qm::GameObject> trackedObject;  ///< the marked world object
    std::uint64_t trackedId = 0;            ///< its instance id (what removal matches, also once it is gone)
    qm::Ref<qm::GameObject> blip;           ///< its symbol, a child of the radar
    bool dirty = false;                     ///< the blip may be refreshed
  };

  bool copterradar = false;                                ///< a playerRadar here sets the period and beeps
  qm::Ref<playerRadar> radaro;                             ///< that companion (found when first active)
  qm::Ref<qm::GameObject> RadarCenter;                     ///< the radar's centre in the world ("Main Camera")
  float BeamSpeed = 5.0f;                                  ///< degrees the beam turns per physics step
  float RadarSpeed = 0.0f;                                 ///< s, the refresh period
  float nowspeed = 0.0f;                                   ///< s since the last refresh
  float RadarRange = 40.0f;                                ///< m shown at the edge of the disc
  qm::Color DefaultBlipColor{0.0f, 255.0f, 0.0f, 255.0f};  ///< 8-bit channels (0..255): blips without an override
  bool FixedRadarRotation = true;                          ///< north up; false: the display turns with the heading
  int RadarMode = 0;                                       ///< RadarModes
  qm::TemplateAddress BlipDot = "UI/Radar/BlipDot";        ///< the symbol templates, one per shape
  qm::TemplateAddress BlipDiamond = "UI/Radar/BlipDiamond";
  qm::TemplateAddress BlipX = "UI/Radar/BlipX";
  qm::TemplateAddress BlipSquare = "UI/Radar/BlipSquare";
  qm::TemplateAddress BlipTriangle = "UI/Radar/BlipTriangle";
  bool BlipOpacityChange = true;  ///< revealed blips fade out
  qm::Ref<qm::GameObject> Beam;   ///< the beam, a child turning about the radar's forward axis
  std::vector<BlipContainer> trackedObjects;

  /// Queue a marker for adding or removal (any radar of the scene applies the queue at its next frame update).
  static void RegisterTrackedObject(TrackedObject& trackedObject);
  static void UnregisterTrackedObject(TrackedObject& trackedObject);

  /// The beam's own angle about the display's axis, degrees in [0, 360) (0 without a beam).
  float beamAngle() const;
  /// The container of a world object, or null.
  const BlipContainer* containerOf(const qm::GameObject& tracked) const;

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void update() override;

 private:
  struct Pending {
    std::uint64_t id = 0;
    qm::Ref<TrackedObject> marker;
  };
  static std::mutex trackMutex_, untrackMutex_;
  static std::vector<Pending> objectsToTrack, objectsToStopTracking;

  void checkObjectTrackingChanges();
  void addTracked(TrackedObject& marker);
  void removeTracked(std::uint64_t id);
  qm::GameObject* newBlip(int blipType);
};
