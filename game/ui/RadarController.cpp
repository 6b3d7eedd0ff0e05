/*
 * Keeps one blip per tracked world object and decides when it shows, moves and flashes. Markers
 * enter and leave through two static queues guarded by mutexes, which update drains after its pass
 * over trackedObjects. The physics step turns the beam and marks blips dirty; update spends that
 * mark when the beam's angle allows. RadarGeometry computes the placement, BlipController plays
 * the flash and fade, and RadarScreen reads the list to draw.
 */
#include "game/ui/RadarController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ui/BlipController.h"
#include "game/ui/BlipTypes.h"
#include "game/ui/RadarGeometry.h"
#include "game/ui/RadarModes.h"
#include "game/ui/TrackedObject.h"
#include "game/ui/playerRadar.h"

QM_COMPONENT(RadarController, qm::Behaviour) {
  type.field("copterradar", &RadarController::copterradar);
  type.field("radaro", &RadarController::radaro);
  type.field("RadarCenter", &RadarController::RadarCenter);
  type.field("BeamSpeed", &RadarController::BeamSpeed);
  type.field("RadarSpeed", &RadarController::RadarSpeed);
  type.field("nowspeed", &RadarController::nowspeed);
  type.field("RadarRange", &RadarController::RadarRange);
  type.field("DefaultBlipColor", &RadarController::DefaultBlipColor);
  type.field("FixedRadarRotation", &RadarController::FixedRadarRotation);
  type.field("RadarMode", &RadarController::RadarMode);
  type.field("BlipDot", &RadarController::BlipDot);
  type.field("BlipDiamond", &RadarController::BlipDiamond);
  type.field("BlipX", &RadarController::BlipX);
  type.field("BlipSquare", &RadarController::BlipSquare);
  type.field("BlipTriangle", &RadarController::BlipTriangle);
  type.field("BlipOpacityChange", &RadarController::BlipOpacityChange);
  type.field("Beam", &RadarController::Beam);
}

std::mutex RadarController::trackMutex_;
std::mutex RadarController::untrackMutex_;
std::vector<RadarController::Pending> RadarController::objectsToTrack;
std::vector<RadarController::Pending> RadarController::objectsToStopTracking;

void RadarController::RegisterTrackedObject(TrackedObject& trackedObject) {
  const std::lock_guard lock(trackMutex_);
  objectsToTrack.push_back({trackedObject.gameObject().instanceId(), qm::Ref<TrackedObject>(&trackedObject)});
}

void RadarController::UnregisterTrackedObject(TrackedObject& trackedObject) {
  const std::lock_guard lock(untrackMutex_);
  // The id is copied now because removal must still find its entry after the marker is destroyed.
  objectsToStopTracking.push_back({trackedObject.gameObject().instanceId(), qm::Ref<TrackedObject>(&trackedObject)});
}

void RadarController::awake() {
  {
    const std::lock_guard lock(trackMutex_);
    objectsToTrack.clear();
  }
  const std::lock_guard lock(untrackMutex_);
  objectsToStopTracking.clear();
}

void RadarController::start() {
  if (copterradar) radaro = gameObject().getComponent<playerRadar>();
  if (qm::GameObject* cam = world().find("Main Camera")) RadarCenter = cam;
}

float RadarController::beamAngle() const {
  if (!Beam) return 0.0f;
  return Beam->transform().localEulerAngles().z;
}

const RadarController::BlipContainer* RadarController::containerOf(const qm::GameObject& tracked) const {
  for (const BlipContainer& c : trackedObjects)
    if (c.trackedId == tracked.instanceId()) return &c;
  return nullptr;
}

void RadarController::fixedUpdate() {
  // At the default 5 degrees a step a full turn takes 72 steps; the minus sign makes the beam's
  // angle fall, which the test in update relies on.
  if (Beam) Beam->transform().rotateAround(transform().position(), transform().forward(), -BeamSpeed);
  // With RadarSpeed 0 and the clock at 0 this is false at every step, so the blips become dirty
  // each time.
  if (RadarSpeed > nowspeed) {
    nowspeed += qm::time().deltaTime;
    return;
  }
  nowspeed = 0.0f;
  if (copterradar && radaro) radaro->sfxRadar();
  for (BlipContainer& c : trackedObjects) c.dirty = true;
}

void RadarController::update() {
  const bool realtime = RadarMode == static_cast<int>(RadarModes::Realtime);
  const float b = beamAngle();
  const qm::Transform* center = RadarCenter ? &RadarCenter->transform() : nullptr;
  for (auto it = trackedObjects.begin(); it != trackedObjects.end();) {
    BlipContainer& c = *it;
    // An object destroyed without its marker's removal being applied yet: its blip goes with it.
    if (!c.trackedObject) {
      if (c.blip) qm::destroy(c.blip.get());
      it = trackedObjects.erase(it);
      continue;
    }
    // Stepping on before the early exits below keeps continue from repeating the same entry; c
    // still refers to the current one.
    ++it;
    if (!center || !c.blip) continue;
    const BlipPlacement p = RadarGeometry::place(center->position(), c.trackedObject->transform().position(),
                                                 RadarRange, FixedRadarRotation, center->eulerAngles().y);
    if (!p.inRange) {
      // dirty is left alone, so a refresh still owed can be used as soon as the object is back in
      // range.
      c.blip->setActive(false);
      continue;
    }
    // A dirty blip at 90 degrees waits while the beam stands at 100 and is placed once it reads
    // 85. Clearing dirty then freezes the blip, even if its object moves on, until the refresh
    // clock marks it again.
    if (!realtime && !(p.angle > b && c.dirty)) continue;
    c.blip->setActive(true);
    c.blip->transform().setLocalPosition({p.h, p.l, 0.0f});
    c.dirty = false;
    if (!realtime) {
      if (BlipController* bc = c.blip->getComponent<BlipController>()) {
        bc->EnableStretcher();
        bc->enableOpacityChange = BlipOpacityChange;
      }
    }
  }
  // Comes last because adding and removing change trackedObjects, which would invalidate the
  // iterator of the loop above.
  checkObjectTrackingChanges();
}

void RadarController::checkObjectTrackingChanges() {
  {
    const std::lock_guard lock(trackMutex_);
    // The lock stays held while blips are created, and std::mutex is not recursive, so nothing
    // called from addTracked may register a marker. A marker destroyed while queued is skipped.
    for (Pending& p : objectsToTrack)
      if (p.marker) addTracked(*p.marker);
    objectsToTrack.clear();
  }
  const std::lock_guard lock(untrackMutex_);
  // Removals run after additions, so an object queued in both lists ends up untracked.
  for (const Pending& p : objectsToStopTracking) removeTracked(p.id);
  objectsToStopTracking.clear();
}

qm::GameObject* RadarController::newBlip(int blipType) {
  const qm::TemplateAddress* address = &BlipDot;
  switch (static_cast<BlipTypes>(blipType)) {
    case BlipTypes::Diamond: address = &BlipDiamond; break;
    case BlipTypes::X: address = &BlipX; break;
    case BlipTypes::Square: address = &BlipSquare; break;
    case BlipTypes::Triangle: address = &BlipTriangle; break;
    default: break;
  }
  qm::GameObject* model = address->empty() ? nullptr : world().loadTemplate(*address);
  if (model) return &world().instantiate(*model, &transform());
  // No template for this shape: a bare symbol, drawn as a plain dot by the radar's screen.
  qm::GameObject& bare = world().createObject("Blip");
  bare.addComponent<BlipController>();
  bare.transform().setParent(&transform(), false);
  return &bare;
}

void RadarController::addTracked(TrackedObject& marker) {
  qm::GameObject& tracked = marker.gameObject();
  // Dropping an earlier entry first keeps the ids unique: registering the same object twice
  // replaces its blip.
  removeTracked(tracked.instanceId());
  qm::GameObject* blip = newBlip(marker.BlipType);
  if (!blip) return;
  BlipController* bc = blip->getComponent<BlipController>();
  if (bc) {
    const qm::Color& d = DefaultBlipColor;
    // The default colour is scaled from 0..255, so a green of 255 becomes 1; OverrideColor is used
    // as it stands.
    bc->color = marker.OverrideBlipColor ? marker.OverrideColor
                                         : qm::Color(d.r / 255.0f, d.g / 255.0f, d.b / 255.0f, d.a / 255.0f);
    bc->setTrackedObject(&marker);
  }
  trackedObjects.push_back(
      {qm::Ref<qm::GameObject>(&tracked), tracked.instanceId(), qm::Ref<qm::GameObject>(blip), false});
  blip->transform().setPosition({0.0f, 0.0f, 0.0f});
  blip->transform().setLocalScale({1.0f, 1.0f, 1.0f});
  // Hidden until update places it; as dirty starts false, a Realistic blip also waits for the next
  // refresh.
  blip->setActive(false);
  if (Beam) blip->setLayer(Beam->layer());
}

void RadarController::removeTracked(std::uint64_t id) {
  const auto it = std::find_if(trackedObjects.begin(), trackedObjects.end(),
                               [id](const BlipContainer& c) { return c.trackedId == id; });
  // An unknown id is a normal case: addTracked calls this for new objects too.
  if (it == trackedObjects.end()) return;
  if (it->blip) qm::destroy(it->blip.get());
  trackedObjects.erase(it);
}
