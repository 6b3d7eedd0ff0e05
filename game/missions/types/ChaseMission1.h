#pragma once
// The night search's controller (on "Mission", catalogue type 42). At night the player flies to a search area
// (the distance to its "Beacon" on screen, a marker over the area); entering it (DockerBslow2) reveals the target -
// a hijacked truck, an escaped cow, or in the night-vision variant smuggled arms - and moves the marker onto it.
// Once the helicopter's spotlight has touched the target (checkSpotlight), the capture gauge fills by `speedAdd`
// points a second without pause; at 100 the mission is won by itself, rated by the capture time (CaptureFinish).
// No intro shot, no star pickups, no pad.
//
// The night: the directional light dimmed and, unless night vision, fog, ambient light and sky from the data
// (NightLighting); all given back when the mission goes. The spotlight (`spotlighto`: a SpotLight and its volume)
// hangs under the helicopter, pointing 24 degrees down ahead of it.
//
// Units: m, s, gauge points (0..100).
// Engine calls: awake (creation: partners, the gauge reset, the camera's second target, the marker, the
// spotlight), start (first active: the texts and the night), update (each frame: the search, CaptureChase's step
// rules), fixedUpdate and lateUpdate (the spotlight follows the helicopter), onDestroy (the day comes back).

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/missions/types/CaptureChase.h"
#include "game/missions/types/NightLighting.h"

namespace qm {
class Light;
class MeshRenderer;
class UIText;
}  // namespace qm

class ChaseMission1 : public CaptureChase {
 public:
  static constexpr float kSpotPitch = 24.0f;  ///< degrees the spotlight points down from the helicopter's nose

  /// Class-wide: the capture progress (0..100) and whether it is rising (set by the spotlight's first touch of the
  /// target); reset when a controller is created.
  static inline float chasingProgress = 0.0f;
  static inline bool isCHASING = false;

  ChaseMission1() : CaptureChase(chasingProgress, isCHASING) {}

  // --- partners (with CaptureChase's; its beacon is at the search area) ---
  qm::Ref<qm::Light> direct;  ///< the light of "Directional light"

  // --- scene data (with CaptureChase's: its bodyFix is the marked thing's body, its capture keeps the marker over
  // the search area, then the target, and its speedAdd counts once the target is found) ---
  qm::Ref<qm::GameObject> goalCapture;  ///< the target (hidden until revealed)
  qm::Ref<qm::GameObject> targetobj;    ///< more of the target, shown with it
  qm::Ref<qm::MeshRenderer> fix2;       ///< the target's body: the visibility test after the reveal
  qm::Ref<qm::GameObject> placeFind;    ///< the search area, marked before the reveal
  qm::Ref<qm::GameObject> spotlighto;   ///< the spotlight and its volume, hung under the helicopter
  qm::Ref<qm::UIText> distanceText;     ///< the distance label
  qm::Color fogColor{0.02f, 0.03f, 0.06f, 1.0f};
  float fogDensity = 0.004f;  ///< 1/m
  qm::Color ambientColor{0.05f, 0.06f, 0.1f, 1.0f};
  bool isNightVision = false;  ///< the arms-smuggling texts; the goggles keep the day's fog and ambient
  bool isCowFind = false;      ///< the cow's texts (else the truck's)

  // --- state (with CaptureChase's: its distance is measured before the reveal only) ---
  bool waypointPathed = false;  ///< the target has been revealed

  /// The helicopter entered the search area: the target shows and the marker moves onto it (at every entry).
  void nextFind();

  /// The distance label before the reveal: whole metres in the language's digits and its "m" ("57 m").
  static std::string distanceLabel(float distance);

 protected:
  void awake() override;
  void start() override;
  void chaseStep(float dt) override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void followHelicopter();
  qm::Ref<qm::GameObject> player_;
  NightLighting night_;
};
