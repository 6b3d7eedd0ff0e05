// Touches on buttons: immediate-mode buttons, retained buttons, toggles and sliders, scripted clicks, and what
// hides a widget from touches.
#include <gtest/gtest.h>

#include "engine/gui/Canvas.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIRect.h"
#include "engine/gui/UISlider.h"
#include "engine/gui/UIText.h"
#include "engine/gui/UIToggle.h"
#include "tests/engine/gui/GuiFixture.h"

namespace qm::test {
namespace {

class GuiInputTest : public GuiFixture {
 protected:
  /// A finger goes down at `down` in one frame and comes up at `up` in the next (a scripted tap when equal).
  /// Returns in which of the two frames the immediate button at `r` reported a click.
  std::vector<bool> tapImmediate(const Rect& r, Vec2 down, Vec2 up, int finger = 9) {
    std::vector<bool> clicks;
    auto draw = [&] { clicks.push_back(Gui::button(r, "GO")); };
    InputState::instance().touchDown(finger, down);
    frame(draw);
    InputState::instance().touchUp(finger, up);
    frame(draw);
    frame(draw);
    return clicks;
  }

  /// A canvas filling the 800 x 480 screen (one canvas unit per pixel) and a child with a rect at `r`.
  GameObject& widget(const char* name, const Rect& r, GameObject* parent = nullptr) {
    if (!canvas_) {
      canvas_ = &world.createObject("Canvas");
      canvas_->addComponent<Canvas>().referenceResolution = {800, 480};
    }
    GameObject& o = world.createObject(name);
    o.transform().setParent(parent ? &parent->transform() : &canvas_->transform(), false);
    auto& rect = o.addComponent<UIRect>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.anchoredPosition = r.position();
    rect.sizeDelta = r.size();
    o.addComponent<UIImage>();
    return o;
  }

  void tap(Vec2 down, Vec2 up) {
    InputState::instance().touchDown(9, down);
    frame();
    InputState::instance().touchUp(9, up);
    frame();
  }

  GameObject* canvas_ = nullptr;
};

TEST_F(GuiInputTest, ImmediateButtonClicksWhenTheFingerGoesDownAndComesUpInsideIt) {
  const Rect r{300, 200, 120, 60};
  struct Case {
    const char* what;
    Vec2 down, up;
    bool clicked;
  };
  const Case cases[] = {
      {"tap inside", {350, 230}, {350, 230}, true},
      {"slide within it", {305, 205}, {415, 255}, true},
      {"released outside", {350, 230}, {500, 230}, false},
      {"pressed outside, released inside", {250, 230}, {350, 230}, false},
      {"right and bottom edges are outside", {420, 260}, {420, 260}, false},
  };
  for (const Case& c : cases) {
    const std::vector<bool> clicks = tapImmediate(r, c.down, c.up);
    // Never on the press frame; on the release frame only when both ends were inside; never after.
    EXPECT_EQ(clicks, (std::vector<bool>{false, c.clicked, false})) << c.what;
  }
}

TEST_F(GuiInputTest, ImmediateButtonHitTestFollowsGroupsAndTheGuiMatrix) {
  // In a group at (100, 100), turned a quarter clockwise about the group's point (100, 100): the button at group
  // (150, 100) 40 x 20, on screen (250..290, 200..220) unturned, covers (180..200, 250..290) turned.
  const Rect button{150, 100, 40, 20};
  const Rect clipped{250, 100, 40, 20};  // turned to (180..200, 350..390): below the group's bottom at 300
  struct Case {
    const char* what;
    Rect rect;
    Vec2 at;
    bool clicked;
  };
  const Case cases[] = {
      {"on the turned button", button, {190, 270}, true},
      {"where it would be unturned", button, {270, 210}, false},
      {"on a turned button the group clips", clipped, {190, 370}, false},
  };
  for (const Case& c : cases) {
    int clicks = 0;
    auto draw = [&] {
      Gui::beginGroup({100, 100, 300, 200});
      const Mat4 saved = Gui::matrix();
      Gui::rotateAroundPivot(90.0f, {100, 100});
      if (Gui::button(c.rect, "++")) ++clicks;
      Gui::setMatrix(saved);
      Gui::endGroup();
    };
    InputState::instance().touchDown(9, c.at);
    frame(draw);
    InputState::instance().touchUp(9, c.at);
    frame(draw);
    EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.what;
  }
}

TEST_F(GuiInputTest, RetainedButtonRunsItsHandlersOnATapAndNotWhenReleasedOutside) {
  GameObject& play = widget("Play", {100, 100, 200, 80});
  auto& button = play.addComponent<UIButton>();
  int clicks = 0;
  button.addListener([&] { ++clicks; });
  tap({150, 120}, {150, 120});
  EXPECT_EQ(clicks, 1);
  tap({150, 120}, {350, 120});  // slid off the button before lifting
  EXPECT_EQ(clicks, 1);
  tap({50, 120}, {150, 120});  // started elsewhere
  EXPECT_EQ(clicks, 1);
  // A tap on a child (the caption) is the button's.
  GameObject& caption = widget("Caption", {10, 10, 50, 20}, &play);
  caption.addComponent<UIText>().text = "PLAY";
  tap({115, 115}, {115, 115});
  EXPECT_EQ(clicks, 2);
  // Handlers replaced at run time: only the new one runs.
  int replaced = 0;
  button.removeAllListeners();
  button.addListener([&] { ++replaced; });
  tap({150, 120}, {150, 120});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(replaced, 1);
}

TEST_F(GuiInputTest, HiddenDisabledAndCoveredButtonsTakeNoTaps) {
  GameObject& second = widget("SecondButton", {600, 300, 100, 100});
  auto& button = second.addComponent<UIButton>();
  int clicks = 0;
  button.addListener([&] { ++clicks; });
  struct Case {
    const char* what;
    std::function<void()> apply, undo;
  };
  GameObject* cover = nullptr;
  const Case cases[] = {
      {"scaled to zero",
       [&] {
         second.transform().setLocalScale({0, 0, 1});
       },
       [&] {
         second.transform().setLocalScale({1, 1, 1});
       }},
      {"inactive object", [&] { second.setActive(false); }, [&] { second.setActive(true); }},
      {"inactive canvas", [&] { canvas_->setActive(false); }, [&] { canvas_->setActive(true); }},
      {"not interactable", [&] { button.interactable = false; }, [&] { button.interactable = true; }},
      {"an image drawn above it",
       [&] {
         cover = &widget("Cover", {550, 250, 200, 200});
       },
       [&] { cover->setActive(false); }},
  };
  for (const Case& c : cases) {
    c.apply();
    tap({650, 350}, {650, 350});
    EXPECT_EQ(clicks, 0) << c.what;
    c.undo();
  }
  tap({650, 350}, {650, 350});
  EXPECT_EQ(clicks, 1) << "visible again";
}

TEST_F(GuiInputTest, ScriptedClickReachesAVisibleInteractableButtonByName) {
  GameObject& go = widget("BtGo", {10, 10, 100, 40});
  auto& button = go.addComponent<UIButton>();
  int clicks = 0;
  button.addListener([&] { ++clicks; });
  std::vector<ScriptedEvent> script;
  std::string error;
  ASSERT_TRUE(parseInputScript("0.0 click BtGo\n0.05 click BtGo\n0.1 click Nothing\n", "script", script, error))
      << error;
  input->setScript(std::move(script));
  frame();
  EXPECT_EQ(clicks, 1);
  button.interactable = false;
  frame();
  frame();
  frame();
  EXPECT_EQ(clicks, 1) << "not interactable";
  frame();
  frame();
  frame();
  frame();
  EXPECT_TRUE(input->scriptFinished());
}

TEST_F(GuiInputTest, ToggleFlipsAndHidesItsTickSliderFollowsTheFinger) {
  GameObject& sound = widget("optSound", {100, 100, 60, 60});
  GameObject& tick = widget("Tick", {10, 10, 40, 40}, &sound);
  auto& toggle = sound.addComponent<UIToggle>();
  toggle.graphic = &tick;
  std::vector<bool> changes;
  toggle.addListener([&](bool on) { changes.push_back(on); });
  tick.getComponent<UIImage>()->color = Color::green();
  frame();
  EXPECT_GT(boundsOf(Color::green()).width, 0.0f);
  tap({130, 130}, {130, 130});
  EXPECT_FALSE(toggle.isOn);
  EXPECT_LT(boundsOf(Color::green()).width, 0.0f) << "tick hidden while off";
  tap({130, 130}, {130, 130});
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));

  GameObject& quality = widget("sliderQuality", {200, 300, 400, 30});
  auto& slider = quality.addComponent<UISlider>();
  std::vector<float> values;
  slider.addListener([&](float v) { values.push_back(v); });
  InputState::instance().touchDown(3, {300, 310});  // a quarter along
  frame();
  EXPECT_FLOAT_EQ(slider.value, 0.25f);
  InputState::instance().touchMove(3, {900, 310});  // dragged past the end
  frame();
  EXPECT_FLOAT_EQ(slider.value, 1.0f);
  InputState::instance().touchUp(3, {900, 310});
  frame();
  EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));
}

TEST_F(GuiInputTest, PointerOverWidgetOnlyAboveAVisibleWidget) {
  GameObject& panel = widget("Panel", {50, 50, 200, 400});
  InputState::instance().touchDown(2, {100, 100});
  frame();
  EXPECT_TRUE(Gui::isPointerOverWidget());
  EXPECT_TRUE(Gui::isPointerOverWidget(2));
  EXPECT_FALSE(Gui::isPointerOverWidget(5)) << "no such finger";
  EXPECT_FALSE(Gui::isPointerOverWidget(-1)) << "the mouse rests at (0, 0), off the panel";
  InputState::instance().touchMove(2, {500, 100});
  frame();
  EXPECT_FALSE(Gui::isPointerOverWidget());
  InputState::instance().mouseMove({60, 60});  // a desktop mouse hovering the panel counts too
  frame();
  EXPECT_TRUE(Gui::isPointerOverWidget());
  InputState::instance().mouseMove({0, 0});
  InputState::instance().touchMove(2, {100, 100});
  panel.getComponent<UIImage>()->raycastTarget = false;
  frame();
  EXPECT_FALSE(Gui::isPointerOverWidget()) << "an image that lets touches through";
}

}  // namespace
}  // namespace qm::test
