#pragma once
// The rocket pod hung under the helicopter's winch point ("PlayerLadder") in the armed missions, with its aiming
// marker. Each press of the second button fires one rocket from the next of its four tubes, then the launcher is
// not ready for 2 s (the second button shows it); the fired tube's rocket mesh is hidden, and 1.5 s after the
// fourth shot the pod is refilled. The rocket leaves along the pod's forward axis at the helicopter's forward speed
// and homes on `currentTarget` when one is set.
//
// Units: m, s, degrees.
//
// Engine calls: awake (creation: partners, the target list), start (first active: the button shows ready),
// update (each frame: the reload countdown, the pod and the marker placed under the winch point).

#include <vector>

#include "engine/core/AssetAddress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/missions/MissionPartners.h"

class DemolitionHeliOne;
class HelicopterController;

class WeaponSystem : public qm::Behaviour {
 public:
  static constexpr float kReloadTime = 2.0f;    ///< s between two shots
  static constexpr float kRefillDelay = 1.5f;   ///< s from the fourth shot to the full pod
  static constexpr float kPodBelow = 0.23f;     ///< m, the pod below the winch point
  static constexpr float kPodBehind = 0.8f;     ///< m, the pod behind the winch point
  static constexpr float kMarkerAhead = 25.0f;  ///< m, the aiming marker ahead of the pod

  qm::Ref<qm::GameObject> m1, m2, m3, m4;  ///< the four rocket meshes, fired in this order
  int currentM = 0;                        ///< the next tube to fire, 0..3
  qm::TemplateAddress RocketT = qm::TemplateAddress("Helicopters/Parts/Rocket");  ///< the rocket launched
  float timeBeforeLaunch = 0.0f;                                                  ///< s until the next shot is allowed
  qm::PartnerRef<MissionControls> myGui;              ///< on "GuiControl": the second button's picture
  qm::Ref<qm::GameObject> Target;                     ///< the winch point, "PlayerLadder" when not given
  qm::Ref<qm::GameObject> thisT;                      ///< the pod, this object when not given
  qm::Ref<HelicopterController> myHeli;               ///< on "Player"
  qm::Ref<qm::GameObject> ViseurPos;                  ///< the aiming marker
  std::vector<qm::Ref<DemolitionHeliOne>> AllTarget;  ///< the destructible objects under "AllTarget"
  qm::Ref<qm::GameObject> currentTarget;              ///< homing target of each rocket; none: no homing
  bool isCarMission = false;  ///< rockets twice as fast that turn three times quicker (the vehicle chases)

  /// Fires one rocket, unless the launcher is reloading.
  void Launch();
  /// The pod full again (all four meshes shown); run by name after the fourth shot.
  void Reload();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  qm::GameObject* tube(int index) const;
  void showReady(bool ready);
};
