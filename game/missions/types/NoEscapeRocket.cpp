/*
 * Keeps the rocket pod aimed and fires it on the second button, while the base class does the
 * scoring and the ending. awake connects the partners and the player, and start writes the texts
 * of the variant the three flags select. update leaves its choice in the pod's currentTarget each
 * frame, so a target is already set when SecondBT launches.
 */
#include "game/missions/types/NoEscapeRocket.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "game/flight/WeaponSystem.h"
#include "game/missions/MissionText.h"
#include "game/missions/types/NoEscapeOne.h"
#include "game/vehicles/AIMain.h"

QM_COMPONENT(NoEscapeRocket, NoEscapeMission) {
  type.field("audioOk", &NoEscapeRocket::audioOk);
  type.field("myRockets", &NoEscapeRocket::myRockets);
  type.field("SingleMode", &NoEscapeRocket::SingleMode);
  type.field("isTruck", &NoEscapeRocket::isTruck);
  type.field("isTank", &NoEscapeRocket::isTank);
  type.staticField("single", &NoEscapeRocket::single);
  type.op("SecondBT", &NoEscapeRocket::SecondBT);
}

// The tank flag wins over the truck flag, and both are ignored outside SingleMode. SingleMode with
// neither returns the empty key, which makes start skip both texts, so the -1 is not used as an
// index.
NoEscapeRocket::Texts NoEscapeRocket::textsFor(bool singleMode, bool truck, bool tank) {
  if (!singleMode) return {"msg_push_bridge", 0};
  if (tank) return {"msg_destroy_vehicles", 2};
  if (truck) return {"msg_destroy_convoy", 1};
  return {"", -1};
}

void NoEscapeRocket::awake() {
  if (SingleMode) single = true;
  NoEscapeMission::awake();
  if (auto* player = world().findComponent<PlayerMoveCopter2>("Player")) player->myEscapeRocket = this;
}

void NoEscapeRocket::start() {
  const Texts t = textsFor(SingleMode, isTruck, isTank);
  if (myWrite && *t.objective) {
    myWrite->ecrireTopLeft(missionText(t.objective), 0, false);
    myWrite->InstructionMsg(missionArrayText("level_help_message_rockets", t.instruction), kInstructionTime,
                            kInstructionDelay);
  }
  clearCounters();
}

void NoEscapeRocket::update() {
  if (!myRockets) return;
  const qm::GameObject* heli = world().find("Player");
  if (!heli) return;
  // The gangster nearest ahead: the scene gives the pod no target of its own, and an unguided rocket fired level
  // rarely meets a car on the road below.
  const qm::Transform& h = heli->transform();
  // The nose and the direction to the car are both flattened, so the cone measures heading alone:
  // a car straight ahead but far below still qualifies. The range test keeps the full distance,
  // height included.
  qm::Vec3 nose = h.forward();
  nose.y = 0.0f;
  qm::GameObject* best = nullptr;
  // Starting at the range limit lets one comparison do two jobs. Cars at 170, 120, 90 and 100 m,
  // all inside the cone, go: rejected, taken, taken, rejected.
  float bestDistance = kHomingRange;
  for (NoEscapeOne* one : world().findObjectsOfType<NoEscapeOne>()) {
    // Both flags are needed: a driver can be finished without a rocket having struck its vehicle.
    if (one->isDead || (one->myAi && one->myAi->isFinnish)) continue;
    const qm::Vec3 to = one->transform().position() - h.position();
    const float d = to.length();
    if (d > bestDistance || qm::Vec3::angle(nose, qm::Vec3(to.x, 0.0f, to.z)) > kHomingCone) continue;
    best = &one->gameObject();
    bestDistance = d;
  }
  // Written even when null, so a target that has left the cone or been knocked out is dropped.
  myRockets->currentTarget = best;
}

void NoEscapeRocket::SecondBT() {
  if (myRockets) myRockets->Launch();
}

std::string NoEscapeRocket::escapedReason() const { return missionText("msg_opponents_escape"); }
