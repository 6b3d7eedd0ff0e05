// The helpers that touch the screen: outlined text (the order and offsets of its nine labels, the colours left on
// the style) and showing or hiding the meshes one or two levels below an object.
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/DumpSections.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/gui/GuiSkin.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/core/VelkorUtils.h"

namespace {

// Runs whatever drawing code a test hands it from inside the GUI pass, so the labels drawn there
// land in the dump that the test reads afterwards.
class OnGuiProbe : public qm::Behaviour {
 public:
  std::function<void()> draw;

 protected:
  void onGui() override {
    // Calling an empty std::function throws, so a frame that runs before a test has set draw must
    // skip it.
    if (draw) draw();
  }
};

}  // namespace
QM_COMPONENT(OnGuiProbe, qm::Behaviour) {}
namespace {

TEST(VelkorUtilsDrawTest, OutlinedTextDrawsEightOffsetCopiesThenTheTextAndLeavesTheInnerColour) {
  Config::resetToDefaults();
  qm::Device::current().headless = true;
  qm::GuiSystem::setDataRoot(QM_DEFAULT_ASSETS);
  qm::World world;
  world.addSystem(std::make_unique<qm::InputSystem>());
  world.addSystem(std::make_unique<qm::GuiSystem>(world));
  Config::guiskin = qm::GuiSkin::get("MainGui");
  ASSERT_NE(Config::guiskin, nullptr);
  auto& probe = world.createObject("Probe").addComponent<OnGuiProbe>();
  const qm::Color in{1, 1, 0, 1}, out{0, 0, 0, 1};

  struct Row {
    bool lowFps;
    std::vector<std::pair<float, float>> offsets;  // label positions relative to the given rect, in draw order
  };
  // With an outline width of 2 the diagonal copies move by 1 on both axes and the straight ones by
  // 2 on one axis. The fifth label, {-2, 0}, is therefore expected at x 98, y 50. The text comes
  // last so that it covers the copies.
  const Row rows[] = {
      {false, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}, {0, 0}}},
      {true, {{0, 0}}},  // low frame rate: the text alone
  };
  for (const Row& r : rows) {
    // Captures the row by reference, which holds because the frame that calls it runs inside the
    // same loop pass.
    probe.draw = [&] { VelkorUtils::drawOutline("label", "Hello", {100, 50, 200, 30}, in, out, 2, r.lowFps); };
    world.frame(1.0f / 60.0f);
    const auto labels = qm::dump::build(world, "config", "Player", "")["labels"];
    // The second row expects one label after a frame that drew nine, so the dump must hold the
    // latest frame alone.
    ASSERT_EQ(labels.size(), r.offsets.size());
    for (std::size_t i = 0; i < r.offsets.size(); ++i) {
      EXPECT_FLOAT_EQ(labels[i]["rect"][0].get<float>(), 100 + r.offsets[i].first) << i;
      EXPECT_FLOAT_EQ(labels[i]["rect"][1].get<float>(), 50 + r.offsets[i].second) << i;
      EXPECT_EQ(labels[i]["text"], "Hello");
    }
    // The style belongs to the shared skin, so the colour left on it affects whatever is drawn
    // with "label" next.
    EXPECT_EQ(Config::guiskin->style("label").normal.textColor, in);
  }
}

TEST(VelkorUtilsDrawTest, RendererSwitchesReachExactlyTheirLevel) {
  qm::World world;
  qm::GameObject& root = world.createObject("Root");
  // Hangs a new object with its own renderer under the parent and returns the renderer, so that
  // calls can be chained into one line of descent, Root to L3.
  auto child = [&](qm::GameObject& parent, const char* name) -> qm::MeshRenderer& {
    qm::GameObject& o = world.createObject(name);
    o.transform().setParent(&parent.transform());
    return o.addComponent<qm::MeshRenderer>();
  };
  qm::MeshRenderer& own = root.addComponent<qm::MeshRenderer>();
  qm::MeshRenderer& level1 = child(root, "L1");
  qm::MeshRenderer& level2 = child(level1.gameObject(), "L2");
  qm::MeshRenderer& level3 = child(level2.gameObject(), "L3");

  VelkorUtils::rendererEnable(&root, false);
  EXPECT_TRUE(own.enabled());
  EXPECT_FALSE(level1.enabled());
  EXPECT_TRUE(level2.enabled());

  // The first call left L2 enabled, so its change here comes from this call. L3 must stay on: the
  // switch stops at grandchildren and does not walk the whole subtree.
  VelkorUtils::rendererLevel2Enable(&root, false);
  EXPECT_FALSE(level2.enabled());
  EXPECT_TRUE(level3.enabled());
  VelkorUtils::rendererEnable(nullptr, true);  // nothing to do, no crash
}

}  // namespace
