// Firefighting with the water bucket: the bucket's water flag on its way into and out of a water volume, filling
// and pouring, a fire's pouring time, the progress line's timing, the slow zone, the star rule, and what a lost
// mission stops. A small flying world: the real helicopter, a water volume, fires, and a bucket moved by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MissionWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/flight/Bucket.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/PlayerMoveCopter2.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/OneMission.h"
#include "game/missions/types/CanadairFire.h"
#include "game/missions/types/CanadairMain.h"
#include "game/missions/types/CanadairStar.h"
#include "game/missions/types/SlowModeCanadair.h"

namespace {

// The water: a 20 m square volume whose surface is at kWaterTop, 1 m deep (thin enough to sink through).
constexpr float kWaterTop = 5.0f;
const qm::Vec3 kWater(100.0f, kWaterTop - 0.5f, 0.0f);
// Two fires on the ground, 40 m apart; their volumes reach 18 m up.
const qm::Vec3 kFires[] = {{0.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 0.0f}};
const qm::Vec3 kAway(-100.0f, 20.0f, 0.0f);  // over dry ground, clear of everything

class FireTest : public missiontest::MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    englishTexts();

    Config::currentMISSION = OneMission{};
    Config::currentMISSION.Id = 5;
    Config::currentMISSION.Type = Config::typeCanadair;
    Config::currentMISSION.HasSB = true;
    Config::currentMISSION.star3 = 2.0f;
    Config::currentMISSION.star2 = 1.0f;
    Config::Step = Config::stepInGameButNotReady;
    slab(0.0f);
    heli_ = &flyingHeli(qm::Vec3(0.0f, 60.0f, -300.0f));
    box("Water", kWater, qm::Vec3(20.0f, 1.0f, 20.0f), layer::kWater, true);
    build();
  }
  void build() {
    qm::GameObject& mission = world_->createObject("Mission");
    mission.setActive(false);
    main_ = &mission.addComponent<CanadairMain>();
    mission.addComponent<qm::AudioSource>();

    qm::GameObject& all = child(mission, "AllFire", qm::Vec3());
    for (const qm::Vec3& at : kFires) {
      qm::GameObject& f = child(all, "Fire", at);
      f.setLayer(layer::kIgnoreRaycast);
      volume(f, qm::Vec3(12.0f, 18.0f, 12.0f)).setCenter(qm::Vec3(0.0f, 9.0f, 0.0f));
      CanadairFire& fire = f.addComponent<CanadairFire>();
      fire.effect1 = &child(f, "Flames", at).addComponent<qm::ParticleSystem>();
      fire.effect2 = &child(f, "Smoke", at).addComponent<qm::ParticleSystem>();
      child(f, "ColFire", at);
      fires_.push_back(&fire);
    }

    // The bucket alone, without its rope: a kinematic body carrying the tool's detection volume.
    qm::GameObject& bucket = child(mission, "Bucket", kAway);
    bucket.setLayer(layer::kToolDetect);
    bucket.addComponent<qm::Body>().setKinematic(true);
    volume(bucket, qm::Vec3(1.5f, 1.2f, 1.5f));
    bucket_ = &bucket.addComponent<Bucket>();
    bucket_->Target = &bucket;  // no rope: the bucket is its own winch point
    main_->myBucket = bucket_;
    main_->WaterFall = &child(bucket, "WaterFall", kAway).addComponent<qm::ParticleSystem>();
    main_->audioWaterfall = &bucket.addComponent<qm::AudioSource>();

    qm::GameObject& slow = child(mission, "SlowZone", qm::Vec3(0.0f, 30.0f, 0.0f));
    volume(slow, qm::Vec3(120.0f, 40.0f, 120.0f));
    slow_ = &slow.addComponent<SlowModeCanadair>();

    qm::GameObject& stars = child(mission, "Stars", qm::Vec3());
    for (int i = 0; i < 2; ++i) {
      qm::GameObject& s = child(stars, "Star", qm::Vec3(-200.0f - 40.0f * i, 60.0f, -300.0f));
      s.addComponent<qm::SphereCollider>().setTrigger(true);
      s.getComponent<qm::SphereCollider>()->setRadius(4.0f);
      s.addComponent<CanadairStar>();
      stars_.push_back(&s);
    }
    main_->myBeacon = &child(mission, "Beacon", qm::Vec3());
    mission.setActive(true);
    steps(1);
  }

  /// Moves the bucket; the volumes report at the next physics step.
  void bucketTo(const qm::Vec3& p, int n = 2) {
    bucket_->transform().setPosition(p);
    steps(n);
  }
  void heliTo(const qm::Vec3& p) {
    teleport(p);
    steps(3);
  }
  /// Fills the bucket in the water for `s` seconds, then lifts it out over dry ground.
  void fillFor(float s) {
    bucketTo(kWater);
    seconds(s);
    bucketTo(kWater + qm::Vec3(0.0f, 10.0f, 0.0f));
    bucketTo(kAway);
  }
  const missiontest::WriterFake::Line& lastLine() const { return text_->lines.back(); }

  CanadairMain* main_ = nullptr;
  Bucket* bucket_ = nullptr;
  SlowModeCanadair* slow_ = nullptr;
  std::vector<CanadairFire*> fires_;
  std::vector<qm::GameObject*> stars_;
};

TEST_F(FireTest, TheBucketIsInWaterFromEnteringUntilItIsLiftedOut) {
  struct Move {
    qm::Vec3 to;
    bool inWater;
  };
  const qm::Vec3 above = kWater + qm::Vec3(0.0f, 10.0f, 0.0f);
  const Move moves[] = {
      {above, false},                                 // over the water
      {kWater, true},                                 // dipped in
      {above, false},                                 // lifted out
      {kWater, true},                                 // dipped again
      {kWater + qm::Vec3(0.0f, -3.0f, 0.0f), true},   // sunk through the thin volume's floor: still full
      {kWater, true},                                 // back up into it
      {kWater + qm::Vec3(30.0f, 0.0f, 0.0f), true},   // out at the side, level: kept
      {kWater, true},                                 // in again
      {kWater + qm::Vec3(30.0f, 8.0f, 0.0f), false},  // out at the side, rising
  };
  for (const Move& m : moves) {
    bucketTo(m.to);
    EXPECT_EQ(bucket_->isWatter, m.inWater) << "at " << m.to.x << ", " << m.to.y;
  }
}

TEST_F(FireTest, TheBucketFillsOnlyInWaterAndPoursDryByItself) {
  bucketTo(kWater + qm::Vec3(0.0f, 10.0f, 0.0f));
  seconds(3.0f);
  EXPECT_EQ(main_->FillwaterCL, 0.0f) << "over the water is not in it";

  // The second button through the player's dispatch: an empty bucket pours nothing.
  PlayerMoveCopter2* player = heli_->gameObject().getComponent<PlayerMoveCopter2>();
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->myCanadairMain.get(), static_cast<SecondButtonTarget*>(main_));
  gui_->pictures.clear();
  player->SecondBT();
  EXPECT_FALSE(main_->isVidange);
  EXPECT_TRUE(gui_->pictures.empty());

  // 0.14 a second in the water: a tenth in about 0.71 s; out of it the level holds.
  fillFor(0.7f);
  const float tenth = main_->FillwaterCL;
  EXPECT_NEAR(tenth, 0.1f, 0.01f);
  seconds(2.0f);
  EXPECT_EQ(main_->FillwaterCL, tenth);

  // A tenth pours for about 2.5 s at 0.04 a second, then the stream stops and the picture goes off.
  player->SecondBT();
  ASSERT_TRUE(main_->isVidange);
  EXPECT_TRUE(main_->WaterFall->emissionEnabled);
  EXPECT_EQ(gui_->pictures.back(), true);
  seconds(2.2f);
  EXPECT_TRUE(main_->isVidange);
  seconds(0.5f);
  EXPECT_FALSE(main_->isVidange);
  EXPECT_EQ(main_->FillwaterCL, 0.0f);
  EXPECT_FALSE(main_->WaterFall->emissionEnabled);
  EXPECT_EQ(gui_->pictures.back(), false);

  // A full fill takes about 7.1 s and stops at full; dipping it while pouring stops the stream.
  fillFor(7.3f);
  EXPECT_EQ(main_->FillwaterCL, 1.0f);
  main_->SecondBT();
  seconds(1.0f);
  bucketTo(kWater);
  EXPECT_FALSE(main_->isVidange);
  EXPECT_EQ(gui_->pictures.back(), false);
}

TEST_F(FireTest, AFireDiesAfterItsPouringTimeOverItAndOnlyThat) {
  CanadairFire& fire = *fires_[0];
  const qm::Vec3 over = kFires[0] + qm::Vec3(0.0f, 6.0f, 0.0f);
  fillFor(7.3f);
  main_->SecondBT();
  seconds(3.0f);  // pouring beside the fire
  EXPECT_EQ(fire.isLife, 1.0f);
  main_->SecondBT();
  bucketTo(over);
  seconds(2.0f);  // over it, not pouring
  EXPECT_EQ(fire.isLife, 1.0f);
  EXPECT_EQ(Config::currentScore2, 1.0f) << "the bucket is over a burning fire";

  main_->SecondBT();
  seconds(1.3f);
  EXPECT_NEAR(fire.isLife, 0.5f, 0.02f);
  main_->SecondBT();
  seconds(2.0f);  // a pause keeps the life where it was
  EXPECT_NEAR(fire.isLife, 0.5f, 0.02f);
  main_->SecondBT();
  seconds(1.2f);  // 2.5 s of pouring over it in all: still burning
  EXPECT_GT(fire.isLife, 0.0f);
  EXPECT_TRUE(fire.effect1->emissionEnabled);
  seconds(0.2f);  // 2.7 s
  EXPECT_LE(fire.isLife, 0.0f);
  EXPECT_FALSE(fire.effect1->emissionEnabled);
  EXPECT_FALSE(fire.effect2->emissionEnabled);
  EXPECT_FALSE(fire.colfire->activeSelf());
  EXPECT_FALSE(fire.isPlayerIn);
  EXPECT_EQ(Config::currentScore2, 0.0f) << "a fire out no longer counts, though the bucket is still in it";
  EXPECT_EQ(main_->nbFireExtinguish, 1);
  EXPECT_FALSE(blinker_->on) << "one fire still burns";

  // Leaving and coming back does not count the dead fire again.
  bucketTo(kAway);
  bucketTo(over);
  EXPECT_FALSE(fire.isPlayerIn);
  EXPECT_EQ(Config::currentScore2, 0.0f);
}

TEST_F(FireTest, TheLastFireOutArmsThePadAtOnceEvenUnderTheInstructionPanel) {
  fillFor(7.3f);
  for (std::size_t i = 0; i < fires_.size(); ++i) {
    bucketTo(kFires[i] + qm::Vec3(0.0f, 6.0f, 0.0f));
    if (!main_->isVidange) main_->SecondBT();
    text_->panelUp = true;  // a hint is showing
    seconds(2.8f);
  }
  ASSERT_LE(fires_.back()->isLife, 0.0f);
  EXPECT_TRUE(main_->isFinnished);
  EXPECT_TRUE(blinker_->on);
  EXPECT_EQ(lastLine().text, FPLocalization::Instance->GetTS("msg_land_pad"));
  EXPECT_EQ(lastLine().color, 2);
  EXPECT_TRUE(lastLine().radar);
  EXPECT_EQ(text_->radar, world_->find("EndMission"));
  EXPECT_FALSE(main_->myBeacon->activeSelf());
}

TEST_F(FireTest, TheProgressLineStartsFiveSecondsAfterTheFirstWaterAndRefreshesEachSecond) {
  ASSERT_FALSE(text_->lines.empty());
  EXPECT_EQ(lastLine().text, FPLocalization::Instance->GetTS("msg_get_water"));
  EXPECT_FALSE(lastLine().radar);
  seconds(8.0f);
  EXPECT_EQ(text_->lines.size(), 1u) << "nothing before the first water";

  bucketTo(kWater, 1);
  const std::size_t before = text_->lines.size();
  seconds(4.9f);
  EXPECT_EQ(text_->lines.size(), before);
  seconds(0.2f);
  ASSERT_EQ(text_->lines.size(), before + 1);
  const std::string label = FPLocalization::Instance->GetTS("msg_fire_ext");
  EXPECT_EQ(lastLine().text, label + " : 0 / 2");
  EXPECT_TRUE(lastLine().radar);
  EXPECT_EQ(lastLine().color, 0);
  seconds(3.0f);
  EXPECT_EQ(text_->lines.size(), before + 4);

  // Lost: the stream stops and the line's timer goes, for good (it is armed once per mission).
  bucketTo(kWater + qm::Vec3(0.0f, 10.0f, 0.0f));
  bucketTo(kAway);
  main_->SecondBT();
  ASSERT_TRUE(main_->isVidange);
  Config::Step = Config::stepFinFailed;
  steps(1);
  EXPECT_FALSE(main_->isVidange);
  EXPECT_FALSE(main_->WaterFall->emissionEnabled);
  const std::size_t stopped = text_->lines.size();
  Config::Step = Config::stepInGame;
  bucketTo(kAway);
  bucketTo(kWater);
  seconds(7.0f);
  EXPECT_EQ(text_->lines.size(), stopped);
}

TEST_F(FireTest, TheSlowZoneCapsTheSpeedEachTimeItIsEnteredAndFreesItWhenTheLastColliderLeaves) {
  const float topSpeed = heli_->FORWARD_MAXSPEED;
  const std::string hint = FPLocalization::Instance->GetAS("level_help_message_fire_cars", 1);
  for (int visit = 1; visit <= 2; ++visit) {
    heliTo(qm::Vec3(0.0f, 30.0f, 0.0f));
    EXPECT_EQ(heli_->FORWARD_MAXSPEED, CanadairMain::kSlowSpeed) << "visit " << visit;
    EXPECT_GE(slow_->nbCol, 2) << "the helicopter has several colliders on its layer";
    EXPECT_EQ(text_->instructions.back(), hint);
    EXPECT_EQ(static_cast<int>(std::count(text_->instructions.begin(), text_->instructions.end(), hint)), visit);
    // Half out over the zone's north side (it ends at z 60): the tail boom is still in, the cabin is out.
    heliTo(qm::Vec3(0.0f, 30.0f, 64.0f));
    EXPECT_GE(slow_->nbCol, 1);
    EXPECT_EQ(heli_->FORWARD_MAXSPEED, CanadairMain::kSlowSpeed) << "not left while a collider is inside";
    heliTo(qm::Vec3(0.0f, 60.0f, -300.0f));
    EXPECT_EQ(heli_->FORWARD_MAXSPEED, topSpeed);
    EXPECT_EQ(slow_->nbCol, 0);
  }
}

TEST_F(FireTest, StarsAreThePickupsTakenAgainstTheFireThresholds) {
  struct Case {
    int pickups;
    int stars;
    const char* score;
  };
  const Case cases[] = {
      {0, 1, "0"},  // the fires alone
      {1, 2, "1"},  // one pickup: star2
      {2, 3, "2"},  // both: star3
  };
  for (const Case& c : cases) {
    heliTo(qm::Vec3(0.0f, 60.0f, -300.0f));
    Config::currentScore = 0.0f;
    for (qm::GameObject* s : stars_) s->setActive(true);
    for (int i = 0; i < c.pickups; ++i) {
      heliTo(stars_[i]->transform().position());
      heliTo(stars_[i]->transform().position());  // through the same place again: taken once
    }
    main_->MissionOK();
    EXPECT_EQ(Config::winNbStar, c.stars) << c.pickups << " pickups";
    EXPECT_EQ(Config::winScore, c.score);
  }
}

}  // namespace

// The game's bucket on its rope, under the real helicopter flown hard: the chain must hold together and hang from
// the winch point (a joint chain that is built in the wrong place, or one too stiff for its masses, flies apart).
class BucketRopeTest : public flighttest::FlightWorld {};

TEST_F(BucketRopeTest, TheRopeHangsFromTheWinchThroughAHardFlightAndFallsFreeWhenTheMissionEnds) {
  slab(0.0f);
  HelicopterController& heli = flyingHeli(qm::Vec3(0.0f, 60.0f, 0.0f));
  std::string error;
  qm::GameObject* model = world_->loadTemplate("Helicopters/Parts/WaterBucket", &error);
  ASSERT_NE(model, nullptr) << error;
  qm::GameObject& rig = world_->instantiate(*model, qm::Vec3(300.0f, 5.0f, 300.0f), qm::Quat());
  Bucket* bucket = rig.transform().find("Bucket")->gameObject().getComponent<Bucket>();
  ASSERT_NE(bucket, nullptr);
  qm::GameObject* winch = world_->find("PlayerLadder");
  ASSERT_NE(winch, nullptr);
  Config::Step = Config::stepInGame;

  struct Leg {
    float forward, right, altitude, seconds;
  };
  const Leg legs[] = {
      {0.0f, 0.0f, 0.0f, 2.0f},   // hover: the chain settles where it was hung
      {1.0f, 0.0f, 0.0f, 8.0f},   // full speed ahead
      {-1.0f, 0.0f, 0.0f, 3.0f},  // hard braking: the bucket swings forward
      {0.6f, 1.0f, 0.5f, 5.0f},   // a climbing turn
      {0.0f, 0.0f, -0.5f, 3.0f},  // sinking
  };
  float longest = 0.0f;
  for (const Leg& leg : legs) {
    heli.forceForward = leg.forward;
    heli.forceRight = leg.right;
    heli.forceAltitude = leg.altitude;
    for (float t = 0.0f; t < leg.seconds; t += kStep) {
      steps(1);
      const qm::Vec3 top = winch->transform().position();
      const qm::Vec3 at = bucket->transform().position();
      ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
      longest = std::max(longest, (at - top).length());
    }
    // 6 m of rope from 0.2 m above the winch: never stretched far beyond it, and the bucket below the helicopter.
    EXPECT_LT(longest, 6.6f) << "leg " << leg.forward << "/" << leg.right;
    EXPECT_LT(bucket->transform().position().y, winch->transform().position().y);
  }
  EXPECT_GT(longest, 5.0f) << "the rope hangs at its length";

  // The mission is over: the rope's top is let go and everything falls.
  Config::Step = Config::stepFinFailed;
  const float before = bucket->transform().position().y;
  seconds(1.0f);
  EXPECT_FALSE(bucket->firstJoin->getComponent<qm::Body>()->isKinematic());
  EXPECT_LT(bucket->transform().position().y, before - 3.0f);
}
