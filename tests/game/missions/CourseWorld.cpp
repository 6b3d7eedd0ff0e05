/*
 * Builds a fresh world for each test, puts a course in it and moves a box through that course. The
 * builders share pointers, which fixes their order: main_ must be set before a ring or cone is
 * made, and probe_ before flyTo(). Config, the text root, the project settings and the
 * localization instance outlive the world, so SetUp resets the first and TearDown puts back or
 * clears the others.
 */
#include "CourseWorld.h"

#include "engine/assets/ProjectSettings.h"
#include "engine/assets/TextResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/CheckMain.h"
#include "game/missions/CheckWarn.h"
#include "game/missions/ConeTouched.h"
#include "support/GameProject.h"

namespace coursetest {

void CourseWorld::SetUp() {
  Config::resetToDefaults();
  ASSERT_TRUE(qm::test::installGameProject());
  qm::installPrefs(qm::SettingsStore());
  savedTextRoot_ = qm::TextResources::root();
  qm::TextResources::setRoot(QM_DEFAULT_ASSETS);

  world_ = std::make_unique<qm::World>();
  world_->addSystem(std::make_unique<qm::PhysicsWorld>(*world_, QM_DEFAULT_ASSETS));
  world_->addSystem(std::make_unique<qm::AudioSystem>(qm::AudioOutput::Null));
  world_->time().fixedDeltaTime = 0.02f;

  qm::GameObject& texts = world_->createObject("Localization");
  // Inactive while forceLanguage is set, so the component first becomes active with English
  // already chosen.
  texts.setActive(false);
  texts.addComponent<FPLocalization>().forceLanguage = "english";
  texts.setActive(true);

  writer_ = &world_->createObject("Main Camera").addComponent<missiontest::WriterFake>();
  controls_ = &world_->createObject("GuiControl").addComponent<missiontest::ControlsFake>();
  pad_ = &world_->createObject("EndMission").addComponent<missiontest::BlinkerFake>();
  runAs(Config::typeCheckpoint, 0.0f, 38.0f);
  Config::Step = Config::stepInGameButNotReady;
}

void CourseWorld::TearDown() {
  // world_ is still null when installGameProject() failed and SetUp stopped early.
  if (world_) world_->clear();
  world_.reset();
  // The instance belonged to the cleared world, and the static pointer would dangle into the next
  // test.
  FPLocalization::Instance = nullptr;
  qm::TextResources::setRoot(savedTextRoot_);
  qm::ProjectSettings::install(qm::ProjectSettings());
}

void CourseWorld::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) world_->frame(dt);
}

// What the thresholds mean depends on the type: star2 is a time limit in seconds for the
// checkpoint course, while both are counts for the tutorial.
void CourseWorld::runAs(int type, float star3, float star2) {
  OneMission m;
  m.Id = type == Config::typeTutorial ? 1 : 4;
  m.Type = type;
  m.star3 = star3;
  m.star2 = star2;
  Config::currentMISSION = m;
}

CheckMain& CourseWorld::mission() {
  qm::GameObject& o = world_->createObject("Mission");
  o.addComponent<qm::AudioSource>().playOnAwake = false;
  main_ = &o.addComponent<CheckMain>();
  return *main_;
}

CheckWarn& CourseWorld::ring(const std::string& name, const qm::Vec3& at, bool grand) {
  qm::GameObject& o = world_->createObject(name);
  o.setLayer(layer::kIgnoreRaycast);
  o.transform().setParent(&main_->transform(), false);
  o.transform().setPosition(at);
  o.addComponent<qm::MeshRenderer>().mesh = "torus";
  auto& hole = o.addComponent<qm::BoxCollider>();
  // The hole reaches 3 m above the centre and the rim sphere starts at 4.4 m, so the 2 m probe
  // touches only the hole at the centre and only the rim when 5 m up.
  hole.setSize({6.0f, 6.0f, 1.0f});
  hole.setTrigger(true);
  qm::GameObject& rim = world_->createObject("Rim");
  rim.setLayer(layer::kIgnoreRaycast);
  rim.transform().setParent(&o.transform(), false);
  rim.transform().setLocalPosition({0.0f, 5.0f, 0.0f});
  auto& rimShape = rim.addComponent<qm::SphereCollider>();
  rimShape.setRadius(0.6f);
  rimShape.setTrigger(true);
  rim.addComponent<ConeTouched>();
  if (grand) {
    qm::GameObject& g = world_->createObject("torusgrand");
    g.transform().setParent(&o.transform(), false);
    g.addComponent<qm::MeshRenderer>().mesh = "torus";
  }
  CheckWarn& w = o.addComponent<CheckWarn>();
  // The first ring becomes the head of the chain; each later one is hung on the ring made before
  // it.
  if (lastRing_)
    lastRing_->nextCheck = &w;
  else
    main_->firstCheck = &w;
  lastRing_ = &w;
  return w;
}

qm::GameObject& CourseWorld::cone(const qm::Vec3& at) {
  qm::GameObject& o = world_->createObject("Cone");
  o.transform().setParent(&main_->transform(), false);
  o.transform().setPosition(at);
  auto& c = o.addComponent<qm::BoxCollider>();
  c.setSize({1.0f, 1.0f, 1.0f});
  c.setTrigger(true);
  o.addComponent<GrassTouched>();
  return o;
}

qm::GameObject& CourseWorld::probe() {
  qm::GameObject& o = world_->createObject("Player");
  o.setLayer(layer::kPlayer);
  o.transform().setPosition({0.0f, 200.0f, -100.0f});
  auto& body = o.addComponent<qm::Body>();
  // Kinematic and without gravity, so the probe stays where flyTo() puts it.
  body.setKinematic(true);
  body.setUseGravity(false);
  o.addComponent<qm::BoxCollider>().setSize({2.0f, 2.0f, 2.0f});
  probe_ = &o;
  return o;
}

// The probe jumps, so nothing between the two places is touched. Each frame lasts one 0.02 s
// physics step. To enter the same volume again, the probe has to be flown out of it first.
void CourseWorld::flyTo(const qm::Vec3& at) {
  probe_->transform().setPosition(at);
  frames(2, 0.02f);
}

}  // namespace coursetest
