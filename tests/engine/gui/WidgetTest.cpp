// Retained widgets: rectangles laid out from anchors on different screens, fill amounts, what the dump lists.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DumpSections.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIRect.h"
#include "engine/gui/UIText.h"
#include "support/TempDir.h"
#include "tests/engine/gui/GuiFixture.h"

namespace qm::test {
namespace {

// Receives the menu's button calls by name.
class MenuReceiver : public Behaviour {
 public:
  std::vector<std::string> calls;
  void openChoose() { calls.push_back("openChoose"); }
  void clickMap(const std::string& map) { calls.push_back("clickMap " + map); }
  void onClickOptionSound(const std::string& on) { calls.push_back("sound " + on); }
};

}  // namespace
QM_COMPONENT(MenuReceiver, Behaviour) {
  type.op("openChoose", &MenuReceiver::openChoose);
  type.op("clickMap", &MenuReceiver::clickMap);
  type.op("onClickOptionSound", &MenuReceiver::onClickOptionSound);
}
namespace {

class WidgetTest : public GuiFixture {
 protected:
  void TearDown() override {
    Canvas::setVirtualResolution({800, 480});
    GuiFixture::TearDown();
  }
  GameObject& child(GameObject& parent, const char* name) {
    GameObject& o = world.createObject(name);
    o.transform().setParent(&parent.transform(), false);
    return o;
  }
};

TEST_F(WidgetTest, AnchoredRectsFollowTheScreenThroughTheCanvasScale) {
  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();  // uses the game's virtual resolution
  GameObject& panel = child(canvas, "Panel");
  auto& panelRect = panel.addComponent<UIRect>();  // fills the canvas less 20 units all round
  panelRect.stretch();
  panelRect.sizeDelta = {-40, -40};
  GameObject& corner = child(panel, "Pause");
  auto& cornerRect = corner.addComponent<UIRect>();  // 60 x 60 in the panel's top-right corner, 10 units in
  cornerRect.anchorMin = cornerRect.anchorMax = {1, 0};
  cornerRect.pivot = {1, 0};
  cornerRect.anchoredPosition = {-10, 10};
  cornerRect.sizeDelta = {60, 60};
  GameObject& bar = child(panel, "Bar");
  auto& barRect = bar.addComponent<UIRect>();  // the panel's bottom quarter, centred at 3/4 of its height
  barRect.anchorMin = {0, 0.75f};
  barRect.anchorMax = {1, 0.75f};
  barRect.sizeDelta = {0, 40};

  struct Case {
    int width, height;        // screen, px
    Vec2 virtualSize;         // what the game sets for that screen
    Rect panel, corner, bar;  // px
  };
  const Case cases[] = {
      // The reference screen: one unit per pixel.
      {800, 480, {800, 480}, {20, 20, 760, 440}, {710, 30, 60, 60}, {20, 330, 760, 40}},
      // 1920 x 1080 is under 1.82:1: the game keeps the width at 800 and sets the height to 450, 2.4 px per unit.
      {1920, 1080, {800, 450}, {48, 48, 1824, 984}, {1704, 72, 144, 144}, {48, 738, 1824, 96}},
      // 2340 x 1080 is wider: the virtual width grows to 1040, 2.25 px per unit.
      {2340, 1080, {1040, 480}, {45, 45, 2250, 990}, {2137.5f, 67.5f, 135, 135}, {45, 742.5f, 2250, 90}},
  };
  for (const Case& c : cases) {
    Device::current().screenWidth = c.width;
    Device::current().screenHeight = c.height;
    Canvas::setVirtualResolution(c.virtualSize);
    frame();
    auto expectRect = [&](const UIRect& r, const Rect& e, const char* what) {
      ASSERT_TRUE(r.wasLaidOut()) << what;
      EXPECT_NEAR(r.screenRect().x, e.x, 0.01f) << what << " on " << c.width;
      EXPECT_NEAR(r.screenRect().y, e.y, 0.01f) << what << " on " << c.width;
      EXPECT_NEAR(r.screenRect().width, e.width, 0.01f) << what << " on " << c.width;
      EXPECT_NEAR(r.screenRect().height, e.height, 0.01f) << what << " on " << c.width;
    };
    expectRect(panelRect, c.panel, "panel");
    expectRect(cornerRect, c.corner, "corner");
    expectRect(barRect, c.bar, "bar");
  }
}

TEST_F(WidgetTest, FillAmountIsClampedAndFillsFromItsOrigin) {
  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>().referenceResolution = {800, 480};
  GameObject& gauge = child(canvas, "waterFil");
  auto& r = gauge.addComponent<UIRect>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  r.anchoredPosition = {100, 200};
  r.sizeDelta = {200, 50};
  auto& image = gauge.addComponent<UIImage>();
  image.color = Color::green();
  struct Case {
    int method, origin;
    float amount;
    Rect expect;  // px; width < 0 for nothing drawn
  };
  const Case cases[] = {
      {1, 0, 0.5f, {100, 200, 100, 50}},   // horizontal from the left: half
      {1, 1, 0.25f, {250, 200, 50, 50}},   // from the right
      {1, 0, -1.0f, {0, 0, -1, -1}},       // a tank that ran dry (-1) shows empty
      {1, 0, 1.7f, {100, 200, 200, 50}},   // above 1: full
      {2, 0, 0.4f, {100, 230, 200, 20}},   // vertical from the bottom
      {3, 2, 0.25f, {200, 200, 100, 25}},  // radial from the top, a quarter clockwise: top-right quadrant
  };
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    frame();
    const Rect b = boundsOf(Color::green());
    if (c.expect.width < 0.0f) {
      EXPECT_LT(b.width, 0.0f) << c.amount;
      continue;
    }
    EXPECT_NEAR(b.x, c.expect.x, 0.01f) << c.method << " " << c.amount;
    EXPECT_NEAR(b.y, c.expect.y, 0.01f) << c.method << " " << c.amount;
    EXPECT_NEAR(b.width, c.expect.width, 0.01f) << c.method << " " << c.amount;
    EXPECT_NEAR(b.height, c.expect.height, 0.01f) << c.method << " " << c.amount;
  }
  image.setFillAmount(-1.0f);
  EXPECT_EQ(image.fillAmount, 0.0f);
  image.setFillAmount(3.0f);
  EXPECT_EQ(image.fillAmount, 1.0f);
}

TEST_F(WidgetTest, TheDumpListsVisibleTextsAndButtonsWithTheirCaptions) {
  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& objective = child(canvas, "Objective");
  objective.addComponent<UIText>().text = "Land on the pad";
  GameObject& go = child(canvas, "BtGo");
  go.addComponent<UIImage>();
  go.addComponent<UIButton>();
  child(go, "Label").addComponent<UIText>().text = "GO";
  GameObject& hidden = child(canvas, "Hidden");
  hidden.addComponent<UIText>().text = "not shown";
  hidden.setActive(false);
  frame();
  const nlohmann::json widgets = dump::build(world, "", "", "")["widgets"];
  std::vector<std::string> seen;
  for (const auto& w : widgets)
    seen.push_back(w["type"].get<std::string>() + " " + w["object"].get<std::string>() + ": " +
                   w["text"].get<std::string>());
  EXPECT_EQ(seen, (std::vector<std::string>{"text Objective: Land on the pad", "button BtGo: GO", "text Label: GO"}));
}

TEST_F(WidgetTest, TurningAnObjectTurnsItsChildrenCounterClockwiseAboutItsPivot) {
  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>().referenceResolution = {800, 480};
  GameObject& arrow = child(canvas, "RadarTexture");
  auto& r = arrow.addComponent<UIRect>();  // 100 x 20, pivot at its centre (400, 240)
  r.sizeDelta = {100, 20};
  GameObject& tip = child(arrow, "Tip");
  auto& t = tip.addComponent<UIRect>();  // a 10 x 10 marker at the arrow's right end
  t.anchorMin = t.anchorMax = {1, 0.5f};
  t.sizeDelta = {10, 10};
  tip.addComponent<UIImage>().color = Color::green();
  struct Case {
    float degrees;
    Vec2 tip;  // px, centre of the marker
  };
  const Case cases[] = {
      {0.0f, {450, 240}},    // unturned: right of the pivot
      {90.0f, {400, 190}},   // a quarter counter-clockwise: above it
      {-90.0f, {400, 290}},  // clockwise: below it
  };
  for (const Case& c : cases) {
    arrow.transform().setLocalEulerAngles({0, 0, c.degrees});
    frame();
    const Rect b = boundsOf(Color::green());
    EXPECT_NEAR(b.center().x, c.tip.x, 0.01f) << c.degrees;
    EXPECT_NEAR(b.center().y, c.tip.y, 0.01f) << c.degrees;
  }
}

TEST_F(WidgetTest, TheCanvasWithTheLargerSortOrderDrawsAndTakesTouchesOnTop) {
  auto makeCanvas = [&](const char* name, Color color) -> std::pair<Canvas*, UIButton*> {
    GameObject& root = world.createObject(name);
    auto& c = root.addComponent<Canvas>();
    c.referenceResolution = {800, 480};
    GameObject& panel = child(root, "Panel");
    panel.addComponent<UIImage>().color = color;  // fills the screen
    auto& button = panel.addComponent<UIButton>();
    button.highlightedColor = button.pressedColor = Color::white();  // keep the colours plain under the mouse
    return {&c, &button};
  };
  auto [menuCanvas, menuButton] = makeCanvas("Menu", Color::red());
  auto [adsCanvas, adsButton] = makeCanvas("Ads", Color::blue());
  int menuClicks = 0, adsClicks = 0;
  menuButton->addListener([&] { ++menuClicks; });
  adsButton->addListener([&] { ++adsClicks; });
  auto tapAndFirstColour = [&] {
    InputState::instance().touchDown(9, {400, 240});
    frame();
    InputState::instance().touchUp(9, {400, 240});
    frame();
    const auto v = vertices();
    return v.empty() ? 0u : v.front().col;
  };
  menuCanvas->sortOrder = 1;  // created first, but on top
  EXPECT_EQ(tapAndFirstColour(), Color::blue().toRgba8()) << "the lower canvas draws first";
  EXPECT_EQ(menuClicks, 1);
  EXPECT_EQ(adsClicks, 0);
  menuCanvas->sortOrder = 0;  // equal orders: creation order, so the later canvas is on top
  EXPECT_EQ(tapAndFirstColour(), Color::red().toRgba8());
  EXPECT_EQ(adsClicks, 1);
}

TEST_F(WidgetTest, AMenuAuthoredInSceneDataCallsItsOperationsWhenTapped) {
  TempDir dir;
  dir.write("scenes/Menu.json", R"({"objects": [
    {"name": "Menu46", "components": [{"type": "MenuReceiver"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [800, 480], "sortOrder": 2}],
     "children": [
       {"name": "BtPlay", "components": [
          {"type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
           "anchoredPosition": [0, -20], "sizeDelta": [200, 60]},
          {"type": "UIImage", "color": "#F28C28"},
          {"type": "UIButton", "onClick": [{"target": "Menu46", "operation": "openChoose"},
                                           {"target": "Menu46", "operation": "clickMap", "argument": "2"}]}],
        "children": [{"name": "Label", "components": [{"type": "UIText", "text": "PLAY", "fontSize": 24,
                                                        "alignment": 4}]}]},
       {"name": "optSound", "components": [
          {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "anchoredPosition": [10, 10], "sizeDelta": [50, 50]},
          {"type": "UIImage"},
          {"type": "UIToggle", "isOn": false,
           "onValueChanged": [{"target": "Menu46", "operation": "onClickOptionSound"}]}]}
     ]}
  ]})");
  AssetDatabase db(dir.str());
  world.setSceneSource(&db);
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("Menu", &error)) << error;
  frame();
  // The play button: 200 x 60, centred, 20 units above the bottom edge.
  const UIRect* play = world.find("Canvas/BtPlay")->getComponent<UIRect>();
  EXPECT_EQ(play->screenRect(), Rect(300, 400, 200, 60));
  InputState::instance().touchDown(9, {400, 430});
  frame();
  InputState::instance().touchUp(9, {400, 430});
  frame();
  InputState::instance().touchDown(9, {30, 30});
  frame();
  InputState::instance().touchUp(9, {30, 30});
  frame();
  EXPECT_EQ(world.find("Menu46")->getComponent<MenuReceiver>()->calls,
            (std::vector<std::string>{"openChoose", "clickMap 2", "sound 1"}));
}

}  // namespace
}  // namespace qm::test
