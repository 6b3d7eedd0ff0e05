/*
 * Builds and tears down the world that the flight tests run in, and implements the probes' call
 * log. SetUp resets the global game state, installs the project settings and only then creates the
 * world, its physics and audio, and the objects carrying the mission and writer probes. Tests then
 * add ground and helicopters through the builders and advance time with steps, where one frame is
 * one physics step. TearDown drops the world and puts default project settings back.
 */
#include "FlightWorld.h"

#include <algorithm>
#include <functional>

#include "engine/assets/ProjectSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Heightfield.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "game/core/Config.h"
#include "game/core/CosSinFast.h"
#include "game/flight/HelicopterController.h"
#include "support/GameProject.h"

namespace flighttest {

// The stand-ins are registered so that instantiate can copy them like any component.
QM_COMPONENT_NAMED(MissionsProbe, qm::Behaviour, "FlightTestMissionsProbe") {}
QM_COMPONENT_NAMED(SparksProbe, SparksEffect, "FlightTestSparksProbe") {}
QM_COMPONENT_NAMED(WriterProbe, qm::Behaviour, "FlightTestWriterProbe") {
  type.field("failedExplication", &WriterProbe::failedExplication);
  type.field("hasFailedExplication", &WriterProbe::hasFailedExplication);
}

int CallRecorder::count(const std::string& op) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), op));
}

// Walks back from the newest call, so the order of `ops` doesn't matter: after ActiveSparks then
// DesactiveSparks, asking for both gives DesactiveSparks. Tests use it to learn which state was
// set last.
std::string CallRecorder::last(std::initializer_list<const char*> ops) const {
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    for (const char* op : ops)
      if (*it == op) return *it;
  return "";
}

void FlightWorld::SetUp() {
  Config::resetToDefaults();
  CosSinFast::InitTab();
  // A fixed seed makes random draws repeat from run to run; a test that wants other draws seeds
  // again itself.
  qm::Random::seed(7);
  const std::string root = QM_DEFAULT_ASSETS;
  // A failure here leaves SetUp before the world exists, which is why TearDown checks `world_` for
  // null.
  ASSERT_TRUE(qm::test::installGameProject());
  qm::AudioClip::setAssetsRoot(root);

  world_ = std::make_unique<qm::World>();
  assets_ = std::make_unique<qm::AssetDatabase>(root);
  world_->setSceneSource(assets_.get());
  world_->addSystem(std::make_unique<qm::PhysicsWorld>(*world_, root));
  world_->addSystem(std::make_unique<qm::AudioSystem>(qm::AudioOutput::Null));
  // Equal to the frame time that steps() passes, so that each frame holds one physics step.
  world_->time().fixedDeltaTime = kStep;

  missions_ = &world_->createObject("Missions").addComponent<MissionsProbe>();
  writer_ = &world_->createObject("Main Camera").addComponent<WriterProbe>();
  // These flags are static and would otherwise carry over from the previous test.
  HelicopterController::heliCrash = false;
  HelicopterController::canControl = false;
}

void FlightWorld::TearDown() {
  if (world_) world_->clear();
  // Released here, ahead of the members' own destruction: `assets_` is declared after `world_` and
  // would go first, while the world still holds a plain pointer to it as its scene source.
  world_.reset();
  qm::ProjectSettings::install(qm::ProjectSettings());
}

void FlightWorld::steps(int n) {
  for (int i = 0; i < n; ++i) world_->frame(kStep);
}

// Adding 0.5 rounds to the nearest step; plain truncation could lose one when the division lands
// just under a whole number, such as 79.99 for 1.6 s.
void FlightWorld::seconds(float s) { steps(static_cast<int>(s / kStep + 0.5f)); }

HelicopterController& FlightWorld::spawnHeli(const qm::Vec3& position, float yaw) {
  std::string error;
  qm::GameObject* model = world_->loadTemplate("Helicopters/Heli1", &error);
  EXPECT_NE(model, nullptr) << error;
  qm::GameObject& heli = world_->instantiate(*model, position, qm::Quat::euler(0.0f, yaw, 0.0f));
  heli.setName("Player");
  auto* h = heli.getComponent<HelicopterController>();
  EXPECT_NE(h, nullptr);
  // A probe takes the sparks effect's place, to show when the flight model switches it.
  if (qm::Transform* sparks = heli.transform().find("Sparks")) {
    if (SparksEffect* effect = sparks->gameObject().getComponent<SparksEffect>()) {
      world_->destroy(effect);
      // Carried out at once, so the old effect is gone before the probe, itself a SparksEffect, is
      // added to the same object.
      world_->processDestroys();
    }
    // The controller is pointed at the probe before the first frame, so calls made during its
    // start are recorded too.
    if (h) h->mySparks = &sparks->gameObject().addComponent<SparksProbe>();
  }
  steps(1);  // start: InitHeli
  return *h;
}

HelicopterController& FlightWorld::flyingHeli(const qm::Vec3& position, float yaw) {
  HelicopterController& h = spawnHeli(position, yaw);
  h.StartAir();
  steps(1);
  EXPECT_EQ(h.EngineStatus, HelicopterController::Engine_MAX);
  EXPECT_FALSE(h.IsOnGround);
  return h;
}

qm::GameObject& FlightWorld::slab(float topY, float size, int layer, const std::string& tag) {
  // The box is 1 m thick, so its centre lies half a metre below the top: a `topY` of -50 fills -51
  // to -50.
  qm::GameObject& o = box("Ground", qm::Vec3(0.0f, topY - 0.5f, 0.0f), qm::Vec3(size, 1.0f, size), layer);
  o.setTag(tag);
  return o;
}

qm::GameObject& FlightWorld::box(const std::string& name, const qm::Vec3& center, const qm::Vec3& size, int layer,
                                 bool trigger) {
  qm::GameObject& o = world_->createObject(name);
  o.setLayer(layer);
  o.transform().setPosition(center);
  // No Body is added, which is what makes the box static.
  auto& c = o.addComponent<qm::BoxCollider>();
  c.setSize(size);
  c.setTrigger(trigger);
  return o;
}

qm::GameObject& FlightWorld::terrain(float size, const std::function<float(float, float)>& worldHeight) {
  qm::GameObject& o = world_->createObject("Terrain");
  o.setTag("Terrain");
  o.setLayer(9);
  // The heightfield counts from its corner, so the object is shifted by half the size and the
  // lambda below shifts back: with a size of 200, local x = 0 asks `worldHeight` for x = -100.
  o.transform().setPosition(qm::Vec3(-size / 2.0f, 0.0f, -size / 2.0f));
  auto& t = o.addComponent<qm::Terrain>();
  t.setHeightfield(std::make_shared<qm::Heightfield>(qm::Heightfield::fromFunction(
      129, 129, size, size, 200.0f, [&](float x, float z) { return worldHeight(x - size / 2.0f, z - size / 2.0f); })));
  o.addComponent<qm::TerrainCollider>();
  return o;
}

qm::Body& FlightWorld::bodyOf(HelicopterController& heli) const { return *heli.HelicopterRigid; }

// Needs a helicopter from spawnHeli, which is where the probe is put in; the result is
// dereferenced without a check.
SparksProbe& FlightWorld::sparksOf(HelicopterController& heli) const {
  return *heli.SparksEffects->getComponent<SparksProbe>();
}

}  // namespace flighttest
