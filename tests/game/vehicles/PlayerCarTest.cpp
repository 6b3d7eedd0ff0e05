// The player's own vehicle and its siren: the speed it reports, the top speed it records outside missions, its
// paint, the water failure, and the siren's clips; plus the shared skid-mark ring and the engine's pitch.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "CarWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/vehicles/CarControllerLighto.h"
#include "game/vehicles/CarEngineSound.h"
#include "game/vehicles/CarPhysics.h"
#include "game/vehicles/Siren.h"
#include "game/vehicles/SkidTrails.h"

namespace cartest {
namespace {

class PlayerCar : public CarWorld {
 protected:
  /// A bare player vehicle: a box body named "Player" with CarPhysics and a painted part.
  CarPhysics& makePlayer(const qm::Vec3& position) {
    qm::GameObject& player = world_->createObject("Player");
    player.setActive(false);  // built whole, then made active, as a scene is loaded
    player.transform().setPosition(position);
    body_ = &player.addComponent<qm::Body>();
    body_->setMass(1000.0f);
    player.addComponent<qm::BoxCollider>().setSize({1.8f, 1.2f, 4.0f});
    qm::GameObject& paint = world_->createObject("Paint");
    paint.transform().setParent(&player.transform(), false);
    auto& renderer = paint.addComponent<qm::MeshRenderer>();
    renderer.mesh = "cube";
    auto& car = player.addComponent<CarPhysics>();
    car.bodyColor = &renderer;
    car.heliSplash = "Effects/Splash";
    player.setActive(true);
    return car;
  }
  qm::Body* body_ = nullptr;
};

TEST_F(PlayerCar, PaintedInThePlayersColourAtCreation) {
  Config::COLORCAR = qm::Color{0.1f, 0.6f, 0.3f, 1.0f};
  CarPhysics& car = makePlayer({0, 5, 0});
  steps(1);
  const qm::Color c = car.bodyColor->material().color;
  EXPECT_FLOAT_EQ(c.r, 0.1f);
  EXPECT_FLOAT_EQ(c.g, 0.6f);
  EXPECT_FLOAT_EQ(c.b, 0.3f);
}

TEST_F(PlayerCar, ReportsItsForwardSpeedAndRecordsTheTopOnlyOutsideMissions) {
  struct Row {
    const char* what;
    int missionStep;
    float yaw;       // degrees the car faces
    qm::Vec3 v;      // m/s, world
    float speed;     // forward speed read
    float recorded;  // Config::MaxSpeed afterwards (it starts at 5)
  };
  const Row rows[] = {
      // Driving forwards at 12 m/s in free flight: a new record.
      {"free, forwards", 0, 0.0f, {0, 0, 12}, 12.0f, 12.0f},
      // The same speed during a mission is not recorded.
      {"in a mission", 1, 0.0f, {0, 0, 12}, 12.0f, 5.0f},
      // Only the forward part counts: facing +x, moving along +z reads 0.
      {"sideways", 0, 90.0f, {0, 0, 12}, 0.0f, 5.0f},
      // Backwards is negative and never a record.
      {"backwards", 0, 180.0f, {0, 0, 8}, -8.0f, 5.0f},
  };
  for (const Row& r : rows) {
    Config::MaxSpeed = 5.0f;
    Config::MissionStep = r.missionStep;
    CarPhysics& car = makePlayer({0, 200, 0});
    car.transform().setRotation(qm::Quat::euler(0, r.yaw, 0));
    body_->setUseGravity(false);
    steps(1);
    body_->setVelocity(r.v);
    steps(1);
    EXPECT_NEAR(car.Speed, r.speed, 1e-3f) << r.what;
    EXPECT_NEAR(Config::MaxSpeed, r.recorded, 1e-3f) << r.what;
    world_->destroy(&car.gameObject());
    steps(1);
  }
}

TEST_F(PlayerCar, FallingIntoWaterLosesTheMissionWithItsReasonAndASplash) {
  CarPhysics& car = makePlayer({0, 50, 0});
  body_->setUseGravity(false);
  steps(1);
  car.FailedWater();
  EXPECT_EQ(missions_->count("LostMission"), 1);
  EXPECT_TRUE(writer_->hasFailedExplication);
  EXPECT_EQ(writer_->failedExplication, "Don't fall in the water !");
  EXPECT_NE(world_->find("Splash(Clone)"), nullptr) << "the splash where the car went in";
  steps(1);
  // The torque impulse tips it over: (300, ±200, ±200) in its own frame.
  const qm::Vec3 w = body_->angularVelocity();
  EXPECT_GT(w.length(), 0.01f);
  EXPECT_GT(std::fabs(w.x), 0.0f);
}

TEST_F(PlayerCar, TheSirenPlaysOneOfItsClipsUntilStopped) {
  qm::GameObject& bar = world_->createObject("Siren");
  auto& source = bar.addComponent<qm::AudioSource>();
  source.playOnAwake = false;
  source.loop = true;
  source.volume = 1.0f;
  auto& siren = bar.addComponent<Siren>();
  siren.a = {"siren_police_loop", "siren_wail_loop", "siren_yelp_loop"};
  steps(1);
  EXPECT_FLOAT_EQ(source.volume, Siren::kVolume);
  std::set<std::string> heard;
  for (int i = 0; i < 30; ++i) {
    siren.Play();
    steps(1);
    EXPECT_TRUE(source.isPlaying());
    heard.insert(source.clip.str());
    siren.Stop();
    steps(1);
    EXPECT_FALSE(source.isPlaying());
  }
  EXPECT_EQ(heard, (std::set<std::string>{"siren_police_loop", "siren_wail_loop", "siren_yelp_loop"}))
      << "each clip comes up";
  // The helicopter's light bar carries it.
  flighttest::FlightWorld::spawnHeli({0, 1.2f, 30});
  const qm::GameObject* heliSiren = world_->find("Player/LightBar/Siren");
  ASSERT_NE(heliSiren, nullptr);
  EXPECT_NE(heliSiren->getComponent<Siren>(), nullptr);
}

TEST_F(PlayerCar, SkidMarksReuseAFixedRingOfQuads) {
  SkidTrails& trails = SkidTrails::in(*world_);
  steps(1);
  auto* renderer = trails.gameObject().getComponent<qm::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  const std::size_t triangles = renderer->meshData()->triangleCount();
  EXPECT_EQ(triangles, static_cast<std::size_t>(2 * SkidTrails::kMarks));
  for (int i = 0; i < SkidTrails::kMarks + 10; ++i) {
    const float z = 0.5f * static_cast<float>(i);
    trails.addMark({0, 0, z}, {0, 0, z + 0.5f}, qm::Vec3::up(), 0.2f, 1.0f);
  }
  steps(1);
  EXPECT_EQ(trails.marksLaid(), SkidTrails::kMarks + 10);
  EXPECT_EQ(renderer->meshData()->triangleCount(), triangles) << "no growth: the oldest marks are reused";
  // The newest marks overwrote the first ones: the first quad now lies at the far end.
  EXPECT_FLOAT_EQ(renderer->meshData()->positions[0].z, 0.5f * SkidTrails::kMarks);
  // A step across the map (a car put elsewhere) or of no length lays nothing.
  trails.addMark({0, 0, 0}, {0, 0, 50}, qm::Vec3::up(), 0.2f, 1.0f);
  trails.addMark({1, 0, 1}, {1, 0, 1}, qm::Vec3::up(), 0.2f, 1.0f);
  EXPECT_EQ(trails.marksLaid(), SkidTrails::kMarks + 10);
  EXPECT_EQ(&SkidTrails::in(*world_), &trails) << "found again by name, not made twice";
}

TEST_F(PlayerCar, TheEnginePitchFollowsTheRevs) {
  flatGround();
  Car car = spawnCar("CarTest", qm::Vec3(0, 0, kTrackStart));
  const qm::GameObject* engine = world_->find("CarTest(Clone)/EngineAudio");
  ASSERT_NE(engine, nullptr);
  auto* sound = engine->getComponent<CarEngineSound>();
  auto* source = engine->getComponent<qm::AudioSource>();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  car.driver->accel = 0.75f;
  float lowest = 10.0f, highest = 0.0f;
  for (int i = 0; i < 400; ++i) {
    steps(1);
    EXPECT_FLOAT_EQ(source->pitch, sound->pitchFor(car.controller->RevsFactor()));
    lowest = std::fmin(lowest, source->pitch);
    highest = std::fmax(highest, source->pitch);
  }
  EXPECT_LT(lowest, sound->lowPitch + 0.3f) << "idles low";
  EXPECT_GT(highest, sound->highPitch - 0.4f) << "revs up towards the shifts";
}

}  // namespace
}  // namespace cartest
