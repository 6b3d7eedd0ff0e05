// Flight benchmark: 60 s of game time in FreeFlight1, headless, with a scripted flight (the commands are set
// straight on the flight model), at 60 frames per second, three times: in free flight, with mission 2 (the hilltop
// rescue: its controller, person, ladder, volumes and stars) placed and running, with mission 5 (the temple fire:
// its controller, the bucket swinging on its rope of hinged bodies, three fires with their flames and smoke) placed
// and running, and carrying mission 7's wreck on the magnet (the rope's links, the magnet and the load swinging below
// the helicopter through the same flight), with mission 12's car chase running among 30 traffic cars (the chased car
// on its wheels driving its route, the chase measuring it; its loss limit lifted, so that the scripted flight, which
// does not follow the car, keeps the chase going), and in free flight with 10, 30 and 100 traffic cars driving the
// map's lanes (spread over the whole map and kept for the whole flight, however far they are from the camera; the plain
// free flight has the traffic as the game ships it). It reports, from each run:
//   - the physics world's step (its fixedStep: pushing what changed to Bullet, the Bullet step, writing poses back,
//     drag, trigger and collision callbacks), per step;
//   - a bare Bullet scene holding the same bodies, stepped alongside (the helicopter's pose and velocity are copied
//     into it before each step, so it sees the same contacts), per step, and the ratio of the two (the bucket's
//     rope is not in it: its links and joints are the physics world's own extra work);
//   - the whole world frame (every behaviour, the fixed steps, no rendering) and the game logic alone (the frame
//     without its physics steps), per frame.
// Queries game code makes (ray and sphere casts) count as game logic here. The bare scene holds the helicopter and
// the static colliders only: in the magnet case the ratio also prices the rope's ten bodies and their joints; in the
// traffic cases the cars stand in it as static colliders following their poses (their wheels are the physics
// world's own extra work).
//
//   flight_bench [--seconds S] [--assets DIR] [--only TEXT]   (--only: the cases whose name holds TEXT)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/System.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/Body.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeDesc.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Config.h"
#include "game/flight/Aimant.h"
#include "game/flight/CanMagnet.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/ManageMission.h"
#include "game/missions/types/CargoMission.h"
#include "game/missions/types/FollowCar.h"
#include "game/vehicles/LigtoFastTraffic.h"
#include "game/vehicles/Waypoints_Holder.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace pd = qm::physics::detail;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Stats {
  double median = 0.0, p99 = 0.0, worst = 0.0, mean = 0.0;
};

Stats statsOf(std::vector<double> v) {
  Stats s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.median = v[v.size() / 2];
  s.p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
  s.worst = v.back();
  for (double x : v) s.mean += x;
  s.mean /= static_cast<double>(v.size());
  return s;
}

// The scripted flight (t: s since the start): engine start and lift-off, a fast circuit to the right, a slower one
// to the left, a descent to a landing near the start, a second lift-off and a strafing run.
void fly(HelicopterController& h, float t) {
  auto in = [t](float from, float to) { return t >= from && t < to; };
  h.forceAltitude = in(0, 3) || in(48, 51) ? 1.0f : (in(40, 47) ? -0.4f : 0.0f);
  h.forceForward = in(3, 30) ? 1.0f : (in(30, 45) ? 0.5f : (in(51, 60) ? 0.6f : 0.0f));
  h.forceRight = in(8, 26) ? 0.35f : (in(32, 44) ? -0.5f : 0.0f);
  h.forceStrafe = in(52, 56) ? 0.6f : 0.0f;
}

// The same flight with a load on the magnet, at half the forward command, eased in over 2 s: at full stick the
// helicopter reaches its top speed within a second, and a load on 4.65 m of rope swung up into its tail boom.
void flyCarrying(HelicopterController& h, float t) {
  fly(h, t);
  h.forceForward *= 0.5f * std::min(1.0f, std::max(0.0f, (t - 3.0f) / 2.0f) + (t > 30.0f ? 1.0f : 0.0f));
}

// Clock marks inside each fixed step. Systems run their hooks in the order they were added, so a mark added just
// before the physics world and one added just after bracket its fixedStep and nothing else.
class StepClock {
 public:
  class Mark final : public qm::System {
   public:
    Mark(StepClock& clock, bool opens) : clock_(clock), opens_(opens) {}
    const char* name() const override { return opens_ ? "StepClockOpen" : "StepClockClose"; }
    void fixedStep(qm::World&, float) override {
      if (opens_) {
        clock_.start_ = Clock::now();
      } else {
        clock_.stepMs_.push_back(ms(Clock::now() - clock_.start_));
      }
    }

   private:
    StepClock& clock_;
    bool opens_;
  };

  /// The physics world's steps since the last take, ms each.
  std::vector<double> take() { return std::exchange(stepMs_, {}); }

 private:
  Clock::time_point start_;
  std::vector<double> stepMs_;
};

qm::Vec3 freeAxes(qm::BodyConstraints c, qm::BodyConstraints x, qm::BodyConstraints y, qm::BodyConstraints z) {
  return {qm::hasAll(c, x) ? 0.0f : 1.0f, qm::hasAll(c, y) ? 0.0f : 1.0f, qm::hasAll(c, z) ? 0.0f : 1.0f};
}

// A bare Bullet scene with the same colliders as the physics world: statics and triggers as they are, the
// helicopter's solid colliders as one dynamic compound. Between frames it follows the world's colliders as the game
// switches them on and off (distant decorations are) or moves them, so each step holds the same bodies.
class BareScene {
 public:
  BareScene(const qm::World& world, qm::Body& heli) : scene_(qm::ProjectSettings::current().gravity), heli_(heli) {
    std::array<std::uint32_t, 32> masks{};
    for (int a = 0; a < 32; ++a) masks[static_cast<std::size_t>(a)] = qm::ProjectSettings::current().collisionMask(a);
    scene_.setCollisionMasks(masks);
    std::vector<pd::BulletScene::Child> heliChildren;
    const qm::Pose heliPose{heli.position(), heli.rotation()};
    for (qm::Collider* c : world.findObjectsOfType<qm::Collider>(true)) {
      if (c->attachedBody() != &heli || c->isTrigger()) {
        others_.push_back({c});
        continue;
      }
      if (pd::BulletScene::Shape* shape = shapeOf(*c)) heliChildren.push_back({shape, heliPose.inverse() * c->frame()});
    }
    heliObject_ = scene_.createObject(pd::ObjectKind::Dynamic, 1);
    scene_.setChildren(heliObject_, heliChildren);
    pd::BodyDynamics dyn;
    dyn.mass = heli.mass();
    dyn.inertia = heli.inertiaTensor();
    dyn.useGravity = heli.useGravity();
    using BC = qm::BodyConstraints;
    dyn.linearFactor = freeAxes(heli.constraints(), BC::FreezePositionX, BC::FreezePositionY, BC::FreezePositionZ);
    dyn.angularFactor = freeAxes(heli.constraints(), BC::FreezeRotationX, BC::FreezeRotationY, BC::FreezeRotationZ);
    scene_.setDynamics(heliObject_, pd::ObjectKind::Dynamic, dyn);
    heliParts_ = heliChildren.size();
    follow();
  }

  /// Adds, removes and moves the static colliders and triggers as the world has them now (not timed).
  void follow() {
    for (Other& o : others_) {
      qm::Collider* c = o.collider.get();
      const bool on = c && c->isActiveAndEnabled();
      if (!on) {
        if (o.object) scene_.destroyObject(o.object);
        o.object = nullptr;
        continue;
      }
      const std::uint64_t version = c->transform().poseVersion();
      if (o.object) {
        if (version != o.poseSeen) scene_.setPose(o.object, c->frame());
        o.poseSeen = version;
        continue;
      }
      if (!o.shape) o.shape = shapeOf(*c);
      if (!o.shape) continue;
      o.object = scene_.createObject(c->isTrigger() ? pd::ObjectKind::Trigger : pd::ObjectKind::Static, 0);
      scene_.setChildren(o.object, {{o.shape, qm::Pose()}});
      scene_.setPose(o.object, c->frame());
      o.poseSeen = version;
      ++added_;
    }
  }

  /// One step from where the real helicopter is; returns its wall time in ms.
  double step(float dt) {
    scene_.setPose(heliObject_, {heli_.position(), heli_.rotation()});
    scene_.setLinearVelocity(heliObject_, heli_.velocity());
    scene_.setAngularVelocity(heliObject_, heli_.angularVelocity());
    const auto t0 = Clock::now();
    scene_.step(dt);
    return ms(Clock::now() - t0);
  }
  int statics() const {
    int n = 0;
    for (const Other& o : others_) n += o.object ? 1 : 0;
    return n;
  }
  std::size_t heliParts() const { return heliParts_; }
  /// Static colliders and triggers put into the scene so far (the first ones included).
  int added() const { return added_; }

 private:
  struct Other {
    qm::Ref<qm::Collider> collider;
    pd::BulletScene::Shape* shape = nullptr;  // made when the collider is first on, kept while it is off
    pd::BulletScene::Object* object = nullptr;
    std::uint64_t poseSeen = 0;
  };

  pd::BulletScene::Shape* shapeOf(qm::Collider& c) {
    pd::ShapeDesc desc;
    std::string error;
    if (!c.describeShape(desc, error)) return nullptr;
    pd::BulletScene::Shape* shape = scene_.createShape(desc, error);
    if (shape) scene_.setShapeInfo(shape, {&c, c.gameObject().layer(), c.friction(), c.bounciness()});
    return shape;
  }

  pd::BulletScene scene_;
  qm::Body& heli_;
  pd::BulletScene::Object* heliObject_ = nullptr;
  std::vector<Other> others_;
  std::size_t heliParts_ = 0;
  int added_ = 0;
};

}  // namespace

// Mission 7's wreck, put under its magnet and grabbed; false when the mission has no magnet or nothing to carry.
bool hangWreck(qm::World& world) {
  const CargoMission* cargo = world.findOptionalComponent<CargoMission>("Mission");
  Aimant* magnet = cargo ? cargo->myAimant.get() : nullptr;
  if (!magnet || cargo->allChildren.empty() || !cargo->allChildren.front()) return false;
  CanMagnet& wreck = *cargo->allChildren.front();
  wreck.transform().setPosition(magnet->transform().position() - qm::Vec3(0.0f, 2.3f, 0.0f));
  magnet->AttachObject(&wreck);
  return magnet->holding();
}

// Puts `cars` traffic cars on the lanes, spread over the map (every lane in turn, at waypoints far apart), and keeps
// them for the whole flight; returns how many there are.
int fillTraffic(qm::World& world, int cars) {
  auto* traffic = world.findObjectOfType<LigtoFastTraffic>();
  if (!traffic || traffic->wayholders.empty() || traffic->aiCarInst.empty()) return 0;
  traffic->maxCount = cars;
  traffic->hideDistance = 1e6f;
  const int lanes = traffic->wayholderCount();
  const int kinds = static_cast<int>(traffic->aiCarInst.size());
  for (int k = 0; k < 50 * cars && traffic->countCars < cars; ++k) {
    const Waypoints_Holder* lane = traffic->wayholders[static_cast<std::size_t>(k % lanes)].get();
    if (!lane || lane->count() < 2) continue;
    const int round = k / lanes;
    traffic->InstantiateAiCar(k % kinds, k % lanes, (3 + round * 7) % (lane->count() - 1));
  }
  return traffic->countCars;
}

// One measured flight; with a `mission` id, that mission is chosen, started and placed before the clock starts
// (`what` names it in the report); with `magnetCarry`, the mission's wreck hangs on its magnet; with `trafficCars`
// at 0 or more, that many traffic cars drive the map's lanes; with `chase`, the mission's car chase is on the go
// (flying, past its start delay) and cannot be lost.
int measure(const bench::Setup& setup, const char* mission, const char* what, bool magnetCarry = false,
            int trafficCars = -1, bool chase = false) {
  const float seconds = setup.seconds;
  const std::string& assets = setup.assets;
  const qm::ProjectSettings& project = qm::ProjectSettings::current();
  std::string error;
  qm::Random::seed(1);
  // A player who has had the flying lesson: entering the map starts no mission by itself.
  qm::installPrefs(qm::SettingsStore());
  qm::prefs().setInt("tutorial", 0);

  qm::World world;
  world.time().fixedDeltaTime = project.fixedTimestep;
  qm::AssetDatabase database(assets);
  world.setSceneSource(&database);
  world.addSystem(std::make_unique<qm::AudioSystem>(qm::AudioOutput::Null));
  StepClock stepClock;
  world.addSystem(std::make_unique<StepClock::Mark>(stepClock, true));
  world.addSystem(std::make_unique<qm::PhysicsWorld>(world, assets));
  world.addSystem(std::make_unique<StepClock::Mark>(stepClock, false));
  if (!world.loadSceneNow("FreeFlight1", &error)) {
    std::fprintf(stderr, "flight_bench: cannot load FreeFlight1: %s\n", error.c_str());
    return 1;
  }
  const float frameDt = 1.0f / 60.0f;
  // The start-up object brings the helicopter in a few frames later.
  HelicopterController* heli = nullptr;
  for (int i = 0; i < 120 && !heli; ++i) {
    world.frame(frameDt);
    if (qm::GameObject* p = world.find("Player")) heli = p->getComponent<HelicopterController>();
  }
  if (!heli || !heli->HelicopterRigid) {
    std::fprintf(stderr, "flight_bench: no helicopter in FreeFlight1\n");
    return 1;
  }
  world.frame(frameDt);  // its first step: InitHeli
  if (mission) {
    // Chosen as landing on its start point chooses it, started as the briefing's go button starts it.
    // The manager wakes with the start-up's second step, a moment after the helicopter is placed.
    ManageMission* manager = nullptr;
    for (int i = 0; i < 120 && !manager; ++i) {
      world.frame(frameDt);
      manager = world.findOptionalComponent<ManageMission>("Missions");
    }
    if (manager) manager->preLaunchById(mission);
    for (int i = 0; i < 600 && Config::Step != Config::stepLoadingMission; ++i) world.frame(frameDt);
    if (manager && Config::Step == Config::stepLoadingMission) manager->onClickLaunchMission();
    for (int i = 0; i < 600 && !world.find("Mission"); ++i) world.frame(frameDt);
    if (!world.find("Mission")) {
      std::fprintf(stderr, "flight_bench: mission %s did not start (manager %s, Step %d, MissionStep %d)\n", mission,
                   manager ? "found" : "missing", Config::Step, Config::MissionStep);
      return 1;
    }
    if (magnetCarry) {
      // Taken 60 m up and flying, so that the flight's low legs over the hills north of the yard keep the load off
      // the ground: the case measures a load swinging on the rope, not one dragged through the fields.
      heli->transform().setPosition(heli->transform().position() + qm::Vec3(0.0f, 60.0f, 0.0f));
      heli->StartAir();
      for (int i = 0; i < 10; ++i) world.frame(frameDt);
    }
    if (magnetCarry && !hangWreck(world)) {
      std::fprintf(stderr, "flight_bench: mission 7 has no wreck to hang on its magnet\n");
      return 1;
    }
  }
  if (chase) {
    FollowCar* follow = world.findOptionalComponent<FollowCar>("Mission");
    if (!follow) {
      std::fprintf(stderr, "flight_bench: mission %s has no car chase\n", mission);
      return 1;
    }
    follow->DistanceFailed = 1e9f;
    // Taken 60 m up and flying, nose south over the farm's fields: the scripted flight's first straight from the
    // start point would otherwise end in the wooded ridge north of it.
    heli->transform().setPositionAndRotation(heli->transform().position() + qm::Vec3(0.0f, 60.0f, 0.0f),
                                             qm::Quat::euler(0.0f, 180.0f, 0.0f));
    heli->StartAir();
    for (int i = 0; i < 10; ++i) world.frame(frameDt);
  }
  if (trafficCars >= 0) {
    const int placed = fillTraffic(world, trafficCars);
    for (int i = 0; i < 30; ++i) world.frame(frameDt);  // each car placed on its waypoint
    if (placed < trafficCars) {
      std::fprintf(stderr, "flight_bench: only %d of %d traffic cars found room on the lanes\n", placed, trafficCars);
      return 1;
    }
  }
  BareScene bare(world, *heli->HelicopterRigid);

  stepClock.take();
  std::vector<double> frameMs, logicMs, physicsStepMs, bareStepMs;
  const int frames = static_cast<int>(seconds / frameDt + 0.5f);
  const double start = world.time().time;
  for (int f = 0; f < frames; ++f) {
    if (magnetCarry)
      flyCarrying(*heli, static_cast<float>(world.time().time - start));
    else
      fly(*heli, static_cast<float>(world.time().time - start));
    // The flight's commands bypass the controls, whose first touch is what starts a mission's play (and the car's
    // start delay): the chase is put in play as that touch would.
    if (chase && Config::Step == Config::stepInGameButNotReady) Config::Step = Config::stepInGame;
    const std::int64_t stepsBefore = world.time().fixedStepCount;
    const auto t0 = Clock::now();
    world.frame(frameDt);
    const double frame = ms(Clock::now() - t0);
    double physicsThisFrame = 0.0;
    for (double t : stepClock.take()) {
      physicsStepMs.push_back(t);
      physicsThisFrame += t;
    }
    frameMs.push_back(frame);
    logicMs.push_back(frame - physicsThisFrame);
    bare.follow();
    for (std::int64_t s = stepsBefore; s < world.time().fixedStepCount; ++s)
      bareStepMs.push_back(bare.step(world.time().fixedDeltaTime));
  }

  const Stats f = statsOf(frameMs), g = statsOf(logicMs), p = statsOf(physicsStepMs), b = statsOf(bareStepMs);
  const qm::Vec3 at = heli->transform().position();
  std::printf("FreeFlight1 %s: %.0f s of game time, %d frames at 60/s, %zu physics steps of %.3f s\n", what, seconds,
              frames, physicsStepMs.size(), world.time().fixedDeltaTime);
  std::printf(
      "bodies: the helicopter (%zu colliders) and %d static colliders and triggers at the end (%d switched on in "
      "all, the game switches distant ones off and on)\n",
      bare.heliParts(), bare.statics(), bare.added());
  std::printf("end of flight: at (%.0f, %.0f, %.0f), %s, speed %.1f m/s\n", at.x, at.y, at.z,
              heli->IsCrashing ? "crashed" : (heli->IsOnGround ? "landed" : "flying"), heli->SpeedTotal);
  if (trafficCars >= 0)
    if (const auto* traffic = world.findObjectOfType<LigtoFastTraffic>())
      std::printf("traffic: %d cars driving at the end\n", traffic->countCars);
  if (chase)
    if (const FollowCar* follow = world.findOptionalComponent<FollowCar>("Mission"))
      std::printf("chase: the car %s, %.0f chase units away at the end (%.1f s of start delay passed, Step %d)\n",
                  follow->isFinnish ? "arrived" : "still driving", follow->distance, follow->countBegin, Config::Step);
  if (magnetCarry) {
    const CargoMission* cargo = world.findOptionalComponent<CargoMission>("Mission");
    const Aimant* magnet = cargo ? cargo->myAimant.get() : nullptr;
    std::printf("magnet: %s at the end\n", magnet && magnet->holding() ? "still holding the wreck" : "holding nothing");
  }
  const char* row = "%-50s %10.4f %10.4f %10.4f %10.4f\n";
  std::printf("\n%-50s %10s %10s %10s %10s\n", "per physics step (ms)", "median", "mean", "p99", "worst");
  std::printf(row, "physics world step (sync, Bullet, drag, events)", p.median, p.mean, p.p99, p.worst);
  std::printf(row, "bare Bullet step, same bodies", b.median, b.mean, b.p99, b.worst);
  std::printf("%-50s %10.2f %10.2f\n", "ratio physics world / bare Bullet", p.median / b.median, p.mean / b.mean);
  std::printf("\n%-50s %10s %10s %10s %10s\n", "per frame (ms)", "median", "mean", "p99", "worst");
  std::printf(row, "whole world frame (game logic + physics)", f.median, f.mean, f.p99, f.worst);
  std::printf(row, "game logic (the frame without its physics steps)", g.median, g.mean, g.p99, g.worst);
  return 0;
}

int main(int argc, char** argv) {
  bench::Setup setup;
  setup.seconds = 60.0f;
  if (!bench::setUp(argc, argv, "flight_bench", setup)) return setup.exit;
  qm::AudioClip::setAssetsRoot(setup.assets);
  struct Case {
    std::string what;
    const char* mission;
    bool magnetCarry;
    int trafficCars;
    bool chase = false;
  };
  std::vector<Case> cases{{"free flight", nullptr, false, -1}};
  for (int cars : {10, 30, 100})
    cases.push_back({"free flight with traffic: " + std::to_string(cars) + " cars", nullptr, false, cars});
  cases.push_back({"with mission 2 (the hilltop rescue) running", "2", false, -1});
  cases.push_back({"fire mission: with mission 5 (the temple fire) running", "5", false, -1});
  cases.push_back({"magnet carry (mission 7, its wreck swinging on the rope)", "7", true, -1});
  cases.push_back({"chase mission with traffic (mission 12's car chase among 30 cars)", "12", false, 30, true});
  bool first = true;
  for (const Case& c : cases) {
    if (!setup.runs(c.what)) continue;
    if (!first) std::printf("\n");
    first = false;
    if (const int status = measure(setup, c.mission, c.what.c_str(), c.magnetCarry, c.trafficCars, c.chase))
      return status;
  }
  return 0;
}
