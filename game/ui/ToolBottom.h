#pragma once
// The plate under the three round instruments, across the bottom of the screen, drawn behind them (GUI depth 2).
//
// Engine calls: start, onGui (see InstrumentGauge).

#include <memory>

#include "engine/math/Rect.h"
#include "game/ui/InstrumentGauge.h"

class ToolBottom : public InstrumentGauge {
 public:
  qm::TextureAddress board = "Instruments/board";
  qm::Rect rectInit;  ///< px

 protected:
  void place(const ToolLayout& layout, float screenHeight) override;
  void draw() override;

 private:
  std::shared_ptr<qm::Texture> board_;
};
