/*
 * Holds an object's parts still until a rocket enters its trigger, then scatters them once. awake
 * gathers the bodies, start finds the controller and freezes the bodies, and onTriggerEnter hands
 * a matching collider on to burst. burst is also a registered operation, so it does not depend on
 * a rocket.
 */
#include "game/missions/types/DemolitionHeliOne.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/core/VelkorUtils.h"
#include "game/missions/types/DemolitionHeli.h"

QM_COMPONENT(DemolitionHeliOne, qm::Behaviour) {
  type.field("myDemoCount", &DemolitionHeliOne::myDemoCount);
  type.field("isDead", &DemolitionHeliOne::isDead);
  type.field("AllChildren", &DemolitionHeliOne::AllChildren);
  type.op("burst", &DemolitionHeliOne::burst);
}

void DemolitionHeliOne::awake() {
  AllChildren.clear();
  for (qm::Body* b : gameObject().getComponentsInChildren<qm::Body>(true)) AllChildren.emplace_back(b);
}

void DemolitionHeliOne::start() {
  // The lookup goes exactly two levels up, and only for this mission type. Otherwise myDemoCount
  // keeps the value it had, and when it is null the object still bursts but adds nothing to the
  // score.
  if (Config::currentMISSION.Type == Config::typeDemolitionCount) {
    const qm::Transform* parent = transform().parent();
    const qm::Transform* grand = parent ? parent->parent() : nullptr;
    if (grand) myDemoCount = grand->gameObject().getComponent<DemolitionHeli>();
  }
  isDead = false;
  for (const qm::Ref<qm::Body>& b : AllChildren)
    if (b) b->setKinematic(true);
}

void DemolitionHeliOne::onTriggerEnter(qm::Collider& other) {
  const qm::GameObject& o = other.gameObject();
  if (o.layer() == layer::kPlayer && o.tag() == tag::kRocket) burst();
}

void DemolitionHeliOne::burst() {
  if (isDead) return;
  // Set before the count, so a second collider entering afterwards returns above and cannot score
  // again.
  isDead = true;
  if (myDemoCount) myDemoCount->touchObject();
  // The wreck no longer stops rockets: a shot at the next object flies on through where this one stood.
  for (qm::Collider* c : gameObject().getComponents<qm::Collider>())
    if (c->isTrigger()) c->setEnabled(false);
  for (const qm::Ref<qm::Body>& b : AllChildren) {
    if (!b) continue;
    // A kinematic body ignores forces, so the part has to be let go before it is thrown.
    b->setKinematic(false);
    const float a = static_cast<float>(VelkorUtils::nbRandomSens());
    // VelocityChange leaves mass out, so light and heavy parts fly alike. The value a serves both
    // the throw and the spin: with a = -1 the part leaves at -40 along z and turns at -10 about x.
    b->addRelativeForce(qm::Vec3(VelkorUtils::nbRandomSens3() * kThrowSide, kThrowUp, a * kThrowOut),
                        qm::ForceMode::VelocityChange);
    b->addRelativeTorque(qm::Vec3(a * kSpin, VelkorUtils::nbRandomSens() * kSpin, 0.0f), qm::ForceMode::VelocityChange);
    // Debris: off the road and out of the way of the helicopter that broke it (the player's layer ignores
    // itself), but still resting on the ground.
    qm::GameObject& part = b->gameObject();
    // The tag goes on the part's own object only, while the layer goes on the object of each
    // collider below it as well.
    part.setTag(std::string(tag::kCow));
    for (qm::Collider* c : part.getComponentsInChildren<qm::Collider>(true)) c->gameObject().setLayer(layer::kPlayer);
  }
}
