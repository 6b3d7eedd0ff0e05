/*
 * Runs a herding mission from the first objective line to the win. Each frame update() measures
 * the helicopter's distance to the animals still in play, makes the near ones react or move on,
 * and feeds the radar and the distance counter. Animals and birds report back through OneMore(),
 * which rates the mission once no WolfOne is left inside and schedules missionEnd(). Progress
 * passes through the shared Config score slots, so start() has to reset them before anything is
 * counted.
 */
#include "game/missions/types/BirdExt.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "game/core/Config.h"
#include "game/core/VelkorUtils.h"
#include "game/missions/CheckMain.h"
#include "game/missions/types/WolfOne.h"

QM_COMPONENT(BirdExt, MissionController) {
  type.field("isFinished", &BirdExt::isFinished);
  type.field("mytime", &BirdExt::mytime);
  type.field("allChildren", &BirdExt::allChildren);
  type.field("myHover", &BirdExt::myHover);
  type.field("refreshDist", &BirdExt::refreshDist);
  type.field("audioHurt", &BirdExt::audioHurt);
  type.field("audioOk", &BirdExt::audioOk);
  type.field("clip1", &BirdExt::clip1);
  type.field("clip2", &BirdExt::clip2);
  type.field("clip3", &BirdExt::clip3);
  type.field("succes", &BirdExt::succes);
  type.field("nbWolfFind", &BirdExt::nbWolfFind);
  type.op("PlayWolf", &BirdExt::PlayWolf);
  type.op("TouchObject", &BirdExt::TouchObject);
  type.op("OneMore", &BirdExt::OneMore);
  type.op("missionEnd", &BirdExt::missionEnd);
}

namespace {
constexpr float kFirstCall = 2.0f;       // s from the start to the first call
constexpr float kNoAnimalFar = 1000.0f;  // m: the distance counter's value with no animal left to find
constexpr float kDistanceScale = 1.8f;   // the HUD's distance counter is metres / 1.8
}  // namespace

bool BirdExt::flying() { return Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady; }

void BirdExt::awake() {
  qm::World& w = world();
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myGui = w.findOptionalPartner<MissionControls>("GuiControl");
  manageMission = w.findPartner<MissionFlow>("Missions");
}

void BirdExt::start() {
  // In this mission winScore holds the clock text, currentScore the number of hits and
  // currentScore2 the distance shown on the HUD.
  Config::winScore = "0";
  Config::currentScore = 0.0f;
  Config::currentScore2 = 0.0f;
  nbWolfFind = 0;
  isFinished = false;
  mytime = 0.0f;
  myHover = world().find("Player");
  if (myGui) myGui->RefreshSecondBTTexture(false);
  allChildren.clear();
  for (WolfOne* animal : gameObject().getComponentsInChildren<WolfOne>(true)) allChildren.emplace_back(animal);
  writeCount();
  invoke("PlayWolf", kFirstCall);
}

void BirdExt::writeCount() {
  if (!myWrite) return;
  const std::string what =
      WolfOne::wolves() ? "Find and frightens the 5 wolves : " : "Find and bring back the 5 sheep : ";
  myWrite->ecrireTopLeft(what + std::to_string(nbWolfFind) + " / 5", 0, true);
}

void BirdExt::PlayWolf() {
  // Returning here also skips the invoke at the end, so the chain of calls stops until something
  // invokes PlayWolf again.
  if (!flying() || isFinished) return;
  auto* sound = gameObject().getComponent<qm::AudioSource>();
  if (sound) {
    if (WolfOne::stopAtNodes()) {
      const qm::SoundAddress* calls[] = {&clip1, &clip2, &clip3};
      const qm::SoundAddress& pick = *calls[VelkorUtils::nbRandom(3)];
      if (!pick.empty()) sound->setClip(pick);
    }
    sound->play();
  }
  // nbRandom(5) gives 0 to 4, hence a wait of 7 to 11 s.
  invoke("PlayWolf", static_cast<float>(VelkorUtils::nbRandom(5) + 7));
}

void BirdExt::update() {
  if (!flying() || isFinished) return;
  const float dt = qm::time().deltaTime;
  refreshDist += dt;
  bool refresh = false;
  // The timer begins at 1 s, so the first flying frame already aims the arrow; after that it is
  // aimed about once a second.
  if (refreshDist >= 1.0f) {
    refreshDist = 0.0f;
    refresh = true;
  }
  float nearest = kNoAnimalFar;
  WolfOne* nearestAnimal = nullptr;
  if (myHover) {
    const qm::Vec3 heli = myHover->transform().position();
    for (const qm::Ref<WolfOne>& animal : allChildren) {
      // An animal almost out no longer reacts or draws the radar, yet OneMore() still waits for
      // its isOut.
      if (!animal || animal->isOut || animal->isAlmostOut) continue;
      const float c = (animal->transform().position() - heli).length();
      if (c < nearest) {
        nearest = c;
        nearestAnimal = animal.get();
      }
      // The closer range is tested first: at 8 m the animal moves on, at 20 m it reacts, at 30 m
      // nothing happens. The call is repeated every frame the helicopter stays in range.
      if (c < kSetMoving)
        animal->GoNextCheck();
      else if (c < kReact)
        animal->Attack();
    }
  }
  if (refresh && nearestAnimal && myWrite) myWrite->setRadarTarget(&nearestAnimal->gameObject());
  // An animal 18 m away shows as 10; with none left the counter shows about 556.
  Config::currentScore2 = nearest / kDistanceScale;
  // Animals already respond while the controls are not ready, but the clock waits.
  if (Config::Step != Config::stepInGameButNotReady) {
    mytime += dt;
    Config::winScore = CheckMain::oneDecimal(mytime);
  }
}

void BirdExt::TouchObject() {
  // Stricter than flying(): a hit before the controls are ready is not counted.
  if (Config::Step != Config::stepInGame || isFinished) return;
  if (myWrite)
    myWrite->ecrireTopLeft(WolfOne::wolves() ? "You have hurt a wolf !" : "You have hurt a sheep !", 1, true);
  if (audioHurt) audioHurt->play();
  Config::currentScore += 1.0f;
}

int BirdExt::wolfStars(float seconds, int hurt, float star2, float* shown) {
  // Rounding comes before the comparison, so the rating agrees with the time shown: 12.25 s is
  // 122.5 tenths, rounds to 122 and becomes 12.2 s, which still meets a star2 of 12.2.
  const float t = qm::math::roundHalfEven(seconds * 10.0f) / 10.0f;
  if (shown) *shown = t;
  if (t <= star2) return hurt == 0 ? 3 : 2;
  return 1;
}

int BirdExt::sheepStars(int hurt, float star3, float star2) {
  const float h = static_cast<float>(hurt);
  // With star3 at 1 and star2 at 3, one hit gives 3 stars, three give 2 and four give 1.
  if (h <= star3) return 3;
  if (h <= star2) return 2;
  return 1;
}

void BirdExt::OneMore() {
  // Birds add to this number too, so the end is judged from the animals' isOut flags below and not
  // from the count.
  nbWolfFind += 1;
  writeCount();
  bool allOut = true;
  for (const qm::Ref<WolfOne>& animal : allChildren)
    if (animal && !animal->isOut) allOut = false;
  // A bird scared after the last animal is out stops here, so the rating and the win are not
  // scheduled twice.
  if (!allOut || isFinished) {
    if (audioOk) audioOk->play();
    return;
  }
  if (audioOk) {
    if (!succes.empty()) audioOk->setClip(succes);
    audioOk->play();
  }
  isFinished = true;
  // Stays at -1, because update() returns early once isFinished is set.
  Config::currentScore2 = -1.0f;
  const OneMission& m = Config::currentMISSION;
  const int hurt = static_cast<int>(Config::currentScore);
  if (WolfOne::wolves()) {
    if (myWrite) myWrite->ecrireTopLeft("Good !! The Wolfs have left the property", 2, false);
    float t = 0.0f;
    Config::winNbStar = wolfStars(mytime, hurt, m.star2, &t);
    Config::winScore = CheckMain::oneDecimal(t);
  } else {
    if (myWrite) myWrite->ecrireTopLeft("Good !! The Sheep are in the farm", 2, false);
    Config::winNbStar = sheepStars(hurt, m.star3, m.star2);
    Config::winScore = std::to_string(hurt);
  }
  invoke("missionEnd", kWinDelay);
}

void BirdExt::missionEnd() {
  // The step may have changed during the delay, in which case no win is reported.
  if (Config::Step == Config::stepInGame && manageMission) manageMission->WinMission();
}
