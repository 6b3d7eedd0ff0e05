/*
 * Hangs a rope and magnet from a winch point and welds loads to the magnet on contact. Each
 * physics step moves the top link to the winch, or lays the whole rig out again after a jump,
 * until the mission ends and the link is let go. A collision leads to AttachObject, which welds
 * the load and lists it in AttachedObj; DettachObj uses that list to undo the welds and then
 * clears it.
 */
#include "game/flight/Aimant.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/flight/CanMagnet.h"
#include "game/vehicles/AIMain.h"

QM_COMPONENT(Aimant, qm::Behaviour) {
  type.field("isMagnet", &Aimant::isMagnet);
  type.field("AttachedObj", &Aimant::AttachedObj);
  type.field("firstJoin", &Aimant::firstJoin);
  type.field("Target", &Aimant::Target);
  type.op("DettachObj", &Aimant::DettachObj);
}

namespace {

// A winch point that moved this far in one physics step was placed, not flown (the helicopter put on a start
// point): the rope is laid out again under it rather than yanked across by its joints.
constexpr float kWinchJump = 5.0f;  // m

qm::Body* bodyOn(const qm::GameObject* object) { return object ? object->getComponent<qm::Body>() : nullptr; }

}  // namespace

void Aimant::awake() {
  myGui = world().findPartner<MissionControls>("GuiControl");
  // A winch point that is already set wins; the lookup by name only fills an empty one.
  if (!Target) Target = world().find("PlayerLadder");
  AttachedObj.clear();
}

void Aimant::start() {
  if (myGui) myGui->RefreshSecondBTTexture(false);
  if (Config::currentMISSION.Type == Config::typeWreck)
    myWreckMission = world().findOptionalPartner<CargoGrabWatcher>("Mission");
  if (!Target) qm::log::warning("Aimant: no winch point \"PlayerLadder\"; the magnet hangs where it was placed");
  layOutUnderWinch();
}

// With the top link at height 10 and the magnet at 4, a new top of 50 puts the magnet at 44.
// Rotations stay as they are. Without a parent, only the top link is moved.
void Aimant::layOutUnderWinch() {
  // The rig is written hanging straight down from its top link: every body keeps its offset from that link and is
  // put under the winch at rest.
  if (!Target || !firstJoin) return;
  const qm::Transform* rig = firstJoin->transform().parent();
  const qm::Vec3 top = Target->transform().position() + qm::Vec3(0.0f, kAboveWinch, 0.0f);
  // Copied before the loop, which moves this link as well; reading it again there would spoil the
  // offsets of the bodies that follow.
  const qm::Vec3 from = firstJoin->transform().position();
  std::vector<qm::Body*> bodies;
  if (rig)
    bodies = rig->gameObject().getComponentsInChildren<qm::Body>(true);
  else
    bodies.push_back(bodyOn(firstJoin.get()));
  const qm::Vec3 head = transform().position();
  float underside = head.y;
  if (const auto* box = gameObject().getComponent<qm::BoxCollider>())
    underside += box->center().y - 0.5f * box->size().y;
  // Measured before anything moves: a link at 10 and an underside at 4 give 6 less kAboveWinch,
  // the drop below the winch point itself.
  reach_ = (from.y - underside) - kAboveWinch;
  for (qm::Body* b : bodies) {
    if (!b) continue;
    qm::Transform& t = b->gameObject().transform();
    t.setPosition(top + (t.position() - from));
    b->setVelocity(qm::Vec3());
    b->setAngularVelocity(qm::Vec3());
  }
  for (const qm::Ref<CanMagnet>& can : AttachedObj)
    if (qm::Body* b = can ? can->body() : nullptr) b->setVelocity(qm::Vec3());
}

void Aimant::fixedUpdate() {
  qm::Body* top = bodyOn(firstJoin.get());
  if (!top || freed_) return;
  if (Config::Step == Config::stepFin || Config::Step == Config::stepFinFailed) {
    // A latch: later steps return early, so the link is no longer driven to the winch and physics
    // alone moves it.
    freed_ = true;
    top->setKinematic(false);
    return;
  }
  if (!Target) return;
  const qm::Transform& winch = Target->transform();
  const qm::Vec3 place = winch.position() + qm::Vec3(0.0f, kAboveWinch, 0.0f);
  if ((place - top->position()).length() > kWinchJump) {
    layOutUnderWinch();
    // The layout has already put the link here; this adds the winch's rotation, set directly like
    // the position.
    firstJoin->transform().setPositionAndRotation(place, winch.rotation());
    return;
  }
  top->movePosition(place);
  top->moveRotation(winch.rotation());
}

void Aimant::onCollisionEnter(const qm::Collision& collision) {
  const qm::GameObject* other = collision.gameObject;
  if (!other || other->layer() != layer::kLiftable || other->tag() != tag::kAimant) return;
  // The collider touched may sit below the object holding CanMagnet, hence the search through
  // parents. A null result is turned away by AttachObject.
  AttachObject(other->getComponentInParent<CanMagnet>());
}

void Aimant::AttachObject(CanMagnet* can) {
  // A load already held is refused, or a further contact would add a second weld and a second list
  // entry. A non-zero countdown refuses one that was just dropped.
  if (!can || can->isConnect || can->isInTrash || can->countBeforeConnect != 0.0f) return;
  qm::Body* load = can->body();
  qm::Body* magnet = bodyOn(&gameObject());
  // Both bodies are checked before any state changes, so a refused load keeps its mass and flags.
  if (!load || !magnet) return;
  isMagnet = true;
  playSound();
  can->isConnect = true;
  can->isConnectedOnce = true;
  load->setMass(can->massFly);
  if (can->myAi) {
    can->RemoveCarAIScript();
    // The removal takes effect at the end of this phase, so the driver can still report the car as gone.
    if (auto* driver = dynamic_cast<AIMain*>(can->myAi.get())) driver->CarDestroy();
  }
  if (myGui) myGui->RefreshSecondBTTexture(true);
  // The joint goes on the load, not on the magnet, because DettachObj looks for it there.
  auto& weld = can->gameObject().addComponent<qm::FixedJoint>();
  weld.setConnectedBody(magnet);
  if (myWreckMission) myWreckMission->AttachCar();
  AttachedObj.emplace_back(can);
}

void Aimant::DettachObj() {
  if (isMagnet) {
    playSound();
    for (const qm::Ref<CanMagnet>& can : AttachedObj) {
      // A load may have been destroyed while it hung, leaving an empty reference in the list.
      if (!can) continue;
      can->isConnect = false;
      // Starts the countdown that AttachObject tests; otherwise a load still touching the magnet
      // could be caught again at once.
      can->countBeforeConnect = CanMagnet::kRegrabDelay;
      if (qm::Body* b = can->body()) b->setMass(can->massGround);
      // Removes every fixed joint on the load's object, including any that AttachObject did not
      // add.
      for (qm::FixedJoint* weld : can->gameObject().getComponents<qm::FixedJoint>()) world().destroy(weld);
    }
  }
  isMagnet = false;
  if (myGui) myGui->RefreshSecondBTTexture(false);
  AttachedObj.clear();
}

// Entries stay listed until release, so loads that are gone or no longer connected have to be
// skipped.
int Aimant::heldCount() const {
  int n = 0;
  for (const qm::Ref<CanMagnet>& can : AttachedObj)
    if (can && can->isConnect) ++n;
  return n;
}

void Aimant::playSound() {
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
}
