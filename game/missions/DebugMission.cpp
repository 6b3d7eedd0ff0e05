#include "game/missions/DebugMission.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PartnerRef.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/flight/HelicopterController.h"
#include "game/missions/MissionPartners.h"

QM_COMPONENT(DebugMission, qm::Behaviour) {
  type.field("myPlayer", &DebugMission::myPlayer);
  type.field("nbmission", &DebugMission::nbmission);
  type.field("allLevelPositions", &DebugMission::allLevelPositions);
  type.field("myHeli", &DebugMission::myHeli);
  type.op("previous", &DebugMission::previous);
  type.op("next", &DebugMission::next);
  type.op("go", &DebugMission::go);
  type.op("resetSettings", &DebugMission::resetSettings);
}

void DebugMission::start() {
  findPlayer();
  if (!allLevelPositions.empty()) return;
  qm::GameObject* missions = world().find("Missions");
  if (!missions) return;
  // Depth first in sibling order: the order the start points are listed in the scene.
  std::function<void(qm::Transform&)> collect = [&](qm::Transform& t) {
    for (qm::Transform* child : t.children()) {
      if (qm::PartnerRef<MissionStartPoint>::on(&child->gameObject()))
        allLevelPositions.emplace_back(&child->gameObject());
      collect(*child);
    }
  };
  collect(missions->transform());
}

void DebugMission::findPlayer() {
  // The helicopter is loaded after the scene.
  if (!myPlayer) myPlayer = world().find("Player");
  if (myPlayer && !myHeli) myHeli = myPlayer->getComponent<HelicopterController>();
}

void DebugMission::previous() {
  --nbmission;
  Config::debugint = static_cast<float>(nbmission) / 10.0f;
}

void DebugMission::next() {
  ++nbmission;
  Config::debugint = static_cast<float>(nbmission) / 10.0f;
}

void DebugMission::go() {
  if (nbmission < 1 || nbmission > static_cast<int>(allLevelPositions.size())) return;
  findPlayer();
  const qm::Ref<qm::GameObject>& point = allLevelPositions[static_cast<std::size_t>(nbmission - 1)];
  auto start = qm::PartnerRef<MissionStartPoint>::on(point.get());
  qm::GameObject* pose = start ? start->respawnPose() : nullptr;
  if (!pose || !myPlayer) {
    qm::log::warning("jump to start point " + std::to_string(nbmission) + ": no respawn pose or no helicopter");
    return;
  }
  qm::Transform& heli = myPlayer->transform();
  heli.setRotation(pose->transform().rotation());
  heli.setPosition(pose->transform().position());
  Config::refreshObjectQualityTime = 999.0f;
}

void DebugMission::resetSettings() {
  qm::prefs().deleteAll();
  qm::prefs().save();
}

std::vector<qm::Rect> DebugMission::buttonRects(float screenWidth) {
  const float a = 0.1f * screenWidth;
  const float h = 0.3f * a;
  const float x = screenWidth / 3.0f;
  return {{x, 0.0f, a, h}, {x + 1.1f * a, 0.0f, a, h}, {x + 3.0f * a, 0.0f, a, h}, {x + 4.2f * a, 0.0f, a, h}};
}

void DebugMission::onGui() {
  if (Config::guiskin) qm::Gui::setSkin(Config::guiskin);
  qm::Gui::setDepth(2);
  const std::vector<qm::Rect> r = buttonRects(qm::Gui::screenWidth());
  if (qm::Gui::button(r[0], "--")) previous();
  if (qm::Gui::button(r[1], "++")) next();
  if (qm::Gui::button(r[2], "GO")) go();
  if (qm::Gui::button(r[3], "Reset")) resetSettings();
}
