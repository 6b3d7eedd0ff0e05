#pragma once
// The electromagnet hanging on its rope under the helicopter's winch point ("PlayerLadder"). The rope is a chain of
// links (bodies on hinges) whose top link, firstJoin, is driven to the winch point each physics step; this component
// sits on the magnet at the chain's bottom. A liftable object (CanMagnet, layer 11, tag "Aimant") that touches the
// magnet is grabbed: it is welded to the magnet with a fixed joint and made light. DettachObj releases everything
// held; a released object is not grabbed again for 1 s. Once the mission ends (Config::Step 2 or 6) the top link
// is let go and the rope falls free.
//
// Units: m, s, kg.
//
// Engine calls: awake (creation: partners), start (first active: the picture of the second button, the wreck
// mission, the rope laid out under the winch), fixedUpdate (each physics step: the rope's top link),
// onCollisionEnter (after a physics step: the grab).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PartnerRef.h"
#include "game/core/Partners.h"
#include "game/flight/CargoGrabWatcher.h"
#include "game/missions/MissionPartners.h"

class CanMagnet;

class Aimant : public qm::Behaviour, public CargoMagnet {
 public:
  static constexpr float kAboveWinch = 0.2f;  ///< m, the top link hangs this far above the winch point

  qm::PartnerRef<MissionControls> myGui;        ///< on "GuiControl": the second button's picture
  bool isMagnet = false;                        ///< something is held
  std::vector<qm::Ref<CanMagnet>> AttachedObj;  ///< what is held, in the order it was grabbed
  qm::Ref<qm::GameObject> firstJoin;            ///< the rope's top link (a body, kinematic while it follows the winch)
  qm::Ref<qm::GameObject> Target;               ///< the winch point, "PlayerLadder" when not given
  qm::PartnerRef<CargoGrabWatcher> myWreckMission;  ///< the wreck mission on "Mission" (type 37 only)

  /// Grabs `can` unless it is missing, already held, delivered or still in its release delay.
  void AttachObject(CanMagnet* can);
  /// Releases everything held (each object is heavy again and waits 1 s before it can be grabbed again).
  void DettachObj() override;
  bool holding() const override { return isMagnet; }

  /// Held objects still alive.
  int heldCount() const;
  /// m from the winch point down to the magnet's underside with the rope hanging straight (0 before start).
  float reachBelowWinch() const { return reach_; }

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const qm::Collision& collision) override;

 private:
  void layOutUnderWinch();
  void playSound();
  bool freed_ = false;  // the top link was let go at the mission's end
  float reach_ = 0.0f;
};
