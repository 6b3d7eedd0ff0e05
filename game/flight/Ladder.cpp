/*
 * Runs a winch that lengthens or shortens a chain of segments one physics step at a time.
 * ExtandRope, RetractRope and StopRope only set a target speed and the ready flag; fixedUpdate
 * eases the real speed towards that target, moves the top segment and adds or removes segments at
 * the back of allLadder. Once start has built the first segment, ladderRoot and the last entry of
 * allLadder are the same object, and both must change together.
 */
#include "game/flight/Ladder.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "engine/physics/HingeJoint.h"

QM_COMPONENT(Ladder, qm::Behaviour) {
  type.field("LadderRigged", &Ladder::LadderRigged);
  type.field("MaxLadders", &Ladder::MaxLadders);
  type.field("HeightLadder", &Ladder::HeightLadder);
  type.field("MaxSpeed", &Ladder::MaxSpeed);
  type.field("AccSpeed", &Ladder::AccSpeed);
  type.field("isLadderReady", &Ladder::isLadderReady);
  type.field("ladderOneLength", &Ladder::ladderOneLength);
  type.field("ladderSpeed", &Ladder::ladderSpeed);
  type.field("Target", &Ladder::Target);
  type.field("treuilDebut", &Ladder::treuilDebut);
  type.field("treuilFin", &Ladder::treuilFin);
  type.field("sound", &Ladder::sound);
  type.op("ExtandRope", &Ladder::ExtandRope);
  type.op("RetractRope", &Ladder::RetractRope);
  type.op("StopRope", &Ladder::StopRope);
}

// With MaxLadders at 10 the winch is started with up to 8 segments out; from 9 on the order counts
// as done at once.
void Ladder::ExtandRope() {
  isLadderReady = false;
  if (segmentCount() < MaxLadders - 1)
    setTargetSpeed(MaxSpeed);
  else
    isLadderReady = true;
}

void Ladder::RetractRope() {
  isLadderReady = false;
  if (segmentCount() > 1)
    setTargetSpeed(-MaxSpeed);
  else
    isLadderReady = true;
}

// A stop is not itself a finished order, so the flag is cleared. The ladder still drifts a little
// while fixedUpdate lets ladderSpeed decay.
void Ladder::StopRope() {
  isLadderReady = false;
  setTargetSpeed(0.0f);
}

// Sounds follow changes of the target only, so asking for 0 again on later steps does not repeat
// the stop sound. A direct reversal from paying out to hauling in restarts the loop.
void Ladder::setTargetSpeed(float value) {
  if (sound) {
    if (value == 0.0f && targetSpeed_ != 0.0f) {
      sound->stop();
      sound->loop = false;
      sound->playOneShot(treuilFin);
    } else if (value != 0.0f && value != targetSpeed_) {
      sound->clip = treuilDebut;
      sound->loop = true;
      sound->play();
    }
  }
  targetSpeed_ = value;
}

float Ladder::paidOutLength() const {
  // With 3 segments and 0.2 m of the newest paid out this gives 0.2 + 2 x 0.45 = 1.1 m. The max
  // keeps an empty chain from counting as minus one segment.
  return ladderOneLength + HeightLadder * static_cast<float>(std::max(0, segmentCount() - 1));
}

void Ladder::start() {
  thisTransform = &gameObject();
  if (!Target) Target = world().find("PlayerLadder");
  if (!sound) sound = gameObject().getComponent<qm::AudioSource>();
  if (sound) sound->volume = 0.7f;
  allLadder.clear();
  if (!Target) {
    qm::log::warning("Ladder: no winch point \"PlayerLadder\"; the ladder stays stowed");
    return;
  }
  // If no segment can be made, ladderRoot stays unset and fixedUpdate returns at once.
  if (qm::GameObject* first = newSegment()) {
    ladderRoot = first;
    allLadder.push_back(first);
  }
  isLadderReady = false;
}

// Creates a segment at the winch as a child of this object, without adding it to allLadder; the
// caller does that. Returns null without a template or winch point.
qm::GameObject* Ladder::newSegment() {
  qm::GameObject* model = LadderRigged.empty() ? nullptr : world().loadTemplate(LadderRigged);
  if (!model || !Target) return nullptr;
  const qm::Transform& winch = Target->transform();
  return &world().instantiate(*model, winch.position(), winch.rotation(), &transform());
}

qm::Body* Ladder::bodyOf(qm::GameObject* segment) { return segment ? segment->getComponent<qm::Body>() : nullptr; }

void Ladder::fixedUpdate() {
  if (!Target || !ladderRoot) return;
  const float dt = qm::time().deltaTime;
  const qm::Transform& winch = Target->transform();
  qm::Transform& root = ladderRoot->transform();
  // Done before the speed is tested, so the top segment follows the winch point even while the
  // winch is at rest.
  root.setPositionAndRotation(winch.position() - qm::Vec3(0.0f, ladderOneLength, 0.0f), winch.rotation());

  // With a step of 0.02 s and AccSpeed 1 the speed closes 2% of the gap per step: from 0 towards
  // 0.01 it first reaches 0.0002. The clamp prevents overshoot on long steps.
  ladderSpeed += (targetSpeed_ - ladderSpeed) * qm::math::clamp(dt * AccSpeed, 0.0f, 1.0f);
  if (qm::math::approximately(ladderSpeed, 0.0f)) return;

  const int n = segmentCount();
  if (ladderSpeed > 0.0f && n == MaxLadders - 1) {
    // Told to stop at full length; the speed decays over the next steps and may pay out one more segment.
    setTargetSpeed(0.0f);
    isLadderReady = true;
  }
  // The hard limit: unlike the stop above, it drops the speed to zero at once, so no segment
  // beyond MaxLadders is added.
  if (ladderSpeed > 0.0f && n >= MaxLadders) {
    setTargetSpeed(0.0f);
    ladderSpeed = 0.0f;
    return;
  }
  qm::Body* rootBody = bodyOf(ladderRoot.get());
  const qm::Vec3 moved = root.position() - qm::Vec3(0.0f, ladderSpeed, 0.0f);
  // The last segment is never destroyed: its paid-out length stops at 0, which keeps ladderRoot
  // and allLadder.back() valid.
  if (ladderSpeed < 0.0f && n < 2) {
    ladderOneLength += ladderSpeed;
    if (ladderOneLength < 0.0f) {
      setTargetSpeed(0.0f);
      ladderOneLength = 0.0f;
      ladderSpeed = 0.0f;
      // Hauled all the way in: the order is done.
      isLadderReady = true;
    }
    if (rootBody) rootBody->movePosition(moved);
    return;
  }

  if (rootBody) rootBody->movePosition(moved);
  ladderOneLength += ladderSpeed;
  if (ladderOneLength > HeightLadder) {
    // The new segment starts from zero, so the small excess is dropped: 0.445 + 0.01 = 0.455
    // passes 0.45 and becomes 0.
    ladderOneLength = 0.0f;
    qm::GameObject* fresh = newSegment();
    if (!fresh) return;
    qm::GameObject* last = allLadder.back().get();
    if (auto* hinge = last ? last->getComponent<qm::HingeJoint>() : nullptr) {
      // The old top segment is hinged to the new one before it stops being kinematic, so that it
      // is already held when physics takes it over.
      hinge->setConnectedBody(bodyOf(fresh));
      hinge->setEnabled(true);
    }
    if (qm::Body* b = bodyOf(last)) b->setKinematic(false);
    ladderRoot = fresh;
    allLadder.push_back(fresh);
  } else if (ladderOneLength < 0.0f) {
    // At least two segments exist here, as hauling in with fewer returned above, so one remains
    // after the pop. It takes over with its full length paid out.
    ladderOneLength = HeightLadder;
    world().destroy(allLadder.back().get());
    allLadder.pop_back();
    qm::GameObject* below = allLadder.back().get();
    // The hinge led to the segment just destroyed. The body becomes kinematic again because the
    // winch now drives it through movePosition.
    if (auto* hinge = below ? below->getComponent<qm::HingeJoint>() : nullptr) hinge->setEnabled(false);
    if (qm::Body* b = bodyOf(below)) b->setKinematic(true);
    ladderRoot = below;
  }
}
