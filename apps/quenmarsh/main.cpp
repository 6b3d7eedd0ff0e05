// Quenmarsh: the helicopter mission game.
#include "engine/app/App.h"
#include "game/localization/FPLocalization.h"

int main(int argc, char** argv) {
  qm::GameDescription game;
  game.bootScene = "Boot";
  game.configRecord = "config";
  game.playerObject = "Player";
  game.playerComponent = "HelicopterController";
  game.languages = FPLocalization::LanguageNames();
  return qm::App::run(argc, argv, game);
}
