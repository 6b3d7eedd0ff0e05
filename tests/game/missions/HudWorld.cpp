/*
 * Sets up and takes down the world a test runs in. SetUp goes from process-wide state
 * (configuration, preferences, project settings, resource roots) to the world and its systems,
 * then to the objects, and ends with AwakeME on the writer once its references are set. A test
 * then advances time through seconds and reads the drawn result through labels. Because that state
 * outlives a test, SetUp resets the configuration at its start and TearDown clears the
 * localization and project settings at the end.
 */
#include "tests/game/missions/HudWorld.h"

#include <cmath>

#include "engine/assets/DumpSections.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/TextResources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/gui/GuiSkin.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/UIText.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Prefs.h"
#include "game/core/Config.h"
#include "game/localization/FPLocalization.h"
#include "game/missions/Write.h"
#include "support/GameProject.h"

namespace missiontest {

void HudWorld::SetUp() {
  Config::resetToDefaults();
  qm::installPrefs(qm::SettingsStore());
  FPLocalization::laterByLater = false;
  FPLocalization::replaceFonts = false;
  const std::string root = QM_DEFAULT_ASSETS;
  ASSERT_TRUE(qm::test::installGameProject());
  qm::Device::current().headless = true;
  qm::GuiSystem::setDataRoot(root);
  qm::TextResources::setRoot(root);
  qm::AudioClip::setAssetsRoot(root);
  world = std::make_unique<qm::World>();
  assets = std::make_unique<qm::AssetDatabase>(root);
  world->setSceneSource(assets.get());
  world->addSystem(std::make_unique<qm::PhysicsWorld>(*world, root));
  world->addSystem(std::make_unique<qm::AudioSystem>(qm::AudioOutput::Null));
  world->addSystem(std::make_unique<qm::InputSystem>());
  world->addSystem(std::make_unique<qm::GuiSystem>(*world));
  Config::guiskin = qm::GuiSkin::get("MainGui");
  ASSERT_NE(Config::guiskin, nullptr);
  Config::showGUI = true;
  Config::Step = Config::stepInGame;

  world->createObject("Localization").addComponent<FPLocalization>().forceLanguage = "english";
  ASSERT_TRUE(FPLocalization::Instance);
  player = &object("Player");

  qm::GameObject& camera = world->createObject("Main Camera");
  // The camera stays inactive while the writer is wired and is switched on only after its five
  // references are set, just before AwakeME.
  camera.setActive(false);
  write = &camera.addComponent<Write>();
  auto child = [&](const std::string& name, qm::GameObject& parent) -> qm::GameObject& {
    qm::GameObject& o = world->createObject(name);
    o.transform().setParent(&parent.transform());
    return o;
  };
  qm::GameObject& hud = child("HudCanvas", camera);
  typing = &hud.addComponent<qm::AudioSource>();
  typing->playOnAwake = false;
  typing->setClip("typing");
  ASSERT_TRUE(typing->audioClip()) << "the typing sound did not load";
  qm::GameObject& text = child("ObjectiveText", hud);
  text.setActive(false);
  objective = &text.addComponent<qm::UIText>();
  arrow = &child("Arrow", hud);
  arrow->setActive(false);
  panel = &child("InstructionPanel", hud);
  panelText = &child("InstructionText", *panel).addComponent<qm::UIText>();
  write->missionText = objective;
  write->RadarTexture = arrow;
  write->InstructionCanvas = panel;
  write->InstructionText = panelText;
  write->audioTypeWriter = typing;
  camera.setActive(true);
  write->AwakeME();
}

// The world is destroyed here while the asset database it points to still exists. Left to the
// fixture's destructor, the order would be the reverse, since assets is declared after world.
void HudWorld::TearDown() {
  world->clear();
  world.reset();
  // Instance is static, so it is cleared to leave no reference to the component that went with the
  // world.
  FPLocalization::Instance = nullptr;
  FPLocalization::laterByLater = false;
  FPLocalization::replaceFonts = false;
  qm::ProjectSettings::install(qm::ProjectSettings());
}

void HudWorld::seconds(float s, float dt) {
  // Rounds instead of truncating, so a quotient just under a whole number does not lose a frame. 1
  // s at 0.02 s gives 50 frames; 0.005 s gives 0.25, which rounds to 0 and is raised to 1.
  const int n = std::max(1, static_cast<int>(std::lround(s / dt)));
  for (int i = 0; i < n; ++i) world->frame(dt);
}

nlohmann::json HudWorld::labels() const { return qm::dump::build(*world, "config", "Player", "")["labels"]; }

qm::GameObject& HudWorld::object(const std::string& name, const qm::Vec3& position, float yaw) {
  qm::GameObject& o = world->createObject(name);
  o.transform().setPositionAndRotation(position, qm::Quat::euler(0.0f, yaw, 0.0f));
  return o;
}

}  // namespace missiontest
