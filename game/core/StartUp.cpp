/*
 * Brings a scene up in stages: stored settings go into Config, then the helicopter model loads,
 * then the partners that wait for it are started. awake runs restoreOnce only while
 * Config::isInitailzed is false, and then requests the model if initCAR is set. The load's
 * callback leads to placeHelicopter, which schedules startObj. The restore must come first because
 * the model address is built from Config::CAR.
 */
#include "game/core/StartUp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/DataErrors.h"
#include "engine/core/Log.h"
#include "engine/core/PartnerRef.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Platform.h"
#include "engine/gui/GuiSkin.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/core/CosSinFast.h"
#include "game/core/Partners.h"
#include "game/core/StoredKeys.h"
#include "game/core/VelkorUtils.h"
#include "game/flight/CameraMove.h"
#include "game/flight/HeliRotorController.h"

QM_COMPONENT(StartUp, qm::Behaviour) {
  type.field("initCAR", &StartUp::initCAR);
  type.field("MapN", &StartUp::MapN);
  type.field("defPos", &StartUp::defPos);
  type.field("toolUI", &StartUp::toolUI);
  type.field("Missisionobj", &StartUp::Missisionobj);
  type.field("MainStars", &StartUp::MainStars);
  type.field("MapOBj", &StartUp::MapOBj);
  type.field("joyStick", &StartUp::joyStick);
  type.field("cameraMove", &StartUp::cameraMove);
  type.field("writeObj", &StartUp::writeObj);
  type.field("manageGUI", &StartUp::manageGUI);
  type.field("mapGui", &StartUp::mapGui);
  // placeHelicopter passes this same name to invoke, so the two strings must change together.
  type.op("startObj", &StartUp::startObj);
  type.op("LoadPub", &StartUp::LoadPub);
}

namespace {

std::string boolText(bool b) { return b ? "True" : "False"; }

void setActive(const qm::Ref<qm::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

double StartUp::secondsSince2010(double unixSeconds) {
  // 14610 days of 86400 s: 40 years of 365 days plus 10 leap days.
  constexpr double kUnix2010 = 1262304000.0;  // 2010-01-01 00:00:00 UTC
  return unixSeconds - kUnix2010;
}

void StartUp::awake() {
  qm::Platform::setBackgroundLoadingLow(true);
  if (!Config::isInitailzed) restoreOnce();
  if (Config::DEBUG) VelkorUtils::Log("LOW FPS : " + boolText(Config::LOW_FPS));
  if (!initCAR) return;

  const std::string address = "Helicopters/Heli" + std::to_string(Config::CAR);
  // The load can finish after this object is gone. The captured Ref then tests empty, where a
  // plain this pointer would dangle.
  qm::Ref<StartUp> self(this);
  world().instantiateAsync(address, [self, address](qm::GameObject* heli) {
    if (!self) {
      // The scene went away before the model arrived.
      if (heli) qm::destroy(heli);
      return;
    }
    // The address test keeps Heli1 from being retried as its own fallback; if that model is the
    // missing one, placeHelicopter gets null and reports it.
    if (!heli && address != "Helicopters/Heli1") {
      // A stored model number with no model (data from another build): fly the first one rather than nothing.
      qm::log::warning("helicopter model '" + address + "' is missing; using Heli1");
      self->world().instantiateAsync("Helicopters/Heli1", [self](qm::GameObject* fallback) {
        if (self) self->placeHelicopter(fallback);
      });
      return;
    }
    self->placeHelicopter(heli);
  });
}

void StartUp::start() {
  // The flag lives in Config and so outlasts the scene; later start-up objects do not build the
  // catalogue again.
  if (!Config::missionsInit) {
    if (setAllMissions) setAllMissions();
    Config::missionsInit = true;
  }
}

void StartUp::restoreOnce() {
  // Tests for the key rather than its value, so the stamp of the first launch is never overwritten
  // while it remains in the store.
  if (!stored::secfirstlaunch.present()) {
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    char text[64];
    // A value such as 500000000.123456 has nine integer digits, so 15 significant digits keep
    // microseconds and avoid exponent notation.
    std::snprintf(text, sizeof text, "%.15g", secondsSince2010(now));
    stored::secfirstlaunch.write(text);
    qm::prefs().save();
  }
  qm::Platform::setNeverSleep(true);
  qm::Platform::setQualityLevel(1, true);
  qm::Platform::setTargetFrameRate(60);
  // Must be set before classifyScreen, which divides by it.
  Config::screenDPI = qm::Device::current().dpi;
  classifyScreen();

  Config::STARS = stored::stars.read();
  Config::CAR = stored::car.read();
  Config::COLORCAR = {stored::colorR.read(), stored::colorG.read(), stored::colorB.read(), 1.0f};
  Config::MaxSpeed = stored::maxspeed.read();
  Config::DistanceKM = stored::distancekm.read();
  Config::LOW_FPS = stored::lowfps.read() != 0;
  Config::leftHand = stored::lefthand.read() != 0;
  Config::PadMode = stored::pad.read();
  Config::Quality = storedQuality();
  // Only exactly 1 turns this on, unlike the switches around it, where any nonzero value does.
  Config::missionTutorial = stored::tutorial.read() == 1;
  Config::muteAll = stored::muteall.read() != 0;
  // Only the muted case is handled here; MyGame::awake resumes the sound when muteAll is off.
  if (Config::muteAll) qm::Platform::setAudioPaused(true);
  Config::muteMusic = stored::mutemusic.read() != 0;
  Config::forceLOWFPS = stored::forcelowfps.read() != 0;
  LoadPub();

  Config::guiskin = qm::GuiSkin::get("MainGui");
  CosSinFast::InitTab();
  Config::isInitailzed = true;
}

void StartUp::classifyScreen() {
  const qm::Device& d = qm::Device::current();
  // Working with the long and short sides gives the same result in portrait and landscape.
  const float L = static_cast<float>(std::max(d.screenWidth, d.screenHeight));
  const float S = static_cast<float>(std::min(d.screenWidth, d.screenHeight));
  // The size is the long side in inches, not the diagonal: 1920 px at 320 dpi is 6.0 and sets
  // Tablette, at 440 dpi it is about 4.4 and sets MiniTablette. A density of 0 skips the division
  // and sets no flag, as do long sides from 700 to 1279 px.
  if (L >= 1280.0f && Config::screenDPI != 0.0f) {
    const float inches = L / Config::screenDPI;
    if (inches > 5.5f) {
      Config::Tablette = true;
    } else if (inches >= 4.0f) {
      Config::MiniTablette = true;
    }
  } else if (L <= 699.0f) {
    Config::Mini = true;
  }
  if (Config::DEBUG)
    VelkorUtils::Log("Mini : " + boolText(Config::Mini) + " - Tablette : " + boolText(Config::Tablette) +
                     " - MiniTablette : " + boolText(Config::MiniTablette) + " - DPI : " +
                     VelkorUtils::floatText(Config::screenDPI) + "(" + std::to_string(d.screenWidth) + ")");

  Config::WidthRealRatio = L / 800.0f;
  // A 2400x1080 screen (2.22) keeps the virtual height and gets a new width; 1920x1080 (1.78)
  // keeps the width and gets a new height. Either way the virtual screen takes the real
  // proportions, so WidthRatio and HeightRatio below come out equal, apart from rounding. They
  // must be computed after this step.
  if (L / S > 1.82f) {
    Config::FictifWidth = Config::FictifHeight * L / S;
  } else {
    Config::FictifHeight = Config::FictifWidth * S / L;
  }
  Config::WidthRatio = L / Config::FictifWidth;
  Config::HeightRatio = S / Config::FictifHeight;
  Config::HeightRealRatio = S / 480.0f;
}

void StartUp::LoadPub() { Config::PubProvider = stored::pubprovider.read(); }

int StartUp::storedQuality() {
  // Only the three levels exist; anything else (a store written by hand or by another build) would leave the
  // decoration distance at 0 and hide every decoration, so it reads as the default level.
  const int q = stored::quality.read();
  if (q >= -1 && q <= 1) return q;
  qm::log::warning("stored quality " + std::to_string(q) + " is not a quality level; using " +
                   std::to_string(stored::quality.defaultValue()));
  return stored::quality.defaultValue();
}

void StartUp::placeHelicopter(qm::GameObject* heli) {
  // Returning here also leaves startObj unscheduled, so the partners are not started without a
  // player.
  if (!heli) {
    qm::reportDataError("no helicopter model could be loaded; the flying scene has no player");
    return;
  }
  heli->setActive(true);
  // Each axis falls back to defPos on its own, so a partly stored position mixes stored and
  // default values. The rotation is read without a scene default.
  const qm::Vec3 position{stored::lastposx.read(MapN, defPos.x), stored::lastposy.read(MapN, defPos.y),
                          stored::lastposz.read(MapN, defPos.z)};
  const qm::Vec3 euler{stored::lastrotx.read(MapN), stored::lastroty.read(MapN), stored::lastrotz.read(MapN)};
  heli->transform().setPositionAndRotation(position, qm::Quat::euler(euler));
  heli->setName("Player");
  invoke("startObj", 0.4f);
  Config::refreshObjectQualityTime = 999.0f;
}

void StartUp::startObj() {
  setActive(MainStars, true);
  setActive(joyStick, true);
  if (cameraMove) cameraMove->StartME();
  if (auto text = qm::PartnerRef<HudText>::on(writeObj.get())) text->AwakeME();
  // The instruments' place is all zero until okME has run, so it is called before toolUI is
  // switched on.
  if (auto layout = qm::PartnerRef<ControlLayout>::on(manageGUI.get())) layout->okME();
  // Searched now rather than in start, so rotors that came with the loaded model are found too.
  for (HeliRotorController* rotor : world().findObjectsOfType<HeliRotorController>()) rotor->setOk();
  setActive(Missisionobj, true);
  setActive(toolUI, true);
  setActive(MapOBj, true);
  if (auto map = qm::PartnerRef<MapScreen>::on(mapGui.get())) map->StartMe();
}
