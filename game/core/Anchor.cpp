// placeholder so the game library has a source until game code lands
namespace qm_game_anchor { int anchor = 0; }
