// The look and sound of a flying map: the sky camera behind the world, the weather and lighting presets, the
// ambient sound around the landing point, and the water surface that fails a ground vehicle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/core/Config.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/changeFod.h"
#include "game/world/NatureSounds.h"
#include "game/world/RealSky.h"
#include "game/world/WaterTop.h"
#include "game/world/changeLighting.h"
#include "game/world/fixWeather.h"
#include "support/GameProject.h"
#include "support/TempDir.h"

namespace {

// Stands in for the player's car physics: counts the water failures.
class CarStandIn : public qm::Behaviour, public WaterFailure {
 public:
  // Grows over the life of the object, so a test with several rows compares the count before and
  // after.
  int failed = 0;
  void FailedWater() override { ++failed; }
};

// Finds text anywhere inside one of the last 200 log lines. Older messages still match, so the log
// is cleared before a case that expects a message to be absent.
bool logged(const std::string& text) {
  for (const std::string& line : qm::log::recent(200))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// Compares the angle between the two, so small rounding differences in the components do not fail
// a test.
bool sameRotation(const qm::Quat& a, const qm::Quat& b) { return qm::Quat::angle(a, b) < 0.01f; }

// Each test gets its own world with physics and a silent audio system, reading the game's real
// assets. Objects under test are mostly built with dormant(), filled in, switched on with
// setActive(true) and then driven by frame().
class SkyWeatherTest : public testing::Test {
 protected:
  void SetUp() override {
    // These settings, the fog switch and the log are static and outlive a world, so what the
    // previous test left is wiped first.
    Config::resetToDefaults();
    qm::RenderSettings::reset();
    fixWeather::changeFog = false;
    qm::log::clear();
    const std::string root = QM_DEFAULT_ASSETS;
    ASSERT_TRUE(qm::test::installGameProject());
    world = std::make_unique<qm::World>();
    assets = std::make_unique<qm::AssetDatabase>(root);
    world->setSceneSource(assets.get());
    world->addSystem(std::make_unique<qm::PhysicsWorld>(*world, root));
    world->addSystem(std::make_unique<qm::AudioSystem>(qm::AudioOutput::Null));
  }
  void TearDown() override {
    world->clear();
    // The world holds a plain pointer to assets. Members are destroyed in reverse order, which
    // would free assets first, so the world is released here by hand.
    world.reset();
    // Default settings go back in, so that later tests in the same program do not run with the
    // game's project.
    qm::ProjectSettings::install(qm::ProjectSettings());
    qm::RenderSettings::reset();
  }

  // At the default step 50 calls make one second of game time.
  void frame(float dt = 0.02f) { world->frame(dt); }

  // A component whose fields are set before its object wakes (as scene data would be).
  template <class T>
  T& dormant(const std::string& name, qm::GameObject*& object) {
    // The object is switched off before the component is added, so waking waits until the caller
    // has set the fields and calls setActive(true). Without that call the component stays asleep.
    object = &world->createObject(name);
    object->setActive(false);
    return object->addComponent<T>();
  }

  // Unlike dormant(), the object is active from the start, so the camera can be found as soon as
  // this returns. The angles are in degrees.
  qm::Camera& camera(const std::string& name, const qm::Vec3& euler = {}) {
    qm::GameObject& o = world->createObject(name);
    o.transform().setEulerAngles(euler);
    return o.addComponent<qm::Camera>();
  }

  std::unique_ptr<qm::World> world;
  std::unique_ptr<qm::AssetDatabase> assets;
};

// --- the sky -------------------------------------------------------------------------------------------------------

TEST_F(SkyWeatherTest, SkyCameraDrawsOnlyTheSkyLayerFirstAndTheWorldCamerasDrawOverIt) {
  // A pitch and a yaw other than zero, so that a sky camera left unturned would fail the rotation
  // check.
  qm::Camera& main = camera("Main Camera", {10.0f, 40.0f, 0.0f});
  qm::GameObject* sky = nullptr;
  RealSky& real = dormant<RealSky>("SkyBox", sky);
  sky->transform().setPosition({0.0f, -20000.0f, 0.0f});
  // Layer and camera list must be in place before setActive(true), because the sky builds its own
  // camera and changes the listed ones while waking.
  real.skyBoxLayer = 30;
  real.cameras = {&main};
  sky->setActive(true);

  EXPECT_EQ(sky->layer(), 30);
  ASSERT_TRUE(real.skyCamera);
  EXPECT_EQ(real.skyCamera->name(), "SkyboxCamera");
  EXPECT_EQ(real.skyCamera->transform().parent(), &sky->transform());
  EXPECT_EQ(real.skyCamera->transform().position(), sky->transform().position());
  auto* skyCam = real.skyCamera->getComponent<qm::Camera>();
  ASSERT_NE(skyCam, nullptr);
  // Cameras draw in order of rising depth, so -10 puts the sky before a world camera with a higher
  // value.
  EXPECT_FLOAT_EQ(skyCam->depth, -10.0f);
  EXPECT_EQ(skyCam->clear(), qm::CameraClearFlags::SolidColor);
  // The mask has one bit for each layer. With bit 30 alone set, the sky camera leaves out the
  // whole world.
  EXPECT_EQ(skyCam->cullingMask, 1 << 30);
  // The world camera must keep the colours already drawn. Clearing more than the depth would wipe
  // the sky.
  EXPECT_EQ(main.clear(), qm::CameraClearFlags::DepthOnly);
  // Drawn first: the sky camera comes before the world camera.
  const std::vector<qm::Camera*> order = qm::Camera::allCameras(*world);
  // Stops the test here if a camera is missing, since front() on an empty list is undefined.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order.front(), skyCam);

  // It turns with the view and stays where it is.
  frame();
  EXPECT_TRUE(sameRotation(real.skyCamera->transform().rotation(), main.transform().rotation()));
  main.transform().setEulerAngles({-5.0f, 200.0f, 3.0f});
  frame();
  EXPECT_TRUE(sameRotation(real.skyCamera->transform().rotation(), main.transform().rotation()));
  // The sky camera copies the turn but not the movement, so the sky looks endlessly far away.
  EXPECT_EQ(real.skyCamera->transform().position(), sky->transform().position());
}

TEST_F(SkyWeatherTest, WithSeveralCamerasTheLastEnabledOneLeads) {
  qm::Camera& first = camera("Main Camera", {0.0f, 30.0f, 0.0f});
  qm::Camera& second = camera("Cockpit", {0.0f, 120.0f, 0.0f});
  qm::GameObject* sky = nullptr;
  RealSky& real = dormant<RealSky>("SkyBox", sky);
  real.skyBoxLayer = 30;
  // The order of this list decides which camera leads: here second, although first is enabled as
  // well.
  real.cameras = {&first, &second};
  sky->setActive(true);
  EXPECT_EQ(second.clear(), qm::CameraClearFlags::DepthOnly);
  frame();
  EXPECT_TRUE(sameRotation(real.skyCamera->transform().rotation(), second.transform().rotation()));
  // The choice is made again while running: with the last entry off, the sky follows the one
  // before it on the next frame.
  second.setEnabled(false);
  frame();
  EXPECT_TRUE(sameRotation(real.skyCamera->transform().rotation(), first.transform().rotation()));
}

TEST_F(SkyWeatherTest, SkyTurnsOnlyWithASpeedAndSync) {
  struct Row {
    float skySpeed;
    bool syncSky;
    float expectedYaw;  // degrees after 1 s
    bool warns;
  };
  const Row rows[] = {
      {0.0f, true, 0.0f, false},    // no speed: still
      {0.0f, false, 0.0f, false},   // no speed, sync off: still, nothing to warn about
      {10.0f, true, 10.0f, false},  // turns 10 degrees a second about world up
      {10.0f, false, 0.0f, true},   // sync off: still, with a warning
  };
  qm::Camera& main = camera("Main Camera");
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "speed " << r.skySpeed << " sync " << r.syncSky);
    // A warning from an earlier row would still be among the last 200 lines and would count for
    // this one.
    qm::log::clear();
    qm::GameObject* sky = nullptr;
    RealSky& real = dormant<RealSky>("SkyBox", sky);
    sky->transform().setEulerAngles({20.0f, 0.0f, 0.0f});  // tilted, to show the turn is about world up
    real.skySpeed = r.skySpeed;
    real.syncSky = r.syncSky;
    real.skyBoxLayer = 30;
    real.cameras = {&main};
    sky->setActive(true);
    // One frame passes before the measurement, so that start-up work does not count as part of the
    // turn.
    frame();
    const qm::Quat before = sky->transform().rotation();
    // 50 frames of 0.02 s are one second, so a speed of 10 gives a yaw of 10 degrees.
    for (int i = 0; i < 50; ++i) frame();
    // Multiplying from the left applies the turn in world space. From the right it would be about
    // the sky's own axis, which is tilted by 20 degrees.
    const qm::Quat expected = qm::Quat::angleAxis(r.expectedYaw, qm::Vec3::up()) * before;
    EXPECT_LT(qm::Quat::angle(sky->transform().rotation(), expected), 0.01f);
    EXPECT_EQ(logged("The RealSky sky rotation has been disabled because you have syncSky disabled!"), r.warns);
    // The old sky has to be gone before the next row builds one with the same name and the same
    // camera.
    world->destroy(sky);
    frame();
  }
}

TEST_F(SkyWeatherTest, SkyWithoutCamerasSaysSoAndStillBuildsItsCamera) {
  qm::GameObject* sky = nullptr;
  RealSky& real = dormant<RealSky>("SkyBox", sky);
  // Neither cameras nor skyBoxLayer is set, so the sky wakes with an empty list and its default
  // layer.
  sky->setActive(true);
  EXPECT_TRUE(logged("No cameras are attached to RealSky! Disabling RealSky.."));
  EXPECT_EQ(sky->layer(), 8);  // the default layer
  ASSERT_TRUE(real.skyCamera);
  // The mask follows the layer: for layer 8 it is 1 << 8, or 256.
  EXPECT_EQ(real.skyCamera->getComponent<qm::Camera>()->cullingMask, 1 << 8);
  // Updating must also work when there is no camera to take a rotation from.
  frame();
}

TEST_F(SkyWeatherTest, GameSkyTemplateIsADomeOnTheSkyLayerOutOfTheWorldCamerasReach) {
  qm::Camera& main = camera("Main Camera");
  // Sets the reach that the dome has to stay beyond; the loop below compares against it.
  main.farClipPlane = 2500.0f;
  std::string error;
  qm::GameObject* t = world->loadTemplate("World/Sky", &error);
  ASSERT_NE(t, nullptr) << error;
  // Under a switched-off parent the instance stays asleep. That leaves time to fill in the camera
  // list with the camera made by this test.
  qm::GameObject& holder = world->createObject("Holder");
  holder.setActive(false);
  qm::GameObject& sky = world->instantiate(*t, &holder.transform());
  sky.getComponent<RealSky>()->cameras = {&main};
  holder.setActive(true);
  frame();
  auto* real = sky.getComponent<RealSky>();
  ASSERT_TRUE(real && real->skyCamera);
  auto* skyCam = real->skyCamera->getComponent<qm::Camera>();
  EXPECT_EQ(skyCam->cullingMask, 1 << 30);
  EXPECT_EQ(main.clear(), qm::CameraClearFlags::DepthOnly);
  for (qm::MeshRenderer* r : sky.getComponentsInChildren<qm::MeshRenderer>()) {
    SCOPED_TRACE(r->gameObject().name());
    EXPECT_EQ(r->gameObject().layer(), 30);
    // The dome is round, so half its width serves as the radius. The distance to its centre minus
    // this is where its nearest point lies.
    const float radius = r->bounds().extents().x;
    EXPECT_LT(radius, skyCam->farClipPlane);  // the sky camera sees the whole dome
    EXPECT_GT(qm::Vec3::distance(r->transform().position(), main.transform().position()) - radius,
              main.farClipPlane);  // the world camera never does
  }
  // SkyRain's layers in order: the dome, then the clouds.
  qm::Transform* rain = sky.transform().find("SkyRain");
  ASSERT_NE(rain, nullptr);
  EXPECT_EQ(rain->childCount(), 2u);
}

// --- weather and lighting presets ---------------------------------------------------------------------------------

TEST_F(SkyWeatherTest, WeatherPresetSetsFogAmbientAndTheMapsCameraAndSun) {
  struct Row {
    int mapN;
    qm::CameraClearFlags clear;  // the main camera after the preset
    float sun;                   // light intensity after the preset
  };
  // Both maps share the fog, ambient and clean-up checks; the camera is changed for map 1 and the
  // light for map 2.
  const Row rows[] = {
      {1, qm::CameraClearFlags::Skybox, 1.0f},     // map 1: the main camera clears to the sky
      {2, qm::CameraClearFlags::DepthOnly, 0.7f},  // map 2: the sun is dimmed
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "map " << r.mapN);
    // Objects and static settings of the previous row are removed, so the values checked below
    // must come from this row's preset.
    world->clear();
    qm::RenderSettings::reset();
    fixWeather::changeFog = false;
    qm::Camera& main = camera("Main Camera");
    main.setClear(qm::CameraClearFlags::DepthOnly);
    auto& move = main.gameObject().addComponent<CameraMove>();
    // Starts as true so that the preset's reset to false can be seen.
    move.isTarget2 = true;
    qm::GameObject& sunObject = world->createObject("Directional light");
    auto& sun = sunObject.addComponent<qm::Light>();
    // Held by Ref because the preset destroys this object and the marker below. The Refs then test
    // false, where plain pointers would dangle.
    qm::Ref<qm::GameObject> spot = &world->createObject("Spotlight");
    qm::GameObject& player = world->createObject("Player");
    qm::Ref<qm::GameObject> marker = &world->createObject("FixLevel11(Clone)");

    qm::GameObject* holder = nullptr;
    fixWeather& w = dormant<fixWeather>("Weather", holder);
    w.mapN = r.mapN;
    w.fogColor = {0.7f, 0.8f, 0.9f, 1.0f};
    w.fogDensity = 0.0007f;
    w.ambientColor = {0.4f, 0.42f, 0.45f, 1.0f};
    holder->setActive(true);
    // Gives the preset its second pass and lets the objects it destroyed go away before the
    // checks.
    frame();

    EXPECT_TRUE(fixWeather::changeFog);
    EXPECT_TRUE(changeFod::weatherChangesFog());  // the camera's fog objects see the switch
    EXPECT_EQ(qm::RenderSettings::fogColor, w.fogColor);
    EXPECT_FLOAT_EQ(qm::RenderSettings::fogDensity, 0.0007f);
    EXPECT_EQ(qm::RenderSettings::ambientLight, w.ambientColor);
    EXPECT_FALSE(spot);
    EXPECT_FALSE(move.isTarget2);
    EXPECT_EQ(main.clear(), r.clear);
    EXPECT_FLOAT_EQ(sun.intensity, r.sun);
    EXPECT_FALSE(marker);
    EXPECT_EQ(player.transform().position(), qm::Vec3(-2000.0f, -100.0f, 2000.0f));
    // Both sides are conditions: map 1 must have stored the camera, and map 2 must not have.
    EXPECT_EQ(w.mainCamera.get() == &main.gameObject(), r.mapN == 1);

    // Taking the sky away again only concerns map 1.
    main.setClear(qm::CameraClearFlags::Skybox);
    w.ruinCam();
    // Map 1 goes back to clearing depth only. On map 2 the Skybox value set just above must
    // survive the call.
    EXPECT_EQ(main.clear(), r.mapN == 1 ? qm::CameraClearFlags::DepthOnly : qm::CameraClearFlags::Skybox);
  }
}

TEST_F(SkyWeatherTest, WeatherPresetIsAppliedAgainOnceTheWholeSceneIsActive) {
  // The preset wakes before the camera exists (it comes first in the scene); its second pass finds it.
  qm::GameObject* holder = nullptr;
  fixWeather& w = dormant<fixWeather>("Weather", holder);
  w.mapN = 1;
  holder->setActive(true);
  // The preset has already woken once without a camera, so a missing one must be accepted and left
  // as null.
  EXPECT_FALSE(w.mainCamera);
  qm::Camera& main = camera("Main Camera");
  main.setClear(qm::CameraClearFlags::DepthOnly);
  // The camera was added after the preset woke, so just the second pass in this frame can change
  // it.
  frame();
  EXPECT_EQ(w.mainCamera.get(), &main.gameObject());
  EXPECT_EQ(main.clear(), qm::CameraClearFlags::Skybox);
}

TEST_F(SkyWeatherTest, LightingPresetColoursSunFogAmbientAndTheSkyLayers) {
  auto& sun = world->createObject("Directional light").addComponent<qm::Light>();
  qm::GameObject& box = world->createObject("SkyBox");
  qm::GameObject& rain = world->createObject("SkyRain");
  // The preset looks for its layers as children of SkyRain, so the order in which they are
  // attached below decides their index.
  rain.transform().setParent(&box.transform());
  std::vector<qm::MeshRenderer*> layers;
  for (int i = 0; i < 3; ++i) {
    qm::GameObject& layer = world->createObject("Layer" + std::to_string(i));
    layer.transform().setParent(&rain.transform());
    auto& r = layer.addComponent<qm::MeshRenderer>();
    r.mesh = "sphere";
    layers.push_back(&r);
  }
  // Set to the opposite of what the preset carries, so that the check at the end shows the preset
  // wrote it.
  fixWeather::changeFog = true;

  qm::GameObject* holder = nullptr;
  changeLighting& l = dormant<changeLighting>("Storm", holder);
  l.directionLightColor = {0.5f, 0.5f, 0.6f, 1.0f};
  l.colorFog = {0.3f, 0.32f, 0.35f, 1.0f};
  l.AmbientColor = {0.2f, 0.2f, 0.25f, 1.0f};
  l.skyboxColor = {0.35f, 0.36f, 0.4f, 1.0f};
  // The length says how many children get the tint; the entries stay null and the preset fills
  // them in. With a length of 2 and three layers, Layer2 is left alone.
  l.skybox.resize(2);  // the first two layers only
  l.changeFog = false;
  holder->setActive(true);

  EXPECT_EQ(sun.color, l.directionLightColor);
  EXPECT_EQ(qm::RenderSettings::fogColor, l.colorFog);
  EXPECT_EQ(qm::RenderSettings::ambientLight, l.AmbientColor);
  EXPECT_EQ(l.skyboxObj.get(), &rain);
  EXPECT_EQ(l.skybox[0].get(), layers[0]);
  EXPECT_EQ(l.skybox[1].get(), layers[1]);
  EXPECT_EQ(layers[0]->material().color, l.skyboxColor);
  EXPECT_EQ(layers[1]->material().color, l.skyboxColor);
  // Tinting gives a renderer a material of its own, so having none proves that this layer was not
  // changed.
  EXPECT_FALSE(layers[2]->hasOwnMaterial());  // untouched
  EXPECT_FALSE(fixWeather::changeFog);
}

TEST_F(SkyWeatherTest, LightingPresetTintsTheSkyBeforeOrAfterTheSkyBoxInTheSceneFile) {
  qm::test::TempDir dir;
  qm::AssetDatabase db(dir.str());
  world->setSceneSource(&db);
  // The two nulls under skybox play the part of resize(2) in the test above: two empty places for
  // the preset to fill.
  const std::string preset = R"({"name": "Storm", "components": [{"type": "changeLighting",
      "skyboxColor": [0.35, 0.36, 0.4, 1], "skybox": [null, null], "changeFog": true}]})";
  const std::string sky = R"({"name": "SkyBox", "children": [{"name": "SkyRain", "children": [
      {"name": "Layer0", "components": [{"type": "MeshRenderer", "mesh": "sphere"}]},
      {"name": "Layer1", "components": [{"type": "MeshRenderer", "mesh": "sphere"}]}]}]})";
  // Both orders are tried, so the tint may not depend on SkyBox being created before the preset.
  for (bool presetFirst : {true, false}) {
    SCOPED_TRACE(presetFirst ? "preset before SkyBox" : "preset after SkyBox");
    // Cleared in each pass, so that the true expected below comes from this load.
    fixWeather::changeFog = false;
    // Each pass overwrites the same scene file. The brackets around the choice are needed because
    // + binds more tightly than the question mark.
    dir.write("scenes/Stormy.json",
              R"({"objects": [)" + (presetFirst ? preset + ", " + sky : sky + ", " + preset) + "]}");
    std::string error;
    ASSERT_TRUE(world->loadSceneNow("Stormy", &error)) << error;
    const qm::Color tint{0.35f, 0.36f, 0.4f, 1.0f};
    for (const char* layer : {"SkyBox/SkyRain/Layer0", "SkyBox/SkyRain/Layer1"}) {
      qm::GameObject* o = world->find(layer);
      ASSERT_NE(o, nullptr) << layer;
      auto* r = o->getComponent<qm::MeshRenderer>();
      EXPECT_TRUE(r->hasOwnMaterial()) << layer;
      EXPECT_EQ(r->material().color, tint) << layer;
    }
    EXPECT_TRUE(fixWeather::changeFog);
  }
  // The database made in this test dies with it, so the world is pointed back to the fixture's own
  // one.
  world->setSceneSource(assets.get());
}

TEST_F(SkyWeatherTest, GameWeatherPresetsLoadAndSwitchTheFogOn) {
  for (const char* address : {"World/Weather1", "World/Weather2"}) {
    SCOPED_TRACE(address);
    world->clear();
    // Without this the second preset could pass on the fog left behind by the first.
    qm::RenderSettings::reset();
    std::string error;
    qm::GameObject* t = world->loadTemplate(address, &error);
    ASSERT_NE(t, nullptr) << error;
    qm::GameObject& weather = world->instantiate(*t);
    frame();
    auto* w = weather.getComponent<fixWeather>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(qm::RenderSettings::fog);
    EXPECT_EQ(qm::RenderSettings::fogColor, w->fogColor);
    EXPECT_FLOAT_EQ(qm::RenderSettings::fogDensity, w->fogDensity);
    ASSERT_NE(world->find("Directional light"), nullptr);
    // Checked before use, because the next line reads the direction through this pointer.
    ASSERT_NE(qm::Light::main(*world), nullptr);
    // The light points down into the map.
    EXPECT_LT(qm::Light::main(*world)->direction().y, -0.4f);
  }
}

// --- ambient sound
// ----------------------------------------------------------------------------------------------------

TEST_F(SkyWeatherTest, AmbientSoundStartsWhereTheHelicopterLandsAndFadesWithDistance) {
  qm::GameObject& player = world->createObject("Player");
  auto& heli = player.addComponent<HelicopterController>();  // no body: the test places it
  qm::GameObject* o = nullptr;
  NatureSounds& n = dormant<NatureSounds>("NatureSounds", o);
  auto& audio = o->addComponent<qm::AudioSource>();
  audio.playOnAwake = false;
  audio.loop = true;
  // 22050 equal samples at 22050 a second: one second of sound.
  audio.setClip(qm::AudioClip::fromSamples(std::vector<std::int16_t>(22050, 500), 1, 22050, "ambience"));
  n.audi = &audio;
  // The volume falls in a straight line to zero at this distance: 1 - 25 / 100 = 0.75 at 25 m and
  // 1 - 40 / 100 = 0.6 at 40 m.
  n.maxDist = 100.0f;
  o->setActive(true);

  struct Row {
    const char* what;
    qm::Vec3 at;           // helicopter position
    float groundDistance;  // m
    bool playing;
    float volume;
    bool work;
  };
  // The rows are one flight, so each builds on the state left by those before it. The landing at
  // (10, 0, 10) is the point measured from until the landing at (300, 0, 0). Height counts too: at
  // (10, 20, 25) the offsets are 20 up and 15 along, which makes 25 m.
  const Row rows[] = {
      {"flying before any landing: not started", {0, 50, 0}, 49.0f, false, 1.0f, false},
      {"lands: starts at full volume", {10, 0, 10}, 0.0f, true, 1.0f, true},
      {"25 m from the landing point", {10, 20, 25}, 19.0f, true, 0.75f, true},
      {"99 m away: nearly silent", {10, 0, 109}, 0.5f, true, 0.01f, true},
      {"100 m away: stops", {10, 30, 110}, 29.0f, false, 0.0f, false},
      {"back near the old point in the air: waits", {10, 30, 30}, 29.0f, false, 0.0f, false},
      {"lands elsewhere: starts there", {300, 0, 0}, 0.0f, true, 1.0f, true},
      {"40 m from the new point", {300, 40, 0}, 39.0f, true, 0.6f, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    player.transform().setPosition(r.at);
    // Written by hand in place of a measured height; 0 stands for a helicopter on the ground.
    heli.GroundDistance = r.groundDistance;
    frame();
    EXPECT_EQ(audio.isPlaying(), r.playing);
    EXPECT_NEAR(audio.volume, r.volume, 1e-4f);
    EXPECT_EQ(n.work, r.work);
  }
  // The last row flew 40 m above this point, so the point marks the landing and does not follow
  // the helicopter.
  EXPECT_EQ(n.pointStop->transform().position(), qm::Vec3(300.0f, 0.0f, 0.0f));

  // Paused: silent, but still playing and still tied to its landing point.
  world->time().timeScale = 0.0f;
  frame();
  EXPECT_FLOAT_EQ(audio.volume, 0.0f);
  EXPECT_TRUE(audio.isPlaying());
  EXPECT_TRUE(n.work);
  world->time().timeScale = 1.0f;
  frame();
  // The volume is worked out again from the same landing point, so the pause leaves no trace.
  EXPECT_NEAR(audio.volume, 0.6f, 1e-4f);
}

TEST_F(SkyWeatherTest, AmbientSoundWaitsForAHelicopterLoadedAfterIt) {
  qm::GameObject* o = nullptr;
  NatureSounds& n = dormant<NatureSounds>("NatureSounds", o);
  auto& audio = o->addComponent<qm::AudioSource>();
  audio.playOnAwake = false;
  audio.setClip(qm::AudioClip::fromSamples(std::vector<std::int16_t>(22050, 500), 1, 22050, "ambience"));
  n.maxDist = 100.0f;
  o->setActive(true);
  frame();
  // A frame without a helicopter must pass and leave the reference empty, so that the search goes
  // on.
  EXPECT_FALSE(n.helicontrol);
  qm::GameObject& player = world->createObject("Player");
  auto& heli = player.addComponent<HelicopterController>();
  // On the ground from the start, so finding the helicopter and starting the sound can both happen
  // in the next frame.
  heli.GroundDistance = 0.0f;
  frame();
  EXPECT_EQ(n.helicontrol.get(), &heli);
  EXPECT_TRUE(audio.isPlaying());
}

// --- water surface
// ----------------------------------------------------------------------------------------------------

TEST_F(SkyWeatherTest, WaterFailsTheCarOnlyForItsWaterProbeWhileDriving) {
  struct Row {
    int step;
    int layer;
    const char* tag;
    bool fails;
  };
  // The first six rows change just the step, the last two just the layer or the tag, so a failure
  // points to one condition.
  const Row rows[] = {
      {Config::stepInGame, 8, "TopWater", true},             // driving into the water
      {Config::stepInGameButNotReady, 8, "TopWater", true},  // before the first input
      {Config::stepPause, 8, "TopWater", false},             // paused
      {Config::stepFinFailed, 8, "TopWater", false},         // lost screen
      {Config::stepWinMission, 8, "TopWater", false},        // win screen
      {Config::stepLoadingMission, 8, "TopWater", false},    // loading screen
      {Config::stepInGame, 9, "TopWater", false},            // not the player's
      {Config::stepInGame, 8, "Body", false},                // the player's, but not its water probe
  };
  auto& car = world->createObject("Player").addComponent<CarStandIn>();
  auto& water = world->createObject("Lake").addComponent<WaterTop>();
  // The car has two bases, and the cast picks its WaterFailure part, which is the type the water
  // holds. The car is created first because the water looks for it as soon as it is added.
  EXPECT_EQ(water.myCar.get(), static_cast<WaterFailure*>(&car));
  qm::GameObject& probe = world->createObject("Probe");
  auto& collider = probe.addComponent<qm::BoxCollider>();
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "step " << r.step << " layer " << r.layer << " " << r.tag);
    Config::Step = r.step;
    probe.setLayer(r.layer);
    probe.setTag(r.tag);
    const int before = car.failed;
    // The callback is called directly, so this tests the conditions without physics. The next test
    // goes through a real trigger.
    water.onTriggerEnter(collider);
    EXPECT_EQ(car.failed - before, r.fails ? 1 : 0);
  }
}

TEST_F(SkyWeatherTest, WaterVolumeFailsACarDrivingIntoIt) {
  Config::Step = Config::stepInGame;
  qm::GameObject& player = world->createObject("Player");
  auto& car = player.addComponent<CarStandIn>();
  // The car itself is on another layer than its probe, so it is the probe that has to set off the
  // failure.
  player.setLayer(10);
  player.transform().setPosition({0.0f, 0.5f, -6.0f});
  auto& body = player.addComponent<qm::Body>();
  // A kinematic body goes where movePosition sends it and does not fall, so the path is exact.
  body.setKinematic(true);
  qm::GameObject& probe = world->createObject("WaterProbe");
  probe.setLayer(8);
  probe.setTag("TopWater");
  // With false the probe takes its place relative to the car. Left at the world origin, it would
  // start inside the lake.
  probe.transform().setParent(&player.transform(), false);
  probe.addComponent<qm::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});

  qm::GameObject& lake = world->createObject("Lake");
  lake.setLayer(4);
  auto& volume = lake.addComponent<qm::BoxCollider>();
  // The volume reaches from -2 to 2 along z. The probe's front starts at -6 + 0.25 = -5.75, which
  // leaves 3.75 m to drive.
  volume.setSize({4.0f, 2.0f, 4.0f});
  volume.setTrigger(true);
  lake.addComponent<WaterTop>();

  // Some frames at rest outside the water show that the failure comes from driving in and not from
  // the start of the scene.
  for (int i = 0; i < 5; ++i) world->frame(0.02f);
  EXPECT_EQ(car.failed, 0);
  // At 0.2 m a frame the probe touches the water after about 19 steps. The limit of 60 ends the
  // loop if the trigger does not fire.
  for (int i = 0; i < 60 && car.failed == 0; ++i) {
    body.movePosition(player.transform().position() + qm::Vec3(0.0f, 0.0f, 0.2f));
    world->frame(0.02f);
  }
  EXPECT_EQ(car.failed, 1);
}

}  // namespace
