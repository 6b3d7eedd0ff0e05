// The balloon stars of a map: taking one (counts, stored keys, notice and its own clearing, the burst), stars taken
// in an earlier run, showing and culling, and the progress count per map.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/LevelsProgress.h"
#include "game/missions/StarsMain.h"
#include "game/missions/StarsOne.h"
#include "game/missions/Write.h"
#include "game/missions/checkCompleteLevels.h"
#include "tests/game/missions/HudWorld.h"

namespace {

class StarsTest : public missiontest::HudWorld {
 protected:
  // "MainStars" with stars 1..n of map 1 along +x, 100 m apart, built whole before it wakes (as a scene is).
  StarsMain& makeStars(int n) {
    qm::GameObject& main = world->createObject("MainStars");
    main.setActive(false);
    auto& stars = main.addComponent<StarsMain>();
    stars.MapNumber = 1;
    stars.balloonExplode = "Effects/BalloonBurst";
    for (int i = 1; i <= n; ++i) {
      qm::GameObject& o = world->createObject("Star" + std::to_string(i));
      o.transform().setParent(&main.transform());
      o.transform().setPosition({100.0f * static_cast<float>(i), 20.0f, 0.0f});
      o.addComponent<StarsOne>().ID = i;
      o.addComponent<qm::SphereCollider>();
      one.push_back(o.getComponent<StarsOne>());
    }
    main.setActive(true);
    return stars;
  }
  // A collider on a body of `layer`, to enter a star with.
  qm::Collider& visitor(int layer) {
    qm::GameObject& o = world->createObject("Visitor" + std::to_string(layer));
    o.setLayer(layer);
    o.addComponent<qm::Body>();
    return o.addComponent<qm::SphereCollider>();
  }
  std::vector<StarsOne*> one;
};

TEST_F(StarsTest, TakingAStarPaysThreeCountsOneStoresItAndHidesIt) {
  Config::STARS = 7;
  StarsMain& stars = makeStars(3);
  qm::Collider& heli = visitor(8);
  one[1]->onTriggerEnter(heli);
  EXPECT_EQ(Config::STARS, 10);
  EXPECT_EQ(stored::stars.read(), 10);
  EXPECT_EQ(stars.findStars, 1);
  EXPECT_EQ(stored::findstars.read(1), 1);
  EXPECT_EQ(stored::star.read(2), 1);
  EXPECT_FALSE(one[1]->Available);
  EXPECT_FALSE(one[1]->gameObject().activeSelf());
  EXPECT_TRUE(write->labelLimit);
  EXPECT_EQ(write->msgLimit, FPLocalization::Instance->GetTS("found_stars") + " (1 / 10)");
  frame();
  qm::GameObject* burst = world->find("BalloonBurst(Clone)");
  ASSERT_NE(burst, nullptr);
  EXPECT_NEAR(burst->transform().position().y, 21.0f, 1e-4f);  // a unit above the star
  EXPECT_NEAR(burst->transform().position().x, 200.0f, 1e-4f);

  // Entering again, or anything that is not the player's helicopter, takes nothing.
  one[1]->onTriggerEnter(heli);
  one[0]->onTriggerEnter(visitor(10));
  EXPECT_EQ(Config::STARS, 10);
  EXPECT_EQ(stars.findStars, 1);
  EXPECT_TRUE(one[0]->Available);
}

TEST_F(StarsTest, EachTakingClearsItsOwnNoticeFourSecondsLater) {
  makeStars(2);
  qm::Collider& heli = visitor(8);
  one[0]->onTriggerEnter(heli);
  seconds(1.0f);
  one[1]->onTriggerEnter(heli);
  EXPECT_EQ(write->msgLimit, FPLocalization::Instance->GetTS("found_stars") + " (2 / 10)");
  seconds(2.9f);
  EXPECT_TRUE(write->labelLimit);
  seconds(0.2f);  // 4 s after the first: its clearing takes the second's notice down
  EXPECT_FALSE(write->labelLimit);
}

TEST_F(StarsTest, AStarTakenInAnEarlierRunIsNeverShownAgain) {
  stored::star.write(2, 1);
  stored::findstars.write(1, 4);
  StarsMain& stars = makeStars(3);
  EXPECT_EQ(stars.findStars, 4);
  EXPECT_FALSE(one[1]->Available);
  EXPECT_FALSE(one[1]->gameObject().activeSelf());
  stars.ActiveAllStars(true);
  EXPECT_FALSE(one[1]->gameObject().activeSelf());
  EXPECT_TRUE(one[0]->gameObject().activeSelf());
  stars.ActiveAllStars(false);
  EXPECT_FALSE(one[0]->gameObject().activeSelf());
}

TEST_F(StarsTest, FreeFlightShowsOnlyStarsWithinTheDetailDistanceAndAMissionStopsTheCulling) {
  StarsMain& stars = makeStars(3);  // at 100, 200 and 300 m from the helicopter
  Config::ObjectDistance = 250.0f;
  Config::refreshObjectQuality = true;
  frame();
  EXPECT_TRUE(one[0]->gameObject().activeSelf());
  EXPECT_TRUE(one[1]->gameObject().activeSelf());
  EXPECT_FALSE(one[2]->gameObject().activeSelf());

  Config::MissionStep = Config::mstepInGame;
  stars.ActiveAllStars(false);
  frame();
  for (StarsOne* s : one) EXPECT_FALSE(s->gameObject().activeSelf());
}

std::vector<OneMission> catalogue(int n) {
  std::vector<OneMission> all(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) all[static_cast<std::size_t>(i)].Id = i + 1;
  return all;
}

TEST(LevelsProgressTest, MissionsWithAStarAndStarsPerMap) {
  struct Row {
    std::vector<int> stars;  // best stars by catalogue position (missing ones are 0)
    int complete1, stars1, complete2, stars2;
    bool full1, full2;
  };
  std::vector<int> allOnes(20, 1), nineteen(20, 3), bothMaps(41, 2);
  nineteen[7] = 0;
  const Row rows[] = {
      {{}, 0, 0, 0, 0, false, false},          // a new player
      {{3, 0, 2}, 2, 5, 0, 0, false, false},   // two missions of map 1
      {allOnes, 20, 20, 0, 0, true, false},    // map 1 complete with one star each
      {nineteen, 19, 57, 0, 0, false, false},  // one mission short of complete
      {bothMaps, 20, 40, 21, 42, true, true},  // map 2 holds positions 20 to 40
  };
  const std::vector<OneMission> all = catalogue(41);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stars.size());
    const LevelsProgress p = LevelsProgress::count(all, [&](int id) {
      const auto i = static_cast<std::size_t>(id - 1);
      return i < r.stars.size() ? r.stars[i] : 0;
    });
    EXPECT_EQ(p.completeMap1, r.complete1);
    EXPECT_EQ(p.stars1, r.stars1);
    EXPECT_EQ(p.completeMap2, r.complete2);
    EXPECT_EQ(p.stars2, r.stars2);
    EXPECT_EQ(p.map1Complete, r.full1);
    EXPECT_EQ(p.map2Complete, r.full2);
    ASSERT_EQ(p.tabStar.size(), all.size());
    if (!r.stars.empty()) {
      EXPECT_EQ(p.tabStar[0], r.stars[0]);
    }
  }
}

TEST_F(StarsTest, RecountingReadsTheStoreAndAFullMapStaysFull) {
  Config::AllMissions = catalogue(41);
  for (int id = 1; id <= 20; ++id) stored::mission.write(id, 2);
  stored::mission.write(25, 3);
  qm::GameObject& managers = world->createObject("Managers");
  auto& check = managers.addComponent<checkCompleteLevels>();
  checkCompleteLevels::map1Complete = false;
  frame();  // counted when first active
  EXPECT_EQ(check.completeMap1, 20);
  EXPECT_EQ(check.stars1, 40);
  EXPECT_EQ(check.completeMap2, 1);
  EXPECT_EQ(check.stars2, 3);
  EXPECT_TRUE(checkCompleteLevels::map1Complete);
  check.checkArray();  // twice gives the same
  EXPECT_EQ(check.stars1, 40);
  EXPECT_EQ(check.completeMap2, 1);
  qm::prefs().deleteAll();
  check.checkArray();
  EXPECT_EQ(check.completeMap1, 0);
  EXPECT_TRUE(checkCompleteLevels::map1Complete);  // set for the rest of the run
}

}  // namespace
