#pragma once
// A small flying world for the flight tests: the game's project settings (layers, collision matrix, gravity, step),
// real physics, silent audio, the game's templates, stand-ins for the mission manager, the HUD writer and the sparks
// effect, and helpers to build ground, walls and volumes and to step the world by seconds.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/math/Vec3.h"
#include "game/core/Partners.h"
#include "game/flight/SparksEffect.h"

class HelicopterController;

namespace qm {
class Body;
}

namespace flighttest {

/// Records the calls a partner receives.
class CallRecorder {
 public:
  std::vector<std::string> calls;
  int count(const std::string& op) const;
  /// The last of the ops in `ops` received, or "" when none was.
  std::string last(std::initializer_list<const char*> ops) const;
};

/// Stands in for the mission manager on "Missions".
class MissionsProbe : public qm::Behaviour, public MissionHost, public CallRecorder {
 public:
  void LostMission() override { calls.push_back("LostMission"); }
  void onClickAbortMission() override { calls.push_back("onClickAbortMission"); }
  void onClickWinEndMission() override { calls.push_back("onClickWinEndMission"); }
};

/// Watches the helicopter's strike effect being switched (and still runs it).
class SparksProbe : public SparksEffect, public CallRecorder {
 public:
  void ActiveSparks() override {
    calls.push_back("ActiveSparks");
    SparksEffect::ActiveSparks();
  }
  void DesactiveSparks() override {
    calls.push_back("DesactiveSparks");
    SparksEffect::DesactiveSparks();
  }
};

/// Stands in for the HUD writer on "Main Camera": its failure explanation.
class WriterProbe : public qm::Behaviour, public HudText {
 public:
  std::string failedExplication;
  bool hasFailedExplication = false;
  void AwakeME() override {}
  void Clear() override {}
  void explainFailure(const std::string& reason) override {
    failedExplication = reason;
    hasFailedExplication = true;
  }
};

class FlightWorld : public testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  ///< s, the physics step (one per frame here)

  void SetUp() override;
  void TearDown() override;

  /// Runs whole physics steps (one frame of kStep each) for `s` seconds.
  void seconds(float s);
  void steps(int n);

  /// The first helicopter model, named "Player", at `position` (m) facing `yaw` (degrees); its start has run.
  HelicopterController& spawnHeli(const qm::Vec3& position, float yaw = 0.0f);
  /// The same, already airborne at full power (StartAir and the spool-up done).
  HelicopterController& flyingHeli(const qm::Vec3& position, float yaw = 0.0f);
  /// A static slab on `layer` whose top is at `topY`, `size` m square (1 m thick), tagged `tag`.
  qm::GameObject& slab(float topY, float size = 400.0f, int layer = 9, const std::string& tag = "Untagged");
  /// A static box.
  qm::GameObject& box(const std::string& name, const qm::Vec3& center, const qm::Vec3& size, int layer,
                      bool trigger = false);
  /// A terrain on layer 9 tagged "Terrain", `size` m square with its min corner at (-size/2, 0, -size/2).
  qm::GameObject& terrain(float size, const std::function<float(float x, float z)>& worldHeight);

  qm::Body& bodyOf(HelicopterController& heli) const;
  SparksProbe& sparksOf(HelicopterController& heli) const;

  std::unique_ptr<qm::World> world_;
  std::unique_ptr<qm::AssetDatabase> assets_;
  MissionsProbe* missions_ = nullptr;  ///< on "Missions"
  WriterProbe* writer_ = nullptr;      ///< on "Main Camera"
};

}  // namespace flighttest
