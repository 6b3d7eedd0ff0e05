#pragma once
// What the app itself shows on screen, drawn with the GUI on top of everything the game draws:
//   a notice   one line across the top of the screen for as long as it holds (progress that cannot be saved)
//   an error   a plain screen in place of the game: the reason the game cannot go on (broken data), and how to
//              leave; Escape (or the back key) ends the run
// Its own plain look, so that it reads even when the game's GUI data is what is broken. Add it to a world after the
// GUI system: it draws when the GUI frame opens, before the behaviours' onGui.

#include <string>

#include "engine/core/System.h"

namespace qm {

class AppOverlay final : public System {
 public:
  const char* name() const override { return "app overlay"; }
  void beginGui(World& world) override;

  /// The notice line; empty for none.
  void setNotice(std::string text) { notice_ = std::move(text); }
  /// The error screen's reason; empty for none.
  void setError(std::string text) { error_ = std::move(text); }

 private:
  std::string notice_;
  std::string error_;
};

}  // namespace qm
