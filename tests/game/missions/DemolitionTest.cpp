// The road clearing: a rocket bursts a destructible object once and it counts once, the stars by the objects
// destroyed, and the touch variant's count and win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/flight/Rocket.h"
#include "game/missions/OneMission.h"
#include "game/missions/types/DemolitionCount.h"
#include "game/missions/types/DemolitionHeli.h"
#include "game/missions/types/DemolitionHeliOne.h"
#include "game/missions/types/DemolitionOne.h"

namespace {

// The two rocket tests build their scene with destructible(), which fills controller_ and parts_;
// the touch test puts its own mission together and leaves both empty.
class DemolitionTest : public missiontest::MissionWorld {
 protected:
  // The record is replaced whole because Config is shared between tests and a field left by an
  // earlier one would carry over. The star table relies on the thresholds 9 and 7.
  void SetUp() override {
    MissionWorld::SetUp();
    Config::currentMISSION = OneMission{};
    Config::currentMISSION.Id = 10;
    Config::currentMISSION.Type = Config::typeDemolitionCount;
    Config::currentMISSION.star3 = 9.0f;
    Config::currentMISSION.star2 = 7.0f;
    Config::Step = Config::stepInGame;
  }

  /// Mission / AllTarget / Crates: a 4 m trigger volume on the rocket-target layer round two 1 m crates.
  DemolitionHeliOne& destructible(const qm::Vec3& at) {
    qm::GameObject& mission = world_->createObject("Mission");
    controller_ = &mission.addComponent<DemolitionHeli>();
    qm::GameObject& all = child(mission, "AllTarget", qm::Vec3());
    qm::GameObject& object = child(all, "Crates", at);
    object.setLayer(layer::kRocketTarget);
    volume(object, qm::Vec3(4.0f, 4.0f, 4.0f));
    // The 1 m crates stand 1.2 m apart, which leaves a 0.2 m gap between them, well inside the 4 m
    // volume.
    for (float x : {-0.6f, 0.6f}) {
      qm::GameObject& crate = child(object, "Crate", at + qm::Vec3(x, 0.0f, 0.0f));
      crate.setLayer(layer::kRocketTarget);
      crate.addComponent<qm::Body>();
      crate.addComponent<qm::BoxCollider>();
      parts_.push_back(&crate);
    }
    // Added last, with the controller, volume and crates already in place; the step lets it start,
    // after which myDemoCount is set and the crates are held.
    DemolitionHeliOne& one = object.addComponent<DemolitionHeliOne>();
    steps(1);
    return one;
  }

  /// A rocket 15 m south of `at`, flying north at it.
  qm::Ref<qm::GameObject> fireAt(const qm::Vec3& at) {
    // The unturned rocket flies along +z. The returned Ref reads false once the rocket is
    // destroyed, so a test can see the explosion without touching a dead object.
    qm::GameObject* model = world_->loadTemplate("Helicopters/Parts/Rocket");
    qm::GameObject& r = world_->instantiate(*model, at - qm::Vec3(0.0f, 0.0f, 15.0f), qm::Quat::identity());
    r.getComponent<Rocket>()->SetInit(20.0f);
    return qm::Ref<qm::GameObject>(&r);
  }

  DemolitionHeli* controller_ = nullptr;
  // Borrowed from the world; still usable after the burst, which releases the crates' bodies and
  // leaves the objects alive.
  std::vector<qm::GameObject*> parts_;
};

TEST_F(DemolitionTest, ARocketBurstsTheObjectOnceAndItCountsOnce) {
  const qm::Vec3 at(0.0f, 100.0f, 0.0f);
  DemolitionHeliOne& one = destructible(at);
  ASSERT_EQ(one.myDemoCount.get(), controller_) << "the controller on the grandparent";
  for (qm::GameObject* p : parts_) EXPECT_TRUE(p->getComponent<qm::Body>()->isKinematic()) << "held until hit";

  const qm::Ref<qm::GameObject> first = fireAt(at);
  // The volume's near face is 13 m away, about 0.48 s at 20 m/s and 30 m/s², so one second is
  // enough.
  seconds(1.0f);
  EXPECT_FALSE(first) << "the rocket exploded in the volume";
  EXPECT_TRUE(one.isDead);
  // One point for the object, not one for each of its two crates.
  EXPECT_EQ(Config::currentScore, 1.0f);
  for (qm::GameObject* p : parts_) {
    const qm::Body* b = p->getComponent<qm::Body>();
    EXPECT_FALSE(b->isKinematic());
    EXPECT_GT(b->velocity().length(), 10.0f) << "thrown";
    EXPECT_EQ(p->tag(), "cow");
    EXPECT_EQ(p->layer(), layer::kPlayer) << "debris does not strike the helicopter";
  }

  const qm::Ref<qm::GameObject> second = fireAt(at);
  seconds(1.0f);  // 35 m at 20 m/s and 30 m/s²: past where the object stood
  EXPECT_EQ(Config::currentScore, 1.0f) << "a wreck counts once";
  EXPECT_TRUE(second) << "and no longer stops rockets";
  // The volume's far face is 2 m beyond its centre.
  EXPECT_GT(second->transform().position().z, at.z + 2.0f);
}

TEST_F(DemolitionTest, StarsByTheObjectsDestroyed) {
  struct Row {
    float destroyed;
    int stars;
  };
  const Row rows[] = {
      {9, 3},  // all nine: star3
      {8, 2},  // one missed
      {7, 2},  // star2 exactly
      {6, 1},  // below star2
      {0, 1},  // none: landing still ends the mission with one star
  };
  destructible(qm::Vec3(0.0f, 100.0f, 0.0f));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.destroyed);
    // The row before left this true; without the reset the check after MissionOK() would prove
    // nothing.
    controller_->isFinnished = false;
    Config::currentScore = r.destroyed;
    // The score is set by hand, so no rocket is needed: 8 is below star3 9 but reaches star2 7,
    // giving two stars and the text "8".
    controller_->MissionOK();
    EXPECT_TRUE(controller_->isFinnished);
    EXPECT_EQ(Config::winNbStar, r.stars);
    EXPECT_EQ(Config::winScore, std::to_string(static_cast<int>(r.destroyed)));
  }
  EXPECT_TRUE(flow_->calls.empty()) << "the pad calls the win, not the controller";
}

TEST_F(DemolitionTest, TheTouchVariantCountsEachObjectOnceAndWinsOnThePad) {
  qm::GameObject& mission = world_->createObject("Mission");
  DemolitionCount& count = mission.addComponent<DemolitionCount>();
  qm::GameObject& object = child(mission, "Cone", qm::Vec3(0.0f, 50.0f, 0.0f));
  volume(object, qm::Vec3(3.0f, 3.0f, 3.0f));
  DemolitionOne& one = object.addComponent<DemolitionOne>();
  steps(1);
  EXPECT_EQ(one.myDemoCount.get(), &count);

  // The helicopter's stand-in: a kinematic box on its layer, moved through the volume twice.
  qm::GameObject& heli = world_->createObject("Heli");
  heli.setLayer(layer::kPlayer);
  heli.addComponent<qm::Body>().setKinematic(true);
  heli.addComponent<qm::BoxCollider>();
  // The first pass scores and the second must not. At 80 m the box is clear of the volume, whose
  // top is at 51.5 m, so the second pass is a real new entry.
  for (int pass = 0; pass < 2; ++pass) {
    heli.transform().setPosition(qm::Vec3(0.0f, 50.0f, 0.0f));
    steps(2);
    heli.transform().setPosition(qm::Vec3(0.0f, 80.0f, 0.0f));
    steps(2);
  }
  EXPECT_TRUE(one.isDead);
  EXPECT_EQ(Config::currentScore, 1.0f);

  count.MissionOK();
  // One object is below star2 7, hence one star; here MissionOK() reports the win itself, unlike
  // the rocket variant's.
  EXPECT_EQ(Config::winNbStar, 1);
  EXPECT_EQ(flow_->count("WinMission"), 1);
}

}  // namespace
