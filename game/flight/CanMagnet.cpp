/*
 * Runs the liftable object's own side of being carried. isConnect, which this code only reads,
 * decides most of it: while it is set there is no extra weight, no new glow and no flip count.
 * awake has to record the renderers' colours before tint has any effect, and update counts down
 * the delay after a release.
 */
#include "game/flight/CanMagnet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/vehicles/AIMain.h"

QM_COMPONENT(CanMagnet, qm::Behaviour) {
  type.field("isConnect", &CanMagnet::isConnect);
  type.field("isInTrash", &CanMagnet::isInTrash);
  type.field("canFlip", &CanMagnet::canFlip);
  type.field("isFlip", &CanMagnet::isFlip);
  type.field("colorActive", &CanMagnet::colorActive);
  type.field("countBeforeConnect", &CanMagnet::countBeforeConnect);
  type.field("massFly", &CanMagnet::massFly);
  type.field("massGround", &CanMagnet::massGround);
  type.field("isConnectedOnce", &CanMagnet::isConnectedOnce);
  type.field("thisT", &CanMagnet::thisT);
  type.field("myAi", &CanMagnet::myAi);
  type.op("RemoveCarAIScript", &CanMagnet::RemoveCarAIScript);
}

void CanMagnet::awake() {
  thisT = &gameObject();
  // A checkpoint car carries its driver beside it; a reference to it by path could pick another behaviour.
  if (!myAi) myAi = gameObject().getComponent<AIMain>();
  paints_.clear();
  // Taken before any tint, so repeated tints start from the original colours and do not build up.
  for (qm::MeshRenderer* r : gameObject().getComponentsInChildren<qm::MeshRenderer>(true))
    paints_.push_back({r, r->color});
}

qm::Body* CanMagnet::body() const { return gameObject().getComponent<qm::Body>(); }

void CanMagnet::tint(const qm::Color& t) {
  // The tint multiplies each renderer's own paint, so white gives the object back its colours (a plain colour write
  // would paint a container white).
  for (Paint& p : paints_)
    if (p.renderer)
      p.renderer->material().color = qm::Color(p.own.r * t.r, p.own.g * t.g, p.own.b * t.b, p.own.a * t.a);
}

bool CanMagnet::turnedOver(const qm::Vec3& euler) {
  // Angles run from 0 to 360, so a tilt of -30 reads 330 and does not count, while 100 does.
  const auto over = [](float a) { return a > 80.0f && a < 280.0f; };
  return over(euler.x) || over(euler.z);
}

void CanMagnet::update() {
  countBeforeConnect -= qm::time().deltaTime;
  if (countBeforeConnect < 0.0f) countBeforeConnect = 0.0f;
  // isFlip is not cleared here, so an object scores once. Turning over while held adds nothing
  // unless it is still turned over when loose.
  if (canFlip && !isFlip && !isConnect && turnedOver(transform().eulerAngles())) {
    isFlip = true;
    Config::currentScore3 += 1.0f;
  }
}

void CanMagnet::fixedUpdate() {
  if (isConnect) return;
  // Acceleration mode leaves the mass out, so this pull does not depend on massFly or massGround.
  if (qm::Body* b = body()) b->addForce(qm::Vec3(0.0f, -kExtraWeight, 0.0f), qm::ForceMode::Acceleration);
}

void CanMagnet::onTriggerEnter(qm::Collider& other) {
  if (other.gameObject().layer() == layer::kToolDetect && !isConnect && !isInTrash) tint(colorActive);
}

void CanMagnet::onTriggerExit(qm::Collider& other) {
  // Unlike on entry, isConnect is not tested, so a glow that began before the grab is still
  // removed.
  if (other.gameObject().layer() == layer::kToolDetect) tint(qm::Color::white());
}

void CanMagnet::onCollisionEnter(const qm::Collision& collision) {
  const int l = collision.gameObject ? collision.gameObject->layer() : -1;
  if (l != layer::kLiftable && l != layer::kGround && l != layer::kPlayer) return;
  auto* sound = gameObject().getComponent<qm::AudioSource>();
  // isConnectedOnce keeps an object silent until it has been carried; isPlaying stops bounces from
  // restarting the sound.
  if (sound && !sound->isPlaying() && isConnectedOnce) sound->play();
}

void CanMagnet::RemoveCarAIScript() {
  // An AIMain on this object, as found by awake, is removed too.
  for (qm::Component* c : gameObject().components())
    if (c != this && dynamic_cast<qm::Behaviour*>(c)) world().destroy(c);
  for (qm::Transform* child : transform().children()) {
    const std::string& n = child->gameObject().name();
    if (n == "CollidersWheels" || n == "Audio") child->gameObject().setActive(false);
  }
}
