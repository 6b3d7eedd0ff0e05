// The helicopter's dressing: the ground shadow with its rotor disc, the rotor-wash dust and the water spray; the
// spinners of the AI helicopters; the strike and bump scrapes; the emergency beacons and the siren.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Config.h"
#include "game/flight/GyroManage.h"
#include "game/flight/Gyrophare.h"
#include "game/flight/HeliRotateX.h"
#include "game/flight/HeliRotateY.h"
#include "game/flight/HeliRotateZ.h"
#include "game/flight/HeliScratch.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/Ombre.h"
#include "game/flight/RotationModel.h"
#include "game/flight/SparksEffect.h"
#include "support/GameProject.h"

namespace {

// Stands in for the light bar's partners (the siren, the GUI's brake picture) and records what they are told.
class PartnerRecorder : public qm::Behaviour, public SirenSwitch, public ControlLayout {
 public:
  // Holds one entry per recorded call, in call order, with the argument written into the text.
  // Tests compare the whole list, or just its last entry. okME and toolLayout leave no entry.
  std::vector<std::string> calls;
  void Play() override { calls.push_back("Play"); }
  void Stop() override { calls.push_back("Stop"); }
  void okME() override {}
  void RefreshBreakTexture(bool showBrake) override {
    calls.push_back(std::string("RefreshBreakTexture ") + (showBrake ? "true" : "false"));
  }
  ToolLayout toolLayout() const override { return {}; }
};

// One second of a constant level: 22050 mono samples at 22050 per second. That outlasts the
// checks, which ask whether a source is playing straight after the call that should have started
// it.
std::shared_ptr<qm::AudioClip> tone() {
  return qm::AudioClip::fromSamples(std::vector<std::int16_t>(22050, 1000), 1, 22050, "test_tone");
}

// Gives each test its own world with physics and an audio system that has no output. Objects and
// components made through the world belong to it, so the references and pointers the tests keep
// are good only until the object is destroyed or TearDown clears the world.
class PresentationTest : public testing::Test {
 protected:
  void SetUp() override {
    // Config is static and outlives a test, and the bump test writes Config::Step, so each test
    // begins by putting the defaults back.
    Config::resetToDefaults();
    const std::string root = QM_DEFAULT_ASSETS;
    ASSERT_TRUE(qm::test::installGameProject());
    world = std::make_unique<qm::World>();
    assets = std::make_unique<qm::AssetDatabase>(root);
    world->setSceneSource(assets.get());
    world->addSystem(std::make_unique<qm::PhysicsWorld>(*world, root));
    world->addSystem(std::make_unique<qm::AudioSystem>(qm::AudioOutput::Null));
  }
  // The world was given a raw pointer to the asset database. Members are destroyed in reverse
  // order of declaration, which would take assets first, so the world is emptied and dropped here
  // while the database still exists.
  void TearDown() override {
    world->clear();
    world.reset();
    // Default settings replace those the test ran with, so they don't carry over into the next
    // test in the same process.
    qm::ProjectSettings::install(qm::ProjectSettings());
  }

  void frame(float dt = 0.02f) { world->frame(dt); }

  // Adds a copy of a template as a child of parent. The copy is given the template's plain name,
  // because an instantiated object otherwise carries "(Clone)" at the end of its name.
  qm::GameObject& part(const std::string& address, qm::GameObject& parent) {
    std::string error;
    qm::GameObject* t = world->loadTemplate(address, &error);
    EXPECT_NE(t, nullptr) << error;
    qm::GameObject& o = world->instantiate(*t, &parent.transform());
    o.setName(t->name());
    return o;
  }

  // A helicopter stand-in: the flight model without a body (it then leaves its state to the test), the shadow,
  // and the game's shadow and spray parts as children. The start delay is already over.
  Ombre& shadowedHeli(const qm::Vec3& at = {0.0f, 50.0f, 0.0f}, float yaw = 0.0f) {
    qm::GameObject& heli = world->createObject("Player");
    heli.transform().setPositionAndRotation(at, qm::Quat::euler(0.0f, yaw, 0.0f));
    // Kept in the fixture so that a test can set the rotor speed that the dust and the rotor disc
    // follow.
    heli_ = &heli.addComponent<HelicopterController>();
    part("Helicopters/Parts/Shadow", heli);
    part("Helicopters/Parts/WaterSpray", heli);
    // Added after the two parts, which are then already children of the helicopter. No test hands
    // Ombre its shadow, dust or spray objects: it gets them itself.
    Ombre& o = heli.addComponent<Ombre>();
    // The delay is a fifth of a second. Ten frames of 0.02 s would only just reach it; twelve
    // leave a margin.
    for (int i = 0; i < 12; ++i) frame();  // 0.24 s
    return o;
  }

  static float alphaOf(Ombre& o) { return o.material->material().color.a; }

  std::unique_ptr<qm::World> world;
  std::unique_ptr<qm::AssetDatabase> assets;
  // Null until shadowedHeli or the test itself sets it. The world owns the controller.
  HelicopterController* heli_ = nullptr;
};

// --- the shadow ----------------------------------------------------------------------------------------------------

TEST_F(PresentationTest, ShadowOnTheGroundFadesWithHeightAndTheDustFollowsTheRotor) {
  struct Row {
    float distance;   // m, height-ray hit
    float speedPale;  // degrees per second of the main rotor
    float alpha;
    bool dust;
    float rate;  // dust particles per second
  };
  // On land the alpha falls in a straight line from 0.9 at 0 m to 0.3 at 20 m, which is 0.03 per
  // metre: 0.5 m gives 0.9 - 0.015 = 0.885 and 19.9 m gives 0.303. Beyond 20 m it stays at 0.3.
  // The dust rate isn't proportional to rotor speed: 423.077 is about 0.38 of idle, yet gives half
  // the particles.
  const Row rows[] = {
      {0.0f, 1100.0f, 0.9f, true, 25.0f},     // standing: darkest, full dust at idle rotor speed
      {0.5f, 1100.0f, 0.885f, true, 25.0f},   // just above the ground
      {0.5f, 423.077f, 0.885f, true, 12.5f},  // rotor at 1/2.6 of idle: half the dust
      {0.5f, 0.0f, 0.885f, true, 0.0f},       // rotor stopped: emission on but no particles
      {10.0f, 1100.0f, 0.6f, true, 25.0f},    // half way
      {19.9f, 1100.0f, 0.303f, true, 25.0f},  // last metres of dust
      {20.0f, 1100.0f, 0.3f, false, 25.0f},   // from 20 m: faintest, and no dust
      {30.0f, 1100.0f, 0.3f, false, 25.0f},   // still shown, faint
  };
  Ombre& o = shadowedHeli();
  // The dust rate depends on the rotor speed relative to this idle speed, so it is fixed here to
  // match the 1100 used in the rows.
  heli_->rotatePaleIdle = 1100.0f;
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "distance " << r.distance << " rotor " << r.speedPale);
    heli_->SpeedPale = r.speedPale;
    // A hit is given as distance, point and normal. The points fit a ray that starts at y 51, one
    // metre above the helicopter, so a distance of 10 puts the hit at y 41.
    o.RaycastMap({r.distance, {0.0f, 51.0f - r.distance, 0.0f}, {0.0f, 1.0f, 0.0f}});
    frame();
    ASSERT_TRUE(o.ombreParent->activeSelf());
    EXPECT_FALSE(o.isWatter);
    EXPECT_NEAR(alphaOf(o), r.alpha, 1e-3f);
    const qm::Vec3 at = o.ombreParent->transform().position();
    EXPECT_NEAR(at.y, 51.0f - r.distance, 1e-3f);  // on the hit point, under the helicopter
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    // Distance alone switches the emission and rotor speed alone sets the rate. That is why a
    // stopped rotor has emission on at rate 0, and 30 m has it off at rate 25.
    EXPECT_EQ(o.myDust->emissionEnabled, r.dust);
    EXPECT_NEAR(o.myDust->rateOverTime, r.rate, 1e-2f);
  }
}

TEST_F(PresentationTest, OverWaterTheShadowSitsAheadAtAFixedAlphaWithTheSpray) {
  Ombre& o = shadowedHeli({0.0f, 50.0f, 0.0f}, 90.0f);  // facing +x
  heli_->SpeedPale = 1100.0f;
  // Starts over land with the dust on, so that the later check for no dust shows a real change.
  o.RaycastMap({5.0f, {0.0f, 46.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
  frame();
  ASSERT_TRUE(o.myDust->emissionEnabled);

  o.RaycastWatter({8.0f, {0.0f, 43.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
  frame();
  EXPECT_TRUE(o.isWatter);
  EXPECT_TRUE(o.ombreParent->activeSelf());
  // Height plays no part over water. On land the same 8 m would give 0.9 - 0.24 = 0.66.
  EXPECT_NEAR(alphaOf(o), 0.14f, 1e-5f);
  // One metre ahead, 0.2 above the water.
  const qm::Vec3 expected{1.0f, 43.2f, 0.0f};
  const qm::Vec3 shadowAt = o.ombreParent->transform().position();
  const qm::Vec3 sprayAt = o.watterEffect->transform().position();
  EXPECT_NEAR(qm::Vec3::distance(shadowAt, expected), 0.0f, 1e-3f);
  EXPECT_NEAR(qm::Vec3::distance(sprayAt, expected), 0.0f, 1e-3f);
  EXPECT_TRUE(o.watterEffect->isEmitting());
  EXPECT_FALSE(o.myDust->emissionEnabled);

  // Skimming the water (1 m or less): no shadow, but the spray goes on; high up, a shadow again.
  o.RaycastWatter({0.8f, {0.0f, 50.2f, 0.0f}, {0.0f, 1.0f, 0.0f}});
  // No frame runs between these calls and their checks: RaycastWatter shows or hides the shadow at
  // once.
  EXPECT_FALSE(o.ombreParent->activeSelf());
  EXPECT_TRUE(o.watterEffect->isEmitting());
  o.RaycastWatter({60.0f, {0.0f, -9.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
  EXPECT_TRUE(o.ombreParent->activeSelf());

  // Back over land the spray stops by itself a moment later.
  o.RaycastMap({5.0f, {0.0f, 46.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
  // These 20 frames are 0.4 s, the longest the spray may go on after the last water hit.
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_FALSE(o.watterEffect->isEmitting());
}

TEST_F(PresentationTest, NothingLeavesTheHelicopterAndNothingKeepsTheDust) {
  Ombre& o = shadowedHeli();
  heli_->SpeedPale = 1100.0f;
  o.RaycastMap({3.0f, {0.0f, 48.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
  // The dust is switched within RaycastMap itself, without waiting for a frame. The same holds
  // below for RaycastNone, which must undo both the shadow and the dust.
  ASSERT_TRUE(o.myDust->emissionEnabled);
  o.RaycastNone({});
  EXPECT_FALSE(o.ombreParent->activeSelf());
  EXPECT_FALSE(o.myDust->emissionEnabled);
}

TEST_F(PresentationTest, ShadowStaysStillForTheFirstFifthOfASecond) {
  qm::GameObject& heli = world->createObject("Player");
  heli.transform().setPosition({0.0f, 30.0f, 0.0f});
  // Built by hand because shadowedHeli would already have run out the delay that is being tested.
  // There is no spray part here, and the land path works without it.
  heli_ = &heli.addComponent<HelicopterController>();
  qm::GameObject& parent = part("Helicopters/Parts/Shadow", heli);
  Ombre& o = heli.addComponent<Ombre>();
  // Taken before any frame, so the exact comparison below shows that the shadow has not moved at
  // all, even though a hit has been reported.
  const qm::Vec3 start = parent.transform().position();
  frame(0.05f);  // start runs
  o.RaycastMap({10.0f, {0.0f, 21.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
  for (int i = 0; i < 2; ++i) frame(0.05f);  // 0.15 s
  EXPECT_EQ(parent.transform().position(), start);
  EXPECT_FALSE(o.can);
  // The total is now 0.05 + 2 x 0.05 + 0.06 = 0.21 s, just past the fifth of a second. The shadow
  // then goes to the hit reported earlier, at y 30 + 1 - 10 = 21, with no new ray needed.
  frame(0.06f);  // 0.21 s
  EXPECT_TRUE(o.can);
  EXPECT_NEAR(parent.transform().position().y, 21.0f, 1e-3f);
}

TEST_F(PresentationTest, ShadowLeansTowardsTheSlopeAndSpinsWithTheRotor) {
  Ombre& o = shadowedHeli();
  heli_->SpeedPale = 600.0f;
  // Already of unit length (0.36 + 0.64 = 1), as a surface normal has to be for the blend worked
  // out below.
  const qm::Vec3 slope = qm::Vec3(0.6f, 0.8f, 0.0f);
  o.RaycastMap({4.0f, {0.0f, 47.0f, 0.0f}, slope});
  const qm::Vec3 spinBefore = o.ombreRotate->transform().localEulerAngles();
  frame(0.05f);
  // A sixth of the way per frame: (0, 1, 0) + ((0.6, 0.8, 0) - (0, 1, 0)) / 6, then normalised.
  const qm::Vec3 up = o.ombreParent->transform().up();
  const qm::Vec3 expected = qm::Vec3(0.1f, 1.0f - 0.2f / 6.0f, 0.0f).normalized();
  EXPECT_NEAR(up.x, expected.x, 1e-4f);
  EXPECT_NEAR(up.y, expected.y, 1e-4f);
  // 600 degrees per second for 0.05 s.
  const float spun = qm::math::deltaAngle(spinBefore.y, o.ombreRotate->transform().localEulerAngles().y);
  // Only the size of the turn is checked, not its direction. deltaAngle keeps the difference right
  // when the angle passes 360 degrees.
  EXPECT_NEAR(std::fabs(spun), 30.0f, 1e-2f);
  // Each frame leaves about 5/6 of the remaining lean, so after 120 frames practically none is
  // left.
  for (int i = 0; i < 120; ++i) frame(0.02f);
  EXPECT_GT(qm::Vec3::dot(o.ombreParent->transform().up(), slope), 0.9999f);
}

TEST_F(PresentationTest, TheFlightModelsHeightRayDrivesTheShadow) {
  // The first helicopter model over a slab of ground (layer 9) beside a sea (layer 4, a trigger as in the maps).
  std::string error;
  qm::GameObject* model = world->loadTemplate("Helicopters/Heli1", &error);
  ASSERT_NE(model, nullptr) << error;
  qm::GameObject& ground = world->createObject("Ground");
  ground.setLayer(9);
  // The slab is 1 m thick and centred at -0.5, so its top is at y 0, and it covers x from -200 to
  // 0. The sea covers x from 0 to 200 and also has its top at 0, which means that moving the
  // helicopter along x changes the surface but not the height.
  ground.transform().setPosition({-100.0f, -0.5f, 0.0f});
  ground.addComponent<qm::BoxCollider>().setSize({200.0f, 1.0f, 200.0f});
  qm::GameObject& sea = world->createObject("Sea");
  sea.setLayer(4);
  sea.transform().setPosition({100.0f, -5.0f, 0.0f});
  auto& water = sea.addComponent<qm::BoxCollider>();
  water.setSize({200.0f, 10.0f, 200.0f});
  water.setTrigger(true);

  qm::GameObject& heli = world->instantiate(*model, {-50.0f, 12.0f, 0.0f}, qm::Quat::identity());
  heli.setName("Player");
  auto* h = heli.getComponent<HelicopterController>();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(heli.getComponent<Ombre>(), nullptr);
  Ombre& o = *heli.getComponent<Ombre>();
  // The controller has found the Ombre on its own object. From here on the test makes no Raycast
  // calls itself; the hits come from the flight model.
  EXPECT_EQ(h->myOmbre.get(), &o);
  frame();
  // The model's own shadow parts.
  EXPECT_EQ(o.ombreParent->transform().parent(), &heli.transform());
  EXPECT_EQ(o.watterEffect->transform().parent(), &heli.transform());
  // Takes the helicopter off the ground state. The 15 frames that follow are 0.3 s, enough to get
  // past the shadow's start delay.
  h->StartAir();
  for (int i = 0; i < 15; ++i) frame();
  ASSERT_FALSE(h->IsOnGround);
  const float d = h->GroundDistance;
  EXPECT_NEAR(o.hit.distance, d, 1e-4f);
  EXPECT_FALSE(o.isWatter);
  // The expected alpha comes from the measured distance, because the flight model is running and
  // the height need not still be exactly the 12 m it started from.
  EXPECT_NEAR(alphaOf(o), Ombre::groundAlpha(d), 1e-3f);
  EXPECT_NEAR(o.ombreParent->transform().position().y, 0.0f, 0.3f);  // on the ground

  // Same height, now at x 50 and so over the sea. The next rays must switch the shadow to its
  // water form without a call from the test.
  heli.transform().setPosition({50.0f, 12.0f, 0.0f});
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_TRUE(o.isWatter);
  EXPECT_NEAR(alphaOf(o), 0.14f, 1e-5f);
  EXPECT_NEAR(o.ombreParent->transform().position().y, 0.2f, 0.3f);  // just above the sea's top at 0
  EXPECT_TRUE(o.watterEffect->isEmitting());
}

// --- spinners -------------------------------------------------------------------------------------------------------

TEST_F(PresentationTest, SpinnersTurnAboutTheirAxisAtTheSpeedTheyAreGiven) {
  struct Row {
    const char* name;
    // addComponent needs the type at compile time, so each row carries a function that adds its
    // own spinner and returns it as the common base.
    std::function<HeliRotate&(qm::GameObject&)> add;
    qm::Vec3 axis;
    float gain;  // degrees per second per unit of setSpeed
  };
  const Row rows[] = {
      {"HeliRotateX",
       [](qm::GameObject& g) -> HeliRotate& { return g.addComponent<HeliRotateX>(); },
       {1, 0, 0},
       200.0f},
      {"HeliRotateY",
       [](qm::GameObject& g) -> HeliRotate& { return g.addComponent<HeliRotateY>(); },
       {0, 1, 0},
       200.0f},
      {"HeliRotateZ",
       [](qm::GameObject& g) -> HeliRotate& { return g.addComponent<HeliRotateZ>(); },
       {0, 0, 1},
       150.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    qm::GameObject& g = world->createObject(r.name);
    HeliRotate& spin = r.add(g);
    spin.rotationSpeedInit = 300.0f;
    // Set to zero so that finding 300 after the first frame proves the speed was copied from
    // rotationSpeedInit.
    spin.rotationSpeed = 0.0f;
    frame(0.1f);  // first active: the speed starts at the initial speed
    EXPECT_FLOAT_EQ(spin.getSpeed(), 300.0f);
    spin.setSpeed(0.5f);
    // setSpeed works from the initial speed: 0.5 gives 300 + 100 = 400 for X and Y, and 300 + 75 =
    // 375 for Z.
    EXPECT_FLOAT_EQ(spin.getSpeed(), 300.0f + 0.5f * r.gain);
    spin.setSpeedAbs(100.0f);
    // Clears whatever the first frame turned, so the angle read below comes from one frame alone:
    // 100 degrees per second for 0.1 s.
    g.transform().setLocalRotation(qm::Quat::identity());
    frame(0.1f);  // 10 degrees about the axis
    float degrees = 0.0f;
    qm::Vec3 axis;
    g.transform().localRotation().toAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 10.0f, 1e-2f);
    // A dot product of 1 also fixes the sense of rotation; a turn the other way would give -1.
    EXPECT_NEAR(qm::Vec3::dot(axis, r.axis), 1.0f, 1e-3f);
  }

  qm::GameObject& g = world->createObject("Model");
  auto& model = g.addComponent<RotationModel>();
  model.direction = {0.0f, 0.0f, 1.0f};
  frame(0.25f);
  float degrees = 0.0f;
  qm::Vec3 axis;
  g.transform().localRotation().toAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 0.25f, 1e-3f);  // 1 degree per second until set
  EXPECT_NEAR(axis.z, 1.0f, 2e-3f);
  model.setSpeed(40.0f);
  // setSpeed converts its argument, 40 becoming 840 here, while setSpeedAbs stores the value as it
  // is.
  EXPECT_FLOAT_EQ(model.speed, 840.0f);
  model.setSpeedAbs(5.0f);
  EXPECT_FLOAT_EQ(model.speed, 5.0f);
}

// --- scrapes
// ----------------------------------------------------------------------------------------------------------

TEST_F(PresentationTest, StrikeSparksRunBetweenTheTwoCalls) {
  qm::GameObject& g = world->createObject("Sparks");
  auto& fx = g.addComponent<qm::ParticleSystem>();
  // With both playOnAwake flags off, anything found playing below was started by ActiveSparks.
  fx.playOnAwake = false;
  auto& audio = g.addComponent<qm::AudioSource>();
  audio.playOnAwake = false;
  audio.loop = true;
  audio.setClip(tone());
  auto& sparks = g.addComponent<SparksEffect>();
  // No frame has run yet, so the effect finds the particle system and the audio source as soon as
  // it is added. Both are on the object before it.
  EXPECT_EQ(sparks.particles.get(), &fx);
  EXPECT_EQ(sparks.audio.get(), &audio);
  sparks.ActiveSparks();
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_TRUE(audio.isPlaying());
  sparks.DesactiveSparks();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_FALSE(audio.isPlaying());
}

TEST_F(PresentationTest, BumpScrapeOnlyForThePlayerWhileFlying) {
  struct Row {
    int step;
    int layer;
    bool plays;
  };
  const Row rows[] = {
      {Config::stepInGame, 8, true},              // the player bumps it in flight
      {Config::stepPause, 8, false},              // paused
      {Config::stepInGameButNotReady, 8, false},  // controls not yet taken
      {Config::stepInGame, 9, false},             // something else
  };
  qm::GameObject& other = world->createObject("Other");
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "step " << r.step << " layer " << r.layer);
    qm::GameObject& prop = world->createObject("Prop");
    auto& audio = prop.addComponent<qm::AudioSource>();
    audio.playOnAwake = false;
    audio.setClip(tone());
    auto& scratch = prop.addComponent<HeliScratch>();
    // 60 frames are 1.2 s, more than the scrape's waiting time. The count stops at the first value
    // above 0.95: 47 frames make 0.94, the 48th makes 0.96.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(scratch.timeBTW2Plop, 0.96f, 0.011f);  // counted up to 0.95, no further
    Config::Step = r.step;
    other.setLayer(r.layer);
    // The collision is handed over directly instead of being simulated. Only the other object is
    // filled in, since its layer is what the rows vary.
    qm::Collision c;
    c.gameObject = &other;
    scratch.onCollisionEnter(c);
    EXPECT_EQ(audio.isPlaying(), r.plays);
    // A scrape that plays starts the waiting time again from 0; one that is refused leaves the
    // count alone.
    EXPECT_EQ(scratch.timeBTW2Plop == 0.0f, r.plays);
    world->destroy(&prop);
    frame();
  }
}

// --- beacons and siren
// ------------------------------------------------------------------------------------------------

TEST_F(PresentationTest, BeaconColoursPulseAQuarterAndAHalfCycleApart) {
  qm::GameObject& g = world->createObject("Beacon");
  auto& beacon = g.addComponent<Gyrophare>();
  auto flare = [&](const char* name) -> qm::LensFlare& {
    qm::GameObject& f = world->createObject(name);
    return f.addComponent<qm::LensFlare>();
  };
  qm::LensFlare& red = flare("Red");
  qm::LensFlare& white = flare("White");
  qm::LensFlare& blue = flare("Blue");
  qm::LensFlare& red2 = flare("Red2");
  beacon.red = &red;
  beacon.white = &white;
  beacon.blue = &blue;
  beacon.red2 = &red2;
  // Switched on before the first frame, so that the whole 0.1 s counts towards the pulse.
  beacon.SetActive(true);
  frame(0.1f);
  // time_ = 1.5 rad after 0.1 s; m = 3.
  const float t = 1.5f;
  EXPECT_NEAR(beacon.time_, t, 1e-5f);
  EXPECT_NEAR(red.brightness, 3.0f + 3.0f * std::sin(t), 1e-4f);
  EXPECT_NEAR(red2.brightness, red.brightness, 1e-6f);
  EXPECT_NEAR(white.brightness, 3.0f + 3.0f * std::sin(t + qm::math::kPi / 2.0f), 1e-4f);
  EXPECT_NEAR(blue.brightness, 3.0f + 3.0f * std::sin(t + qm::math::kPi), 1e-4f);
  // sin(t + pi) is -sin(t), so the two swings cancel and leave 3 + 3. Each brightness runs between
  // 0 and 6.
  EXPECT_NEAR(red.brightness + blue.brightness, 6.0f, 1e-4f);  // red and blue alternate

  beacon.SetActive(false);
  EXPECT_FALSE(beacon.isActive);
  EXPECT_FALSE(red.enabled());
  EXPECT_FALSE(blue.enabled());
  frame(0.1f);
  EXPECT_NEAR(beacon.time_, t, 1e-5f);  // it stops pulsing
}

TEST_F(PresentationTest, LightBarSwitchesBeaconsSirenAndBrakePictureTogether) {
  // The light switch is never handed this object, yet its calls arrive at the recorder, so it
  // finds the GUI partner itself. The object is there before GyroManage is added.
  qm::GameObject& gui = world->createObject("GuiControl");
  auto& guiRec = gui.addComponent<PartnerRecorder>();
  qm::GameObject& heli = world->createObject("Player");
  qm::GameObject& bar = part("Helicopters/Parts/LightBar", heli);
  auto* siren = bar.transform().find("Siren");
  ASSERT_NE(siren, nullptr);
  // The recorder stands in for the bar's own siren, to show what the switch tells it.
  if (auto* own = siren->gameObject().getComponent<SirenSwitch>()) {
    // SirenSwitch is an interface and not a component type, so a dynamic_cast is needed to get the
    // component that destroy expects.
    world->destroy(dynamic_cast<qm::Component*>(own));
    // Carries out the pending destruction now, so that a search for a SirenSwitch on this object
    // can find only the recorder.
    world->processDestroys();
  }
  auto& sirenRec = siren->gameObject().addComponent<PartnerRecorder>();
  auto& lights = heli.addComponent<GyroManage>();
  lights.gyro1 = bar.transform().find("Gyro1")->gameObject().getComponent<Gyrophare>();
  lights.gyro2 = bar.transform().find("Gyro2")->gameObject().getComponent<Gyrophare>();
  lights.audioSiren = &siren->gameObject();
  ASSERT_TRUE(lights.gyro1 && lights.gyro2);
  qm::LensFlare* roofRed = lights.gyro1->red.get();
  ASSERT_NE(roofRed, nullptr);

  frame();  // first active: switched to isActive (off)
  // Comparing whole lists also shows that each partner is told exactly once. The picture's flag is
  // the opposite of the light state: true with the lights off, false with them on.
  EXPECT_EQ(guiRec.calls, std::vector<std::string>{"RefreshBreakTexture true"});
  EXPECT_EQ(sirenRec.calls, std::vector<std::string>{"Stop"});
  EXPECT_FALSE(roofRed->enabled());

  lights.SetForceGyro(true);
  EXPECT_TRUE(lights.isActive);
  EXPECT_TRUE(lights.gyro1->isActive && lights.gyro2->isActive);
  EXPECT_TRUE(roofRed->enabled());
  EXPECT_EQ(guiRec.calls.back(), "RefreshBreakTexture false");
  EXPECT_EQ(sirenRec.calls.back(), "Play");
  frame(0.1f);
  EXPECT_GT(lights.gyro1->time_, 0.0f);

  // The toggle flips lights and siren, leaves the brake picture alone and reports the new state.
  const std::size_t guiCalls = guiRec.calls.size();
  // The lights were on, so the toggle turns them off and returns false; the second call returns
  // true.
  EXPECT_FALSE(lights.SetGyro());
  EXPECT_FALSE(lights.gyro1->isActive);
  EXPECT_FALSE(roofRed->enabled());
  EXPECT_EQ(sirenRec.calls.back(), "Stop");
  EXPECT_TRUE(lights.SetGyro());
  EXPECT_EQ(sirenRec.calls.back(), "Play");
  EXPECT_EQ(guiRec.calls.size(), guiCalls);
}

TEST_F(PresentationTest, LightBarWithoutGuiOrSirenStillSwitchesTheBeacons) {
  qm::GameObject& heli = world->createObject("Player");
  qm::GameObject& bar = part("Helicopters/Parts/LightBar", heli);
  auto& lights = heli.addComponent<GyroManage>();
  // Only gyro1 is set: the second beacon and the siren object are left out, as well as the GUI.
  lights.gyro1 = bar.transform().find("Gyro1")->gameObject().getComponent<Gyrophare>();
  // Set before the first frame, which applies the flag as it finds it. The lights come on without
  // a call to SetForceGyro or SetGyro.
  lights.isActive = true;
  frame();
  EXPECT_FALSE(lights.myGui);
  EXPECT_TRUE(lights.gyro1->isActive);
  EXPECT_TRUE(lights.gyro1->red->enabled());
}

}  // namespace
