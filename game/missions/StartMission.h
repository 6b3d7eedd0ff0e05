#pragma once
// A mission start point: a landing pad under the mission manager ("Missions") with a trigger volume. Landing the
// helicopter on it in free flight chooses its mission (ManageMission::PreLaunchMission). It shows the mission's
// title, up to three lit stars (the best result stored) and a particle effect while it is available.
//
// Rules of the volume, each physics step:
//   - a body staying in it while Step is 1 or 5 and the point is not busy stops the helicopter's engine at the next
//     touchdown (ForceStopEngine); when that body is the player's (layer 8), the helicopter stands on the ground and
//     no mission runs, the mission is chosen: the effect goes off, the point is busy and the engine request cleared;
//   - the player's colliders entering are counted; when the last one leaves, the point is available again.
// A point whose mission kind this build cannot play yet stays on the map and says so in the log on landing.
//
// Engine calls: awake (creation: manager, helicopter, nbMission, title), onEnable (each showing: the display is
// refreshed 2 s later), trigger callbacks (after each physics step).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"

namespace qm {
class MeshRenderer;
class ParticleSystem;
class UIText;
}  // namespace qm

class HelicopterController;
class ManageMission;

class StartMission : public qm::Behaviour {
 public:
  int ID = 1;                                         ///< mission id (catalogue Id)
  std::string Desc;                                   ///< free text for the map's authors
  std::vector<qm::Ref<qm::GameObject>> HideObject_M;  ///< world objects hidden while this mission runs
  float Speed_M = 0.0f;                               ///< m/s, top forward speed during the mission; 0 keeps it
  float CamAngleY = 0.0f;                             ///< degrees, camera default angle; applied when above 0
  float CamUpY = 0.0f;                                ///< m, camera default height; applied when not 0
  float CamRight = 0.0f;                              ///< m, camera sideways offset; applied when not 0
  bool CanCrash = true;                               ///< the helicopter can crash during the mission
  bool StartAir = false;                              ///< the mission starts airborne
  qm::Ref<qm::GameObject> ReSpawn;                    ///< where the helicopter reappears here in free flight
  qm::Ref<qm::GameObject> SpawnStart;                 ///< where the helicopter starts the mission
  int nbMission = 0;                                  ///< number within its map (from the catalogue position)
  int mapN = 1;                                       ///< map of the start point, 1 or 2

  // Display.
  std::string title;                             ///< localized mission title, set at creation
  qm::Ref<qm::UIText> titleText;                 ///< where the title is written, when the pad has a text
  std::vector<qm::Ref<qm::MeshRenderer>> stars;  ///< the three star renderers, first to third
  qm::Ref<qm::ParticleSystem> particle;          ///< the "available" effect
  int litStars = 0;                              ///< stars shown lit, 0..3
  float titleDistance = 250.0f;                  ///< m from the camera within which the title shows over the pad

  // State.
  bool busy = false;  ///< the mission was chosen here; cleared when the helicopter leaves
  int nbEnter = 0;    ///< player colliders inside the volume
  qm::Ref<ManageMission> manager;
  qm::Ref<HelicopterController> copter;

  /// Refreshes the display: effect on, not busy, stars from the manager's table.
  void showAvailable();

  void onTriggerEnter(qm::Collider& other) override;
  void onTriggerStay(qm::Collider& other) override;
  void onTriggerExit(qm::Collider& other) override;

 protected:
  void awake() override;
  void onEnable() override;
  /// Draws the title over the pad while it offers its mission and the camera is within titleDistance.
  void onGui() override;

 private:
  void setParticle(bool on);
  HelicopterController* helicopter();
  bool warnedUnplayable_ = false;
};
