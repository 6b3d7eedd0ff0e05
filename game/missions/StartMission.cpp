/*
 * Runs a landing pad that offers a mission, from display to launch. Enabling the pad schedules
 * showAvailable, which resets its state and colours its stars from the manager's results. While a
 * collider stays in the volume, onTriggerStay waits for the player to be on the ground, hands the
 * pad to ManageMission and sets busy, which blocks another launch until onTriggerExit sees the
 * last player collider leave. Config::Step and Config::MissionStep, shared with the rest of the
 * game, gate both launching and the floating title.
 */
#include "game/missions/StartMission.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSkin.h"
#include "engine/gui/UIText.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Config.h"
#include "game/core/Layers.h"
#include "game/core/VelkorUtils.h"
#include "game/flight/HelicopterController.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/ManageMission.h"
#include "game/missions/MissionKinds.h"

QM_COMPONENT(StartMission, qm::Behaviour) {
  type.field("ID", &StartMission::ID);
  type.field("Desc", &StartMission::Desc);
  type.field("HideObject_M", &StartMission::HideObject_M);
  type.field("Speed_M", &StartMission::Speed_M);
  type.field("CamAngleY", &StartMission::CamAngleY);
  type.field("CamUpY", &StartMission::CamUpY);
  type.field("CamRight", &StartMission::CamRight);
  type.field("CanCrash", &StartMission::CanCrash);
  type.field("StartAir", &StartMission::StartAir);
  type.field("ReSpawn", &StartMission::ReSpawn);
  type.field("SpawnStart", &StartMission::SpawnStart);
  type.field("nbMission", &StartMission::nbMission);
  type.field("mapN", &StartMission::mapN);
  type.field("title", &StartMission::title);
  type.field("titleText", &StartMission::titleText);
  type.field("stars", &StartMission::stars);
  type.field("particle", &StartMission::particle);
  type.field("litStars", &StartMission::litStars);
  type.field("titleDistance", &StartMission::titleDistance);
  type.field("busy", &StartMission::busy);
  type.field("nbEnter", &StartMission::nbEnter);
  type.op("showAvailable", &StartMission::showAvailable);
}

namespace {

constexpr float kTitleHeight = 8.0f;  // m above the pad: over its three stars

constexpr float kShowDelay = 2.0f;  // s after the point is shown before its stars and effect refresh

// Returns a pointer into Config::AllMissions, so it must not be kept if that list is rebuilt. An
// empty catalogue gives null before any position is looked up.
const OneMission* recordOf(int id) {
  if (Config::AllMissions.empty()) return nullptr;
  return &Config::AllMissions[static_cast<std::size_t>(VelkorUtils::MissionGetPosFromId(id))];
}

bool isPlayer(const qm::Collider& other) { return other.gameObject().layer() == layer::kPlayer; }

}  // namespace

void StartMission::awake() {
  manager = gameObject().getComponentInParent<ManageMission>();
  if (qm::GameObject* player = world().find("Player")) copter = player->getComponent<HelicopterController>();
  const int position = VelkorUtils::MissionGetPosFromId(ID);
  // Numbers restart on map 2: position 20 becomes 1 there, while on map 1 position 0 becomes 1.
  nbMission = mapN == 2 ? position - 19 : position + 1;
  // Both tutorials share the first title.
  const int titleIndex = ID == 1 || ID == 41 ? 0 : ID - 1;
  title = FPLocalization::Instance ? FPLocalization::Instance->GetAS("level_titles", titleIndex) : std::string();
  if (titleText) titleText->setText(title);
}

void StartMission::onEnable() { invoke("showAvailable", kShowDelay); }

// Repeats the search made in awake while the reference is empty, so a helicopter created after the
// pad is still found.
HelicopterController* StartMission::helicopter() {
  if (!copter)
    if (qm::GameObject* player = world().find("Player")) copter = player->getComponent<HelicopterController>();
  return copter.get();
}

void StartMission::setParticle(bool on) {
  if (!particle) return;
  if (on) {
    particle->play();
  } else {
    particle->stop();
  }
}

void StartMission::showAvailable() {
  nbEnter = 0;
  setParticle(true);
  busy = false;
  // The clamp keeps a stored result outside 0 to 3 from reaching the display; without a manager no
  // star counts as lit.
  litStars = manager ? std::clamp(manager->starsOf(ID), 0, 3) : 0;
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i] && manager)
      stars[i]->material().color = static_cast<int>(i) < litStars ? manager->StarOn : manager->StarOff;
}

void StartMission::onTriggerStay(qm::Collider& other) {
  if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
  // This callback repeats while the helicopter sits on the pad, so busy is what keeps the launch
  // from repeating.
  if (busy) return;
  HelicopterController* heli = helicopter();
  if (!heli || !manager) return;
  const OneMission* record = recordOf(ID);
  // Tested before ForceStopEngine is raised, so a pad without a playable mission leaves the engine
  // alone.
  if (!record || !missionkinds::isBuilt(record->Type)) {
    // The pad stays where the map puts it, but its mission cannot be played in this build.
    if (isPlayer(other) && heli->IsOnGround && Config::MissionStep == Config::mstepNone && !warnedUnplayable_) {
      warnedUnplayable_ = true;
      qm::log::warning(
          "mission " + std::to_string(ID) +
          (record ? " (type " + std::to_string(record->Type) + ")" : std::string(" (no catalogue record)")) +
          " cannot be played yet; nothing starts");
    }
    return;
  }
  // Raised before the ground test, so the request is already standing when the helicopter touches
  // down. Once the mission is chosen it is withdrawn below.
  heli->ForceStopEngine = true;
  if (!isPlayer(other) || !heli->IsOnGround || Config::MissionStep != Config::mstepNone) return;
  setParticle(false);
  manager->PreLaunchMission(this);
  busy = true;
  heli->ForceStopEngine = false;
}

void StartMission::onTriggerEnter(qm::Collider& other) {
  if (isPlayer(other)) ++nbEnter;
}

void StartMission::onTriggerExit(qm::Collider& other) {
  if (!isPlayer(other)) return;
  // With two colliders inside, the first exit lowers the count to 1 and the second frees the pad.
  // Testing <= 1 also covers an exit after showAvailable has zeroed the count, which therefore
  // cannot go negative.
  if (nbEnter <= 1) {
    nbEnter = 0;
    setParticle(true);
    busy = false;
    warnedUnplayable_ = false;
  } else {
    --nbEnter;
  }
}

void StartMission::onGui() {
  // The title floats above the pad's stars, in screen space, while the pad offers its mission in free flight: a
  // player flying by reads which mission waits there. Far away or behind the camera it is not drawn.
  if (title.empty() || !Config::showGUI || Config::MissionStep != Config::mstepNone) return;
  const qm::Camera* camera = qm::Camera::main(world());
  if (!camera) return;
  const qm::Vec3 over = transform().position() + qm::Vec3{0.0f, kTitleHeight, 0.0f};
  if ((over - camera->transform().position()).length() > titleDistance) return;
  const qm::Vec3 at = camera->worldToScreenPoint(over);
  // The test is on the anchor point, not the label's box, so a title near the edge may be partly
  // cut off.
  if (at.z <= 0.0f || at.x < 0.0f || at.y < 0.0f || at.x > qm::Gui::screenWidth() || at.y > qm::Gui::screenHeight())
    return;
  // The style is a reference into the shared skin, so the size set here stays in it; it is
  // recomputed at each draw to follow WidthRatio.
  qm::GuiStyle& style = qm::Gui::skin().style("StartTitle");
  style.fontSize = static_cast<int>(std::lround(14.0f * Config::WidthRatio));
  // As wide as the text, about: 0.6 em a Latin letter, and a CJK character's three bytes about 1.6 em.
  const float em = static_cast<float>(style.fontSize);
  // At WidthRatio 1, em is 14, so a 10-byte title gets 14 * (5.5 + 1.6) = 99.4 wide; from 39 bytes
  // on the 320 cap applies.
  const float w = std::min(em * (0.55f * static_cast<float>(title.size()) + 1.6f), 320.0f * Config::WidthRatio);
  const float h = 2.0f * em;
  // Centred on the anchor horizontally, with the box ending at the anchor's height.
  qm::Gui::label(qm::Rect(at.x - w * 0.5f, at.y - h, w, h), title, style);
}
