/*
 * Keeps the balloon stars of a map: which are visible, how many were found and what a find pays.
 * awake gathers the stars and reads the stored count; a StarsOne that is taken calls GetOneMore,
 * which stores the new count, raises the notice and adds the reward. Visibility has two sources:
 * ActiveAllStars switches the whole set, while update narrows it by distance in free flight.
 */
#include "game/missions/StarsMain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/core/VelkorUtils.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/MissionText.h"
#include "game/missions/StarsOne.h"
#include "game/missions/Write.h"

QM_COMPONENT(StarsMain, qm::Behaviour) {
  type.field("allStars", &StarsMain::allStars);
  type.field("myWrite", &StarsMain::myWrite);
  type.field("balloonExplode", &StarsMain::balloonExplode);
  type.field("findStars", &StarsMain::findStars);
  type.field("player", &StarsMain::player);
  type.field("MapNumber", &StarsMain::MapNumber);
  type.op("ActiveAllStars", &StarsMain::ActiveAllStars);
  type.op("clearNotice", &StarsMain::clearNotice);
}

void StarsMain::awake() {
  // The list is also a data field, so it is emptied before being filled from the hierarchy.
  allStars.clear();
  for (StarsOne* star : gameObject().getComponentsInChildren<StarsOne>(true)) allStars.emplace_back(star);
  findStars = stored::findstars.read(MapNumber);
  findPartners();
}

// Looks up just the partners still missing, so it can be called repeatedly until the helicopter
// exists.
void StarsMain::findPartners() {
  if (!myWrite)
    if (qm::GameObject* camera = world().find("Main Camera")) myWrite = camera->getComponent<Write>();
  // The helicopter is loaded after the scene: it may not be there yet at creation.
  if (!player) player = world().find("Player");
}

std::string StarsMain::foundText(int found) {
  const std::string title = missionText("found_stars");
  // For 3 found, the string " (3 / 10)" goes through number localization; the title is kept out of
  // that conversion.
  return title + FPLocalization::NumberToLocalizedString(" (" + std::to_string(found) + " / " +
                                                         std::to_string(kStarsPerMap) + ")");
}

void StarsMain::GetOneMore(const qm::Vec3& position) {
  ++findStars;
  // The count is saved before the notice and effects, which depend on partners that may be absent.
  stored::findstars.write(MapNumber, findStars);
  qm::prefs().save();

  findPartners();
  if (myWrite) myWrite->ecrireLimit(true, foundText(findStars));
  invoke("clearNotice", kNoticeTime);

  if (!balloonExplode.empty())
    if (qm::GameObject* burst = world().loadTemplate(balloonExplode)) {
      qm::GameObject& copy = world().instantiate(*burst, position + qm::Vec3(0.0f, 1.0f, 0.0f), transform().rotation());
      qm::destroy(&copy, 3.0f);
    }
  if (auto* sound = gameObject().getComponent<qm::AudioSource>(); sound && sound->isActiveAndEnabled()) sound->play();

  // The running total and its stored copy change together, so they stay equal after a find.
  Config::STARS += kStarValue;
  stored::stars.write(Config::STARS);
  qm::prefs().save();
}

void StarsMain::clearNotice() {
  if (myWrite) myWrite->ecrireLimit(false, "");
}

void StarsMain::ActiveAllStars(bool yes) {
  // A taken star stays hidden even when yes is true. Distance is ignored here.
  for (const qm::Ref<StarsOne>& star : allStars)
    if (star) star->setShown(yes && star->Available);
}

void StarsMain::update() {
  // The flag is read but not cleared here. While a mission runs the pass is skipped, so it cannot
  // show stars again that ActiveAllStars hid.
  if (!Config::refreshObjectQuality || Config::MissionStep != Config::mstepNone) return;
  findPartners();
  if (!player) return;
  const qm::Vec3 heli = player->transform().position();
  for (const qm::Ref<StarsOne>& star : allStars)
    if (star && star->Available)
      star->setShown(VelkorUtils::DistanceFast(star->transform().position(), heli) <= Config::ObjectDistance);
}
