// A headless GUI builds no shapes and bakes fonts only when something measures with them, yet keeps everything
// game code and the state dump read: the same play is run drawn and headless and every reading of it compared
// (button clicks, retained clicks, pointer-over-widget, measured text, glyph answers, fitted sizes, laid-out rects,
// the dump's labels and widgets).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/DumpSections.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiDrawData.h"
#include "engine/gui/GuiFonts.h"
#include "engine/gui/UIButton.h"
#include "engine/gui/UIImage.h"
#include "engine/gui/UIRect.h"
#include "engine/gui/UIText.h"
#include "engine/render/Texture.h"
#include "tests/engine/gui/GuiFixture.h"

namespace qm::test {
namespace {

std::string str(const Rect& r) {
  std::ostringstream s;
  s << r.x << ',' << r.y << ',' << r.width << ',' << r.height;
  return s.str();
}

std::string str(Vec2 v) {
  std::ostringstream s;
  s << v.x << ',' << v.y;
  return s.str();
}

// One play of a screen with immediate-mode labels, boxes, pictures and a button, and a canvas with a button, a
// fitted caption and a picture; fingers tap both buttons and texts change (new glyphs, new sizes) along the way.
// Returns every reading, frame by frame.
struct Play {
  std::vector<std::string> readings;
  bool shapesBuilt = false;  // the last frame had draw data

  explicit Play(bool headless) {
    InputState::instance().reset();
    const Device saved = Device::current();
    Device::current().screenWidth = 800;
    Device::current().screenHeight = 480;
    Device::current().headless = headless;
    GuiSystem::setDataRoot(QM_DEFAULT_ASSETS);
    GuiFonts::setLanguageFamily(GuiFonts::kDefault);
    {
      World world;
      world.addSystem(std::make_unique<InputSystem>());
      world.addSystem(std::make_unique<GuiSystem>(world));
      GameObject& p = world.createObject("Probe");
      GuiProbe& probe = p.addComponent<GuiProbe>();

      GameObject& canvas = world.createObject("Canvas");
      canvas.addComponent<Canvas>().referenceResolution = {400, 240};  // two pixels a canvas unit
      auto child = [&](const char* name, const Rect& r, GameObject& parent) -> GameObject& {
        GameObject& o = world.createObject(name);
        o.transform().setParent(&parent.transform(), false);
        auto& rect = o.addComponent<UIRect>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = r.position();
        rect.sizeDelta = r.size();
        return o;
      };
      GameObject& play = child("PlayButton", {20, 150, 120, 60}, canvas);
      play.addComponent<UIImage>().color = {0.2f, 0.4f, 0.9f, 1.0f};
      int retainedClicks = 0;
      play.addComponent<UIButton>().addListener([&] { ++retainedClicks; });
      GameObject& caption = child("Caption", {5, 5, 110, 50}, play);
      UIText& captionText = caption.addComponent<UIText>();
      captionText.text = "PLAY";
      captionText.bestFit = true;
      captionText.bestFitMinSize = 6;
      captionText.bestFitMaxSize = 60;
      GameObject& badge = child("Badge", {300, 10, 80, 80}, canvas);
      badge.addComponent<UIImage>();
      badge.transform().setLocalEulerAngles({0, 0, 30});

      GuiStyle ink;
      ink.name = "ink";
      ink.fontSize = 20;
      GuiStyle wrapped = ink;
      wrapped.name = "wrapped";
      wrapped.wordWrap = true;
      const auto picture = Texture::solid(Color::green());
      std::string banner = "Mission complete";
      bool clicked = false;
      std::string measured;
      probe.draw = [&] {
        Gui::label({100, 50, 400, 120}, banner, ink);
        Gui::label({0, 72, 800, 50}, "!! Wrong way !!", "GameLabelLimit");
        Gui::label({10, 300, 300, 40}, "\u0645\u0631\u062d\u0628\u0627\r\u0628\u0643", ink);  // Arabic, a CR inside
        Gui::box({500, 300, 200, 80}, "\u514d\u8d39\u83b7\u53d6");                            // CJK in a box
        Gui::drawTexture({600, 20, 64, 32}, picture, ScaleMode::ScaleToFit);
        Gui::beginGroup({200, 200, 300, 200});
        const Mat4 m = Gui::matrix();
        Gui::scaleAroundPivot({1.5f, 1.5f}, {0, 0});
        Gui::rotateAroundPivot(20.0f, {50, 50});
        clicked = Gui::button({20, 20, 120, 60}, "GO") || clicked;
        Gui::setMatrix(m);
        Gui::endGroup();
        // Measured and asked every frame: the answers must not wait for a bake nor differ after one.
        measured = str(Gui::calcSize(banner, ink)) + " h" + std::to_string(Gui::calcHeight(banner, wrapped, 120)) +
                   " glyphs:" + std::to_string(GuiFonts::hasGlyphs("\u514d\u8d39")) +
                   std::to_string(GuiFonts::hasGlyphs(banner));
      };

      struct Step {
        int finger;  // -1: none
        bool down;
        Vec2 at;
      };
      // The immediate button "GO" covers (230..410, 230..320) before its turn; (300, 270) is on it either way.
      const Step steps[] = {
          {-1, false, {}},       {1, true, {300, 270}},  {1, false, {300, 270}},  // tap the immediate button
          {2, true, {100, 350}}, {2, false, {100, 350}},                          // tap the retained button
          {3, true, {700, 400}}, {3, false, {700, 400}},                          // tap nothing
          {-1, false, {}},       {-1, false, {}},
      };
      int n = 0;
      for (const Step& s : steps) {
        if (s.finger >= 0) {
          if (s.down)
            InputState::instance().touchDown(s.finger, s.at);
          else
            InputState::instance().touchUp(s.finger, s.at);
        }
        if (n == 5) {
          banner = "Stra\u00dfe \u20ac 12";     // new glyphs, a new measurement
          captionText.text = "PLAY AGAIN NOW";  // fitted to a smaller size
        }
        clicked = false;
        world.frame(1.0f / 60.0f);
        std::ostringstream r;
        r << "frame " << n++ << ": clicked " << clicked << " retained " << retainedClicks << " over "
          << Gui::isPointerOverWidget() << " caption " << captionText.drawnFontSize() << " at "
          << str(caption.getComponent<UIRect>()->screenRect()) << " | " << measured;
        readings.push_back(r.str());
      }
      const nlohmann::json dumped = dump::build(world, "", "", "");
      readings.push_back("labels " + dumped["labels"].dump());
      readings.push_back("widgets " + dumped["widgets"].dump());
      shapesBuilt = gui::builtDrawData() != nullptr;
    }
    InputState::instance().reset();
    Device::current() = saved;
  }
};

TEST(GuiHeadlessTest, AHeadlessPlayReadsExactlyAsADrawnOne) {
  const Play drawn(false);
  const Play headless(true);
  ASSERT_EQ(headless.readings.size(), drawn.readings.size());
  for (std::size_t i = 0; i < drawn.readings.size(); ++i) EXPECT_EQ(headless.readings[i], drawn.readings[i]);
  EXPECT_TRUE(drawn.shapesBuilt);
  EXPECT_FALSE(headless.shapesBuilt) << "no draw lists are built headless";

  // The play itself does what it claims, so the comparison is not between two empty runs.
  EXPECT_NE(drawn.readings[2].find("clicked 1 retained 0"), std::string::npos) << drawn.readings[2];
  EXPECT_NE(drawn.readings[4].find("retained 1"), std::string::npos) << drawn.readings[4];
  EXPECT_NE(drawn.readings[1].find("over 1"), std::string::npos) << "a finger down on the button";
  EXPECT_NE(drawn.readings[5].find("over 0"), std::string::npos) << "a finger on nothing";
  EXPECT_NE(drawn.readings[8].find("glyphs:11"), std::string::npos) << drawn.readings[8];
  EXPECT_NE(drawn.readings[0].find("glyphs:0"), std::string::npos) << "CJK not baked before it is drawn";
  EXPECT_NE(drawn.readings[9].find("\"glyphsPresent\":true"), std::string::npos);
  EXPECT_NE(drawn.readings[10].find("PlayButton"), std::string::npos);
}

}  // namespace
}  // namespace qm::test
