/*
 * Shows the title while a timer runs, then requests the next scene. update advances the timer, and
 * onGui derives the moving dots from the same value.
 */
#include "game/core/SplashLoader.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSkin.h"
#include "game/core/Config.h"
#include "game/localization/FPLocalization.h"

QM_COMPONENT(SplashLoader, qm::Behaviour) {
  type.field("nextScene", &SplashLoader::nextScene);
  type.field("delay", &SplashLoader::delay);
}

void SplashLoader::update() {
  // Makes the scene request happen once, even if further frames run before the scene changes; the
  // dots stop too.
  if (loading_) return;
  waited_ += qm::time().deltaTime;
  if (waited_ < delay) return;
  loading_ = true;
  world().loadScene(nextScene);
}

void SplashLoader::onGui() {
  const float w = qm::Gui::screenWidth();
  const float h = qm::Gui::screenHeight();
  qm::GuiSkin* skin = Config::guiskin;
  // StartUp::restoreOnce sets the skin. Until then nothing is drawn, though the delay keeps
  // counting.
  if (!skin) return;
  // Sizes follow the screen height, so the title looks the same on a phone and on a monitor.
  qm::GuiStyle title = skin->style("SplashTitle");
  title.fontSize = static_cast<int>(std::lround(h * 0.13f));
  qm::Gui::label({0, h * 0.30f, w, h * 0.2f}, Config::GameName, title);
  std::string loading = FPLocalization::Instance ? FPLocalization::Instance->GetTS("loading") : "";
  // Three steps a second, cycling through 0 to 3 dots: 1.2 s gives 3 and 1.4 s gives 0 again.
  const int dots = static_cast<int>(waited_ * 3.0f) % 4;
  loading.append(static_cast<std::size_t>(dots), '.');
  qm::GuiStyle line = skin->style("SplashText");
  line.fontSize = static_cast<int>(std::lround(h * 0.05f));
  qm::Gui::label({0, h * 0.55f, w, h * 0.1f}, loading, line);
}
