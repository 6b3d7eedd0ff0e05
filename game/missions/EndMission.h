#pragma once
// The end pad on which most missions finish ("EndMission" inside a mission template). Landing the player's
// helicopter on it while flying (Step 1), when the pad has no blinker or its blinker warns, stops the engine and,
// WaitTime seconds later, wins the mission: for the kinds whose stars the pad rates it first calls the controller's
// MissionOK (on "Mission"), then ManageMission::WinMission. Nothing happens if the step changed meanwhile (the
// mission was lost during the wait).
//
// Engine calls: start (first active: the manager, the blinker, the helicopter), onTriggerStay (after each physics
// step).

#include "engine/core/Behaviour.h"
#include "engine/core/PartnerRef.h"
#include "game/missions/MissionPartners.h"

class Clignote;
class HelicopterController;

class EndMission : public qm::Behaviour {
 public:
  float WaitTime = 0.8f;                 ///< s from the touchdown to the win
  bool isFinishing = false;              ///< the win is on its way
  qm::PartnerRef<MissionFlow> myManage;  ///< the manager on "Missions"
  qm::Ref<Clignote> myClignote;          ///< the blinker on this object, when it has one
  qm::Ref<HelicopterController> myCopter;

  /// The win after the wait (named call).
  void FIN();
  void onTriggerStay(qm::Collider& other) override;

 protected:
  void start() override;
};
