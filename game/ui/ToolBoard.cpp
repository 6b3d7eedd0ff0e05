#include "game/ui/ToolBoard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIText.h"
#include "engine/math/Scalar.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/core/StoredKeys.h"
#include "game/core/UIActive.h"
#include "game/flight/HelicopterController.h"
#include "game/localization/FPLocalization.h"

QM_COMPONENT(ToolBoard, qm::Behaviour) {
  type.field("myAircraft", &ToolBoard::myAircraft);
  type.field("SpeedTxt", &ToolBoard::SpeedTxt);
  type.field("DistTxt", &ToolBoard::DistTxt);
  type.field("waterFil", &ToolBoard::waterFil);
  type.field("TipOil", &ToolBoard::TipOil);
  type.field("boardPanel", &ToolBoard::boardPanel);
  type.field("FillFuelCL", &ToolBoard::fuel);
  type.field("msgAltitude", &ToolBoard::msgAltitude);
  type.op("finishAdd", &ToolBoard::finishAdd);
  type.op("CacelAdd", &ToolBoard::CacelAdd);
}

namespace {

std::string localized(const std::string& key) {
  return FPLocalization::Instance ? FPLocalization::Instance->GetTS(key) : key;
}

// A stored float read through its key; a value that is not finite or below `lowest` is reported and read as the
// key's default, so one damaged value costs only itself.
float storedValue(const stored::Key<float>& key, float lowest) {
  const float v = key.read();
  if (std::isfinite(v) && v >= lowest) return v;
  qm::log::warning("stored \"" + std::string(key.name()) + "\" holds " + std::to_string(v) +
                   ", which is not a value it can hold; reading it as " + std::to_string(key.defaultValue()));
  return key.defaultValue();
}

}  // namespace

std::string ToolBoard::speedText(float speedTotal) {
  const int shown = qm::math::roundToInt(speedTotal * Config::SpeedAdjust);
  return FPLocalization::NumberToLocalizedString(std::to_string(shown)) + " " + localized("km/h");
}

std::string ToolBoard::heightText(float groundDistance) {
  if (!(groundDistance > 0.0f)) return localized("grounded");
  // Tenths rounded halves to even, written with a point whatever the system's locale.
  const int tenths = qm::math::roundToInt(std::max(groundDistance - kSkidsBelowRay, 0.0f) * 10.0f);
  const std::string digits = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  return FPLocalization::NumberToLocalizedString(digits) + " " + localized("m");
}

void ToolBoard::awake() {
  aircraft();
  if (!manageMission) manageMission = world().findOptionalPartner<MissionFlow>("Missions");
  // A tank above full or below dry is brought back into the gauge's range; below 0 it runs dry at once.
  fuel = std::clamp(storedValue(stored::fuel, -INFINITY), kDry, 1.0f);
  Config::DistanceKM = storedValue(stored::distancekm, 0.0f);
  Config::MaxSpeed = storedValue(stored::maxspeed, 0.0f);
  showPanel(false);
}

void ToolBoard::start() {
  // A tank that ran dry in an earlier run stops the game again before the player can fly on it.
  if (dry()) runDry();
}

HelicopterController* ToolBoard::aircraft() {
  if (!myAircraft) myAircraft = world().findOptionalComponent<HelicopterController>("Player");
  return myAircraft.get();
}

void ToolBoard::update() {
  const HelicopterController* heli = aircraft();
  const float v = heli ? heli->SpeedTotal : 0.0f;
  const float dt = qm::time().deltaTime;
  Config::MaxSpeed = std::max(Config::MaxSpeed, v);
  Config::DistanceKM += std::abs(v) * dt * kDistancePerMetre;
  fuel = burn(fuel, v, dt);
  if (fuel <= 0.0f && !dry()) runDry();
  if (boardPanel && boardPanel->activeSelf() != Config::showGUI) boardPanel->setActive(Config::showGUI);
}

void ToolBoard::onGui() {
  if (waterFil) waterFil->setFillAmount(fuel);
  const HelicopterController* heli = aircraft();
  if (SpeedTxt) SpeedTxt->setText(speedText(heli ? heli->SpeedTotal : 0.0f));
  msgAltitude = heightText(heli ? heli->GroundDistance : 0.0f);
  if (DistTxt) DistTxt->setText(msgAltitude);
}

void ToolBoard::runDry() {
  fuel = kDry;
  UIActive::storeProgress(this);
  showPanel(true);
  qm::time().timeScale = 0.0f;
  qm::log::info("out of fuel: the game waits for a refuel");
}

void ToolBoard::finishAdd() {
  fuel = 1.0f;
  UIActive::storeProgress(this);
  qm::time().timeScale = 1.0f;
  showPanel(false);
}

void ToolBoard::CacelAdd() {
  qm::time().timeScale = 1.0f;
  showPanel(false);
  if (manageMission) manageMission->HomeClickClear();
  world().loadScene("Menu");
}

void ToolBoard::onDestroy() { UIActive::storeProgress(this); }

void ToolBoard::showPanel(bool show) {
  if (TipOil) TipOil->setActive(show);
}
