/*
 * Watches for a landing on every physics step that a collider spends in the pad's trigger, then
 * splits the win in two: onTriggerStay accepts the landing and schedules FIN by name, and FIN
 * reports the win after the delay. isFinishing links the two halves, and the game step is tested
 * in both because it can change during the wait.
 */
#include "game/missions/EndMission.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/Clignote.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionKinds.h"

QM_COMPONENT(EndMission, qm::Behaviour) {
  type.field("WaitTime", &EndMission::WaitTime);
  type.field("isFinishing", &EndMission::isFinishing);
  type.op("FIN", &EndMission::FIN);
}

void EndMission::start() {
  myManage = world().findPartner<MissionFlow>("Missions");
  myClignote = gameObject().getComponent<Clignote>();
  if (qm::GameObject* player = world().find("Player")) myCopter = player->getComponent<HelicopterController>();
}

void EndMission::onTriggerStay(qm::Collider& other) {
  if (Config::Step != Config::stepInGame) return;
  if (myClignote && !myClignote->warning()) return;
  if (!myCopter) return;
  myCopter->ForceStopEngine = true;
  // The stay call repeats while the helicopter rests on the pad; isFinishing keeps it from
  // scheduling a second FIN.
  if (other.gameObject().layer() != layer::kPlayer || isFinishing || !myCopter->IsOnGround) return;
  isFinishing = true;
  invoke("FIN", WaitTime);
  if (myClignote) myClignote->stopWith(qm::Color::white());
  myCopter->ForceStopEngine = false;
}

void EndMission::FIN() {
  if (Config::Step == Config::stepInGame) {
    if (missionkinds::padRatesStars(Config::currentMISSION.Type))
      if (auto* controller = world().findOptionalComponent<MissionController>("Mission")) controller->MissionOK();
    if (myManage) myManage->WinMission();
  }
  // Cleared even when the win was dropped, so the pad can accept a later landing.
  isFinishing = false;
}
