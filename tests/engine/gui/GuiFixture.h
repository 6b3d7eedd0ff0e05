#pragma once
// A world with the input and GUI systems on a 800 x 480 screen, the game's skin and fonts, and helpers to draw one
// frame's immediate-mode GUI and to read back the vertices it produced.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <imgui.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiDrawData.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"

namespace qm::test {

/// Runs `draw` in its onGui.
class GuiProbe : public Behaviour {
 public:
  std::function<void()> draw;

 protected:
  void onGui() override {
    if (draw) draw();
  }
};

class GuiFixture : public testing::Test {
 protected:
  void SetUp() override {
    InputState::instance().reset();
    savedDevice_ = Device::current();
    Device::current().screenWidth = 800;
    Device::current().screenHeight = 480;
    Device::current().headless = false;
    GuiSystem::setDataRoot(QM_DEFAULT_ASSETS);
    input = &world.addSystem(std::make_unique<InputSystem>());
    gui = &world.addSystem(std::make_unique<GuiSystem>(world));
    GameObject& p = world.createObject("Probe");
    world.dontDestroyOnLoad(p);  // tests that load a scene keep drawing through it
    probe = &p.addComponent<GuiProbe>();
  }
  void TearDown() override {
    InputState::instance().reset();
    Device::current() = savedDevice_;
  }

  /// One frame with `draw` as the probe's onGui.
  void frame(std::function<void()> draw = {}) {
    probe->draw = std::move(draw);
    world.frame(1.0f / 60.0f);
  }

  /// Every vertex of the last frame, list by list in drawing order.
  static std::vector<ImDrawVert> vertices() {
    std::vector<ImDrawVert> out;
    if (ImDrawData* d = gui::builtDrawData())
      for (int i = 0; i < d->CmdListsCount; ++i)
        for (const ImDrawVert& v : d->CmdLists[i]->VtxBuffer) out.push_back(v);
    return out;
  }

  /// Bounding box of the last frame's vertices of one colour; empty (width < 0) when there are none.
  static Rect boundsOf(const Color& c) {
    const ImU32 col = c.toRgba8();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ImDrawVert& v : vertices())
      if (v.col == col)
        x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y), x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
    return {x0, y0, x1 - x0, y1 - y0};
  }

  World world;
  InputSystem* input = nullptr;
  GuiSystem* gui = nullptr;
  GuiProbe* probe = nullptr;

 private:
  Device savedDevice_;
};

}  // namespace qm::test
