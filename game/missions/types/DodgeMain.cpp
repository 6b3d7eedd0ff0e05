/*
 * Keeps a list of the cars hit and takes the score from its length. CollisionAi adds a car at its
 * first report, update copies the list size to Config::currentScore during play, and MissionOK
 * turns that score into stars. MissionOK and MissionFailed share isFinish, so whichever takes
 * effect first shuts out the other.
 */
#include "game/missions/types/DodgeMain.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "game/core/Config.h"
#include "game/core/NumberText.h"
#include "game/missions/CommonStars.h"
#include "game/vehicles/AIMain.h"

QM_COMPONENT(DodgeMain, MissionController) {
  type.field("isFinish", &DodgeMain::isFinish);
  type.field("Msg1", &DodgeMain::Msg1);
  type.field("balloonExplode", &DodgeMain::balloonExplode);
  type.op("MissionOK", &DodgeMain::MissionOK);
  type.op("MissionFailed", &DodgeMain::MissionFailed);
}

namespace {
constexpr float kBurstLift = 2.0f;  // m above the car hit, where the burst appears
}  // namespace

void DodgeMain::awake() {
  qm::World& w = world();
  myWrite = w.findPartner<MissionWriter>("Main Camera");
  myFailure = w.findPartner<HudText>("Main Camera");
  manageMission = w.findPartner<MissionFlow>("Missions");
}

void DodgeMain::start() {
  Config::currentScore = 0.0f;
  isFinish = false;
  aicars.clear();
  if (myWrite) myWrite->ecrireTopLeft(Msg1, 0, true);
}

void DodgeMain::update() {
  if (Config::Step != Config::stepInGame) return;
  // A car destroyed since it was hit still counts: its handle empties, its place in the list stays.
  Config::currentScore = static_cast<float>(aicars.size());
}

void DodgeMain::CollisionAi(AIMain* aicar) {
  if (!aicar || Config::Step != Config::stepInGame) return;
  // The pointer is not null here, so an emptied handle cannot match it. Three reports of one car
  // and one of another leave two entries.
  if (std::any_of(aicars.begin(), aicars.end(), [aicar](const qm::Ref<AIMain>& c) { return c.get() == aicar; })) return;
  aicars.emplace_back(aicar);
  const qm::Transform& car = aicar->transform();
  // The hit is already listed, so a missing effect or sound does not lose it.
  if (qm::GameObject* burst = balloonExplode.empty() ? nullptr : world().loadTemplate(balloonExplode))
    world().instantiate(*burst, car.position() + qm::Vec3(0.0f, kBurstLift, 0.0f), car.rotation());
  if (auto* sound = gameObject().getComponent<qm::AudioSource>()) sound->play();
}

void DodgeMain::MissionOK() {
  if (isFinish) return;
  isFinish = true;
  // Halves go to the even number, 2.5 to 2 and 3.5 to 4; the whole counts written by update pass
  // through unchanged.
  const float n = qm::math::roundHalfEven(Config::currentScore);
  Config::winNbStar = fewerIsBetterStars(n, Config::currentMISSION);
  Config::winScore = floatText(n);
}

void DodgeMain::MissionFailed() {
  // isFinish covers only results given by this controller; the Step tests also stop a loss when a
  // result was set elsewhere.
  if (isFinish || Config::Step == Config::stepFinFailed || Config::Step == Config::stepWinMission) return;
  isFinish = true;
  if (myFailure) myFailure->explainFailure("Don't fall from the bridge !");
  if (manageMission) manageMission->LostMission();
}
