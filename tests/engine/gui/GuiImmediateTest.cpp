// The immediate-mode GUI's output: where labels land and in what colour, groups, the GUI matrix, depth order and
// the labels of the state dump.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/DumpSections.h"
#include "engine/render/Texture.h"
#include "tests/engine/gui/GuiFixture.h"

namespace qm::test {
namespace {

constexpr Color kInk{0.2f, 0.8f, 0.4f, 1.0f};

GuiStyle inkStyle(TextAnchor alignment) {
  GuiStyle s;
  s.name = "ink";
  s.fontSize = 20;
  s.alignment = alignment;
  s.normal.textColor = kInk;
  return s;
}

class GuiImmediateTest : public GuiFixture {};

TEST_F(GuiImmediateTest, LabelTextLandsInsideItsRectInTheStyleColourAtItsAlignment) {
  const Rect r{100, 50, 400, 120};
  struct Case {
    TextAnchor alignment;
    float expectX;  // where the text's left, centre or right edge should be
    float expectY;  // where its top, middle or bottom should be
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, r.xMin(), r.yMin()},             // corner alignment
      {TextAnchor::MiddleCenter, r.center().x, r.center().y},  // the notice line's alignment
      {TextAnchor::LowerRight, r.xMax(), r.yMax()},            // the far corner
  };
  for (const Case& c : cases) {
    const GuiStyle style = inkStyle(c.alignment);
    frame([&] { Gui::label(r, "Mission complete", style); });
    const Rect ink = boundsOf(kInk);
    ASSERT_GT(ink.width, 50.0f) << static_cast<int>(c.alignment);
    EXPECT_GE(ink.xMin(), r.xMin());
    EXPECT_LE(ink.xMax(), r.xMax());
    EXPECT_GE(ink.yMin(), r.yMin());
    EXPECT_LE(ink.yMax(), r.yMax());
    const int a = static_cast<int>(c.alignment);
    const float x = a % 3 == 0 ? ink.xMin() : a % 3 == 1 ? ink.center().x : ink.xMax();
    const float y = a / 3 == 0 ? ink.yMin() : a / 3 == 1 ? ink.center().y : ink.yMax();
    EXPECT_NEAR(x, c.expectX, 4.0f) << a;
    EXPECT_NEAR(y, c.expectY, 8.0f) << a;  // glyph boxes sit inside the line's ascent and descent
  }
}

TEST_F(GuiImmediateTest, StyleChangesAtRunTimeShowInTheNextDraw) {
  GuiStyle* notice = Gui::skin().find("GameLabelLimit");
  ASSERT_NE(notice, nullptr);
  // The skin is shared by the whole process: put the style back however the test ends.
  struct Restore {
    GuiStyle* style;
    GuiStyle saved;
    ~Restore() { *style = saved; }
  } restore{notice, *notice};
  const Rect r{0, 72, 800, 100};
  notice->fontSize = 24;
  notice->normal.textColor = kInk;
  frame([&] { Gui::label(r, "OUT OF FUEL", "GameLabelLimit"); });
  const Rect small = boundsOf(kInk);
  notice->fontSize = 48;
  frame([&] { Gui::label(r, "OUT OF FUEL", "GameLabelLimit"); });
  const Rect large = boundsOf(kInk);
  ASSERT_GT(small.height, 0.0f);
  EXPECT_NEAR(large.height / small.height, 2.0f, 0.25f);
  EXPECT_NEAR(large.width / small.width, 2.0f, 0.25f);
  // The style's colour under a half-transparent tint: the text fades with it.
  frame([&] {
    Gui::setColor({1, 1, 1, 0.5f});
    Gui::label(r, "OUT OF FUEL", "GameLabelLimit");
  });
  EXPECT_LT(boundsOf(kInk).width, 0.0f);
  EXPECT_GT(boundsOf(kInk * Color(1, 1, 1, 0.5f)).width, 0.0f);
}

TEST_F(GuiImmediateTest, GroupsMoveTheOriginAndClipToTheIntersectionOfNestedRects) {
  auto texture = Texture::solid(Color::white());
  frame([&] {
    Gui::beginGroup({10, 20, 200, 100});
    Gui::beginGroup({50, 30, 300, 300});  // reaches past the outer group
    Gui::setColor(kInk);
    Gui::drawTexture({0, 0, 20, 20}, texture);
    Gui::endGroup();
    Gui::endGroup();
  });
  const Rect ink = boundsOf(kInk);
  EXPECT_FLOAT_EQ(ink.x, 60.0f);
  EXPECT_FLOAT_EQ(ink.y, 50.0f);
  EXPECT_FLOAT_EQ(ink.width, 20.0f);
  ImDrawData* d = gui::builtDrawData();
  ASSERT_NE(d, nullptr);
  bool found = false;
  for (int i = 0; i < d->CmdListsCount; ++i)
    for (const ImDrawCmd& c : d->CmdLists[i]->CmdBuffer)
      if (c.ElemCount > 0) {
        found = true;
        EXPECT_FLOAT_EQ(c.ClipRect.x, 60.0f);
        EXPECT_FLOAT_EQ(c.ClipRect.y, 50.0f);
        EXPECT_FLOAT_EQ(c.ClipRect.z, 210.0f);  // the outer group's right edge
        EXPECT_FLOAT_EQ(c.ClipRect.w, 120.0f);  // and bottom
      }
  EXPECT_TRUE(found);
}

TEST_F(GuiImmediateTest, RotateAroundPivotTurnsClockwiseOnScreenAboutAGroupLocalPivot) {
  auto texture = Texture::solid(Color::white());
  const Vec2 pivot{100, 100};  // in the group, which starts at (200, 50)
  struct Case {
    float degrees;
    Vec2 expect;  // screen centre of a marker drawn 50 px right of the pivot
  };
  const Case cases[] = {
      {0.0f, {350, 150}},    // unturned
      {90.0f, {300, 200}},   // a quarter turn clockwise: right of the pivot goes below it
      {-90.0f, {300, 100}},  // counter-clockwise: above it
      {180.0f, {250, 150}},  // half a turn: left of it
  };
  for (const Case& c : cases) {
    frame([&] {
      Gui::beginGroup({200, 50, 400, 400});
      const Mat4 saved = Gui::matrix();
      Gui::rotateAroundPivot(c.degrees, pivot);
      Gui::setColor(kInk);
      Gui::drawTexture({145, 95, 10, 10}, texture);
      Gui::setMatrix(saved);
      Gui::setColor(Color::red());
      Gui::drawTexture({145, 95, 10, 10}, texture);  // after the restore: unturned again
      Gui::endGroup();
    });
    const Rect ink = boundsOf(kInk);
    EXPECT_NEAR(ink.center().x, c.expect.x, 0.01f) << c.degrees;
    EXPECT_NEAR(ink.center().y, c.expect.y, 0.01f) << c.degrees;
    EXPECT_NEAR(boundsOf(Color::red()).center().x, 350.0f, 0.01f);
  }
}

// Draws a full-screen box of one colour at a depth.
class DepthDrawer : public Behaviour {
 public:
  int depth = 0;
  Color color;

 protected:
  void onGui() override {
    Gui::setDepth(depth);
    Gui::setColor(color);
    Gui::drawTexture({0, 0, 100, 100}, Texture::solid(Color::white()));
  }
};

TEST_F(GuiImmediateTest, LowerDepthDrawsOnTopAndEqualDepthsKeepDrawingOrder) {
  struct Layer {
    int depth;
    Color color;
  };
  const Layer layers[] = {
      {1, Color::red()},     // drawn first
      {2, Color::green()},   // the plate under the gauges: furthest back
      {0, Color::blue()},    // on top of everything
      {1, Color::yellow()},  // same depth as red, drawn later: above red
  };
  for (const Layer& l : layers) {
    auto& d = world.createObject("Layer").addComponent<DepthDrawer>();
    d.depth = l.depth;
    d.color = l.color;
  }
  frame();
  std::vector<ImU32> order;
  for (const ImDrawVert& v : vertices())
    if (order.empty() || order.back() != v.col) order.push_back(v.col);
  const std::vector<ImU32> expected{Color::green().toRgba8(), Color::red().toRgba8(), Color::yellow().toRgba8(),
                                    Color::blue().toRgba8()};
  EXPECT_EQ(order, expected);
}

TEST_F(GuiImmediateTest, TheDumpListsTheLabelsOfTheLastFrameWithTextRectAndStyle) {
  frame([] { Gui::label({10, 20, 300, 40}, "first frame only", "CreditText"); });
  frame([] {
    Gui::label({0, 72, 800, 50}, "!! Wrong way !!", "GameLabelLimit");
    Gui::label({5, 6, 70, 8}, "");  // nothing drawn, nothing listed
  });
  const nlohmann::json dumped = dump::build(world, "", "", "");
  ASSERT_EQ(dumped["labels"].size(), 1u);
  const auto& l = dumped["labels"][0];
  EXPECT_EQ(l["text"], "!! Wrong way !!");
  EXPECT_EQ(l["style"], "GameLabelLimit");
  EXPECT_EQ(l["rect"], nlohmann::json::array({0.0, 72.0, 800.0, 50.0}));
}

}  // namespace
}  // namespace qm::test
