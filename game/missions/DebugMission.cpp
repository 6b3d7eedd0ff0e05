/*
 * Draws two rows of immediate-mode buttons and runs the matching method in the same onGui call
 * that sees the press. The two rows work on separate choices: nbmission counts from 1 into
 * allLevelPositions, nbTemplate from 0 into templateMissions. start fills whichever list the scene
 * left empty, and go and playTemplate check their number against the list before using it. The
 * start point and the mission manager are reached through the scene object "Missions", the
 * helicopter through "Player".
 */
#include "game/missions/DebugMission.h"

#include <algorithm>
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
#include "game/missions/ManageMission.h"
#include "game/missions/MissionPartners.h"
#include "game/missions/MissionRecord.h"

QM_COMPONENT(DebugMission, qm::Behaviour) {
  type.field("myPlayer", &DebugMission::myPlayer);
  type.field("nbmission", &DebugMission::nbmission);
  type.field("allLevelPositions", &DebugMission::allLevelPositions);
  type.field("myHeli", &DebugMission::myHeli);
  type.op("previous", &DebugMission::previous);
  type.op("next", &DebugMission::next);
  type.op("go", &DebugMission::go);
  type.op("resetSettings", &DebugMission::resetSettings);
  type.field("templateMissions", &DebugMission::templateMissions);
  type.field("nbTemplate", &DebugMission::nbTemplate);
  type.op("previousTemplate", &DebugMission::previousTemplate);
  type.op("nextTemplate", &DebugMission::nextTemplate);
  type.op("playTemplate", &DebugMission::playTemplate);
}

void DebugMission::start() {
  findPlayer();
  // Filled before the early returns below, so the template row works even when the start points
  // are given by the scene or there is no "Missions" object.
  if (templateMissions.empty()) templateMissions = MissionRecord::declaredTemplates(world());
  if (!allLevelPositions.empty()) return;
  qm::GameObject* missions = world().find("Missions");
  if (!missions) return;
  // Depth first in sibling order: the order the start points are listed in the scene.
  std::function<void(qm::Transform&)> collect = [&](qm::Transform& t) {
    // Only children are tested, so "Missions" itself is never listed. The search also goes on
    // below a start point, so nested ones are found too.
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
  // Both references are kept once found, so repeated calls are cheap; go calls this again because
  // the helicopter may not have existed at start.
  if (myPlayer && !myHeli) myHeli = myPlayer->getComponent<HelicopterController>();
}

void DebugMission::previous() {
  --nbmission;
  // Number 12 gives 1.2. The number has no limits here; go ignores one that is not in the list.
  Config::debugint = static_cast<float>(nbmission) / 10.0f;
}

void DebugMission::next() {
  ++nbmission;
  Config::debugint = static_cast<float>(nbmission) / 10.0f;
}

void DebugMission::go() {
  // Also covers an empty list, where no number passes.
  if (nbmission < 1 || nbmission > static_cast<int>(allLevelPositions.size())) return;
  findPlayer();
  // The number counts from 1 and the list from 0, so start point 3 is element 2.
  const qm::Ref<qm::GameObject>& point = allLevelPositions[static_cast<std::size_t>(nbmission - 1)];
  auto start = qm::PartnerRef<MissionStartPoint>::on(point.get());
  // A listed object that no longer yields a start point gives a null pose and ends in the warning
  // below, with the helicopter left where it is.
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

void DebugMission::previousTemplate() {
  // Adding the size before taking 1 keeps the left side of % from going negative: with 3
  // templates, 0 becomes (0 + 3 - 1) % 3 = 2, the last one. The empty test avoids a division by
  // zero.
  if (!templateMissions.empty())
    nbTemplate =
        (nbTemplate + static_cast<int>(templateMissions.size()) - 1) % static_cast<int>(templateMissions.size());
}

void DebugMission::nextTemplate() {
  // Wraps at the end: with 3 templates, 2 becomes 3 % 3 = 0.
  if (!templateMissions.empty()) nbTemplate = (nbTemplate + 1) % static_cast<int>(templateMissions.size());
}

void DebugMission::playTemplate() {
  if (nbTemplate < 0 || nbTemplate >= static_cast<int>(templateMissions.size())) return;
  auto* manager = world().findOptionalComponent<ManageMission>("Missions");
  if (!manager) {
    qm::log::warning("play mission template: no mission manager \"Missions\" in this scene");
    return;
  }
  // The abort has to come before the launch, or it would hit the mission just launched.
  if (Config::MissionStep != Config::mstepNone) manager->onClickAbortMission();
  manager->launchTemplate(templateMissions[static_cast<std::size_t>(nbTemplate)]);
}

// With a width of 1000, a is 100, h is 30 and x about 333: "<" covers 333 to 383, the name 393 to
// 633 and ">" 643 to 693. The row starts at y = 36, which leaves 6 px under the first row.
std::vector<qm::Rect> DebugMission::templateRects(float screenWidth) {
  const float a = 0.1f * screenWidth;
  const float h = 0.3f * a;
  const float x = screenWidth / 3.0f;
  return {{x, 1.2f * h, 0.5f * a, h}, {x + 0.6f * a, 1.2f * h, 2.4f * a, h}, {x + 3.1f * a, 1.2f * h, 0.5f * a, h}};
}

// With a width of 1000 the buttons are 100 wide and start at about 333, 443, 633 and 753. The unit
// a and the left edge x must match templateRects for the rows to line up.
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
  // Beyond this point the list has at least one entry, which the clamp and the indexing below
  // need.
  if (templateMissions.empty()) return;
  const std::vector<qm::Rect> t = templateRects(qm::Gui::screenWidth());
  if (qm::Gui::button(t[0], "<")) previousTemplate();
  // nbTemplate is a scene field and can hold any number, so the label's index is clamped to the
  // list. It is worked out after the "<" button, so a press there already shows in the name drawn
  // next.
  const std::size_t chosen =
      static_cast<std::size_t>(std::clamp(nbTemplate, 0, static_cast<int>(templateMissions.size()) - 1));
  if (qm::Gui::button(t[1], templateMissions[chosen])) playTemplate();
  if (qm::Gui::button(t[2], ">")) nextTemplate();
}
