/*
 * Launch, the frame update and the delayed Reload share the pod's state. Launch starts the
 * countdown and advances currentM, update runs the countdown down and keeps the pod and marker in
 * place, and Reload brings the hidden meshes back. The new rocket is configured right after it is
 * instantiated, from the helicopter's speed and the current target.
 */
#include "game/flight/WeaponSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/Rocket.h"
#include "game/missions/types/DemolitionHeliOne.h"

QM_COMPONENT(WeaponSystem, qm::Behaviour) {
  type.field("m1", &WeaponSystem::m1);
  type.field("m2", &WeaponSystem::m2);
  type.field("m3", &WeaponSystem::m3);
  type.field("m4", &WeaponSystem::m4);
  type.field("currentM", &WeaponSystem::currentM);
  type.field("RocketT", &WeaponSystem::RocketT);
  type.field("timeBeforeLaunch", &WeaponSystem::timeBeforeLaunch);
  type.field("Target", &WeaponSystem::Target);
  type.field("thisT", &WeaponSystem::thisT);
  type.field("myHeli", &WeaponSystem::myHeli);
  type.field("ViseurPos", &WeaponSystem::ViseurPos);
  type.field("AllTarget", &WeaponSystem::AllTarget);
  type.field("currentTarget", &WeaponSystem::currentTarget);
  type.field("isCarMission", &WeaponSystem::isCarMission);
  type.op("Launch", &WeaponSystem::Launch);
  type.op("Reload", &WeaponSystem::Reload);
}

void WeaponSystem::awake() {
  qm::World& w = world();
  myGui = w.findOptionalPartner<MissionControls>("GuiControl");
  if (!myHeli) myHeli = w.findComponent<HelicopterController>("Player");
  if (!Target) Target = w.find("PlayerLadder");
  if (!thisT) thisT = &gameObject();
  // A list that is already filled is left alone; otherwise it is collected from the children of
  // "AllTarget".
  if (AllTarget.empty())
    if (qm::GameObject* all = w.find("AllTarget"))
      for (DemolitionHeliOne* one : all->getComponentsInChildren<DemolitionHeliOne>()) AllTarget.emplace_back(one);
}

void WeaponSystem::start() { showReady(true); }

void WeaponSystem::update() {
  // The button is refreshed only in the frame where the countdown runs out. This comes before the
  // return below, so reloading continues without a winch point.
  if (timeBeforeLaunch > 0.0f) {
    timeBeforeLaunch -= qm::time().deltaTime;
    if (timeBeforeLaunch <= 0.0f) showReady(true);
  }
  if (!Target || !thisT) return;
  const qm::Transform& winch = Target->transform();
  qm::Transform& pod = thisT->transform();
  // The drop follows world up, the setback follows the winch's own forward axis. A winch at (0,
  // 10, 0) facing +z puts the pod at (0, 9.77, -0.8) and the marker at z = 24.2.
  pod.setPositionAndRotation(winch.position() - qm::Vec3::up() * kPodBelow - winch.forward() * kPodBehind,
                             winch.rotation());
  if (ViseurPos) ViseurPos->transform().setPosition(pod.position() + pod.forward() * kMarkerAhead);
}

qm::GameObject* WeaponSystem::tube(int index) const {
  switch (index) {
    case 0: return m1.get();
    case 1: return m2.get();
    case 2: return m3.get();
    default: return m4.get();
  }
}

void WeaponSystem::Launch() {
  if (timeBeforeLaunch > 0.0f) return;
  showReady(false);
  // The wait starts before the template is checked, so a launch that yields no rocket still uses
  // up a tube.
  timeBeforeLaunch = kReloadTime;

  qm::GameObject* mesh = tube(currentM);
  const qm::Transform& pod = thisT ? thisT->transform() : transform();
  const qm::Vec3 from = mesh ? mesh->transform().position() : pod.position();
  if (mesh) mesh->setActive(false);
  currentM += 1;
  // After tube 3 the index wraps to 0. The refill delay of 1.5 s is shorter than the 2 s wait, so
  // the meshes are back before the next shot.
  if (currentM > 3) {
    currentM = 0;
    invoke("Reload", kRefillDelay);
  }

  qm::GameObject* model = RocketT.empty() ? nullptr : world().loadTemplate(RocketT);
  if (!model) return;
  qm::GameObject& copy = world().instantiate(*model, from, pod.rotation());
  Rocket* rocket = copy.getComponent<Rocket>();
  if (!rocket) return;
  // The scaling must precede SetInit, which adds the launch speed: a limit of 30 and a launch at
  // 20 give 30 × 2 + 20 = 80, not 100.
  if (isCarMission) {
    rocket->MAX_VITESSE *= 2.0f;
    rocket->VitesseChercheuseX *= 3.0f;
    rocket->VitesseChercheuseY *= 3.0f;
  }
  rocket->SetInit(myHeli ? myHeli->SpeedForward : 0.0f);
  // A target alone does not turn homing on; the copy keeps its template's setting. Without a
  // target homing is switched off.
  if (currentTarget)
    rocket->currentTarget = currentTarget;
  else
    rocket->isTeteChercheuse = false;
}

// Restores only the meshes; Launch has already reset currentM.
void WeaponSystem::Reload() {
  for (int i = 0; i < 4; ++i)
    if (qm::GameObject* mesh = tube(i)) mesh->setActive(true);
}

void WeaponSystem::showReady(bool ready) {
  if (myGui) myGui->RefreshSecondBTTexture(ready);
}
