// Fonts: glyphs baked from the texts drawn (CJK included), the family chosen per language, code point counting.
#include <gtest/gtest.h>

#include "engine/gui/Canvas.h"
#include "engine/gui/GuiFonts.h"
#include "engine/gui/UIText.h"
#include "engine/gui/Utf8.h"
#include "tests/engine/gui/GuiFixture.h"

namespace qm::test {
namespace {

class GuiFontsTest : public GuiFixture {
 protected:
  void TearDown() override {
    GuiFonts::setLanguageFamily(GuiFonts::kDefault);
    GuiFixture::TearDown();
  }
};

TEST_F(GuiFontsTest, CjkGlyphsAreBakedOnceTheTextHasBeenDrawn) {
  const char* reward = "免费获取";
  frame();
  gui::consumeFontAtlasChanged();  // the first atlas
  EXPECT_FALSE(GuiFonts::hasGlyphs(reward)) << "only the texts drawn are baked";
  frame([&] { Gui::label({10, 10, 300, 40}, reward); });
  frame([&] { Gui::label({10, 10, 300, 40}, reward); });  // baked at the start of this frame
  EXPECT_TRUE(GuiFonts::hasGlyphs(reward));
  EXPECT_TRUE(gui::consumeFontAtlasChanged());
  EXPECT_FALSE(gui::consumeFontAtlasChanged()) << "reported once";
  frame([&] { Gui::label({10, 10, 300, 40}, reward); });
  EXPECT_FALSE(gui::consumeFontAtlasChanged()) << "nothing new: no rebuild";
}

TEST_F(GuiFontsTest, EveryLanguageFamilyCoversItsScriptAndTheOthers) {
  struct Case {
    int family;
    const char* text;
  };
  const Case cases[] = {
      {GuiFonts::kDefault, "Ünlü ğ ş ı İ, Łódź ą ł, Привет, こんにちは"},  // Latin, Cyrillic, kana in the default
      {GuiFonts::kTurkish, "Doğru yol değil"},
      {GuiFonts::kArabic, "قيّم اللعبة"},
      {GuiFonts::kKorean, "무료 받기"},
      {GuiFonts::kThai, "ภารกิจสำเร็จ"},
  };
  ASSERT_GE(GuiFonts::familyCount(), 5);
  EXPECT_EQ(GuiFonts::familyIndex("Korean"), GuiFonts::kKorean);
  for (const Case& c : cases) {
    GuiFonts::setLanguageFamily(c.family);
    frame([&] { Gui::label({0, 0, 800, 100}, c.text); });
    frame([&] { Gui::label({0, 0, 800, 100}, c.text); });
    EXPECT_TRUE(GuiFonts::hasGlyphs(c.text, c.family)) << c.text;
  }
}

TEST_F(GuiFontsTest, PreparedTextsAreBakedWithoutBeingDrawn) {
  GuiFonts::prepareText("ภาษาไทย");
  frame();
  EXPECT_TRUE(GuiFonts::hasGlyphs("ภาษาไทย"));
}

TEST_F(GuiFontsTest, ATextInAGrowingAndSpinningAnimationDoesNotRebakeEveryFrame) {
  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& star = world.createObject("Star1");
  star.transform().setParent(&canvas.transform(), false);
  star.addComponent<UIText>().text = "3";
  frame();
  frame();
  gui::consumeFontAtlasChanged();
  for (int i = 1; i <= 20; ++i) {
    star.transform().setLocalScale({i / 20.0f, i / 20.0f, 1});
    star.transform().setLocalEulerAngles({0, 0, i * 18.0f});
    frame();
    EXPECT_FALSE(gui::consumeFontAtlasChanged()) << "scale " << i / 20.0f;
  }
}

TEST(Utf8Test, CountsCodePointsAndSurvivesBrokenBytes) {
  struct Case {
    std::string text;
    std::size_t length;
  };
  const Case cases[] = {
      {"GRD", 3},
      {"免费获取", 4},            // 12 bytes
      {"١٢ / ١٠", 7},             // Arabic-Indic digits, two bytes each
      {"\xE5\x85", 2},            // a sequence cut short: each byte stands for one replacement
      {"\xC0\xAF", 2},            // an overlong '/' is not text
      {"a\xF0\x9F\x9A\x81z", 3},  // a code point beyond the BMP is one
  };
  for (const Case& c : cases) EXPECT_EQ(utf8::length(c.text), c.length) << c.text;
  EXPECT_EQ(utf8::encode(utf8::decode("Ağ免")), "Ağ免");
}

}  // namespace
}  // namespace qm::test
