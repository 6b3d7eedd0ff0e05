// Runtime micro-benchmarks in a world the size of a flying map with its traffic: 3000 objects, each with a
// transform-only prop or a car behaviour (update only) and a marker; ten objects carry a rare label type (as the GUI
// looks up its few texts and canvases each frame).
//   lookups    findObjectsOfType / findObjectOfType of the rare type, of a common type and of a base type
//   frame      one world frame of 3000 car behaviours that only have an update
//
//   lookup_bench [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace {

class BenchMarker : public qm::Component {
 public:
  int id = 0;
};

class BenchLabel : public qm::Behaviour {
 public:
  std::string text;
};

class BenchVehicle : public qm::Behaviour {
 public:
  float speed = 0.0f;
};

// A car: moves every frame and has no other hook.
class BenchCar : public BenchVehicle {
 protected:
  void update() override { speed += 0.001f; }
};

}  // namespace

QM_COMPONENT(BenchMarker, qm::Component) { type.field("id", &BenchMarker::id); }
QM_COMPONENT(BenchLabel, qm::Behaviour) { type.field("text", &BenchLabel::text); }
QM_COMPONENT(BenchVehicle, qm::Behaviour) { type.field("speed", &BenchVehicle::speed); }
QM_COMPONENT(BenchCar, BenchVehicle) {}

namespace {

constexpr int kObjects = 3000;
constexpr int kRare = 10;

std::unique_ptr<qm::World> makeWorld() {
  qm::log::setEcho(false);
  auto world = std::make_unique<qm::World>();
  for (int i = 0; i < kObjects; ++i) {
    qm::GameObject& o = world->createObject("Object" + std::to_string(i));
    o.addComponent<BenchMarker>().id = i;
    if (i % 2 == 0) o.addComponent<BenchCar>();
    if (i % (kObjects / kRare) == kObjects / kRare - 1) o.addComponent<BenchLabel>();
  }
  world->frame(1.0f / 60.0f);  // every start has run
  return world;
}

void BM_FindObjectsOfRareType(benchmark::State& state) {
  auto world = makeWorld();
  for (auto _ : state) {
    auto found = world->findObjectsOfType<BenchLabel>();
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_FindObjectsOfRareType);

void BM_FindObjectOfRareType(benchmark::State& state) {
  auto world = makeWorld();
  for (auto _ : state) benchmark::DoNotOptimize(world->findObjectOfType<BenchLabel>());
}
BENCHMARK(BM_FindObjectOfRareType);

void BM_FindObjectsOfCommonType(benchmark::State& state) {
  auto world = makeWorld();
  for (auto _ : state) {
    auto found = world->findObjectsOfType<BenchMarker>();
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_FindObjectsOfCommonType);

void BM_FindObjectsOfBaseType(benchmark::State& state) {
  auto world = makeWorld();
  for (auto _ : state) {
    auto found = world->findObjectsOfType<BenchVehicle>();
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_FindObjectsOfBaseType);

void BM_FrameOfUpdateOnlyBehaviours(benchmark::State& state) {
  auto world = makeWorld();
  for (auto _ : state) world->frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameOfUpdateOnlyBehaviours);

}  // namespace

BENCHMARK_MAIN();
