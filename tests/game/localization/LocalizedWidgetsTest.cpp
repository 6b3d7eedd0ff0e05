// Localized text put into retained text widgets: setLanguageString (keys, arrays, upper case, the scene text kept),
// changeFont (Arabic presentation), and the label-table labels (LanguageUIText and the language switch).
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TextResources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/GuiFonts.h"
#include "engine/gui/UIText.h"
#include "game/localization/FPLocalization.h"
#include "game/localization/LanSingleTon.h"
#include "game/localization/LanguageDataManager.h"
#include "game/localization/LanguageUIText.h"
#include "game/localization/changeFont.h"
#include "game/localization/setLanguageString.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace {

using LanguageUI::Language;
using LanguageUI::LanguageDataManager;
using LanguageUI::LanguageUIText;
using LanguageUI::LanSingleTon;

class LocalizedWidgetsTest : public testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = qm::TextResources::root();
    qm::TextResources::setRoot(dir.str());
    FPLocalization::Instance = nullptr;
    FPLocalization::laterByLater = false;
    FPLocalization::replaceFonts = false;
    LanSingleTon<LanguageDataManager>::single.reset();
    qm::log::clear();
  }
  void TearDown() override {
    FPLocalization::Instance = nullptr;
    FPLocalization::replaceFonts = false;
    FPLocalization::laterByLater = false;
    LanSingleTon<LanguageDataManager>::single.reset();
    qm::TextResources::setRoot(savedRoot_);
  }

  void loadTables(const std::string& body) {
    dir.write("Localization/values/strings.xml", "<resources>" + body + "</resources>");
    qm::GameObject& o = world.createObject("Localization");
    o.setActive(false);
    o.addComponent<FPLocalization>().forceLanguage = "english";
    o.setActive(true);
  }

  /// An inactive object with a scene text; the caller adds components and activates it.
  qm::GameObject& label(const std::string& sceneText) {
    qm::GameObject& o = world.createObject("Label");
    o.setActive(false);
    o.addComponent<qm::UIText>().text = sceneText;
    return o;
  }
  static std::string shown(const qm::GameObject& o) { return o.getComponent<qm::UIText>()->text; }

  qm::test::TempDir dir;
  qm::World world;

 private:
  std::string savedRoot_;
};

TEST_F(LocalizedWidgetsTest, SetLanguageStringShowsTextsAndArrayEntries) {
  loadTables(
      "<string name=\"win\">Mission réussie</string>"
      "<string-array name=\"steps\"><item>first step</item><item>second step</item></string-array>");
  struct Case {
    const char* key;
    bool array;
    int index;
    bool upper;
    const char* expected;
  };
  const Case cases[] = {
      {"win", false, 0, false, "Mission réussie"},  // a single text
      {"win", false, 0, true, "MISSION RÉUSSIE"},   // upper case, accents too
      {"steps", true, 1, false, "second step"},     // an array entry
      {"steps", true, 0, true, "first step"},       // upper case does not apply to arrays
      {"steps", true, 2, false, "?"},               // past the array's end
      {"absent", false, 0, false, "scene text"},    // missing key: the scene's text stays
      {"absent", true, 0, false, "scene text"},     // missing array: the same
      {"steps", false, 0, false, "scene text"},     // an array name is not a single text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.array ? "[]" : "") + (c.upper ? " upper" : ""));
    qm::GameObject& o = label("scene text");
    auto& s = o.addComponent<setLanguageString>();
    s.LocalizationName = c.key;
    s.isArrayString = c.array;
    s.ArrayKey = c.index;
    s.forceUpper = c.upper;
    o.setActive(true);
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(shown(o), c.expected);
  }
}

TEST_F(LocalizedWidgetsTest, SetLanguageStringWithoutATextWarns) {
  loadTables("<string name=\"win\">Mission complete</string>");
  qm::GameObject& o = world.createObject("NoText");
  o.setActive(false);
  o.addComponent<setLanguageString>().LocalizationName = "win";
  o.setActive(true);
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(qm::test::logLinesWith("Text object was not found!", 400), 1);
}

TEST_F(LocalizedWidgetsTest, ChangeFontSwitchesToArabicOnlyWhenArabicIsChosen) {
  const int arabicFamily = qm::GuiFonts::familyIndex("Arabic");
  ASSERT_GE(arabicFamily, 0);
  struct Case {
    bool replaceFonts;
    bool bestFit;
    int bestFitMaxSize;
    bool expectedBestFit;
    int expectedMax;
    int expectedFamily;
  };
  const Case cases[] = {
      {false, false, 40, false, 40, -1},          // not Arabic: untouched
      {true, false, 40, true, 24, arabicFamily},  // sized automatically up to its own size
      {true, true, 50, true, 50, arabicFamily},   // already sized automatically: its range is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.replaceFonts << " " << c.bestFit);
    FPLocalization::replaceFonts = c.replaceFonts;
    qm::GameObject& o = label("مرحبا");
    auto& t = *o.getComponent<qm::UIText>();
    t.fontSize = 24;
    t.bestFit = c.bestFit;
    t.bestFitMaxSize = c.bestFitMaxSize;
    o.addComponent<changeFont>().arabic = "Arabic";
    o.setActive(true);
    EXPECT_EQ(t.bestFit, c.expectedBestFit);
    EXPECT_EQ(t.bestFitMaxSize, c.expectedMax);
    EXPECT_EQ(t.fontFamily, c.expectedFamily);
  }
}

TEST_F(LocalizedWidgetsTest, ChangeFontAppliesEachTimeItIsEnabled) {
  FPLocalization::replaceFonts = true;
  qm::GameObject& o = label("text");
  auto& t = *o.getComponent<qm::UIText>();
  t.fontSize = 20;
  o.addComponent<changeFont>().arabic = "Arabic";
  o.setActive(true);
  o.setActive(false);
  t.fontFamily = -1;  // something put the panel back in its own font
  t.bestFit = false;
  t.fontSize = 32;
  o.setActive(true);
  EXPECT_EQ(t.fontFamily, qm::GuiFonts::familyIndex("Arabic"));
  EXPECT_TRUE(t.bestFit);
  EXPECT_EQ(t.bestFitMaxSize, 32);
}

TEST_F(LocalizedWidgetsTest, LabelsWithoutATableShowTheirNameOrTheirOwnTextInLowerCase) {
  // Nothing loads the label table, so every lookup misses and gives back its key.
  qm::GameObject& named = label("Scene Words");
  named.addComponent<LanguageUIText>().mlanguageTextName = "BTN_Play";
  named.setActive(true);
  EXPECT_EQ(shown(named), "BTN_Play");
  qm::GameObject& unnamed = label("Play NOW");
  unnamed.addComponent<LanguageUIText>();
  unnamed.setActive(true);
  EXPECT_EQ(shown(unnamed), "play now");
  EXPECT_TRUE(unnamed.getComponent<LanguageUIText>()->setA);
}

TEST_F(LocalizedWidgetsTest, LanguageSwitchRefreshesEveryLabelActiveOrNot) {
  dir.write("language/Chinese.txt", "play：开始\nquit：退出\n");
  LanguageDataManager* table = LanSingleTon<LanguageDataManager>::Singel();
  table->Init();
  qm::GameObject& active = label("Play");
  active.addComponent<LanguageUIText>();
  active.setActive(true);
  EXPECT_EQ(shown(active), "开始");  // found through its lower-case form

  qm::GameObject& hidden = label("Quit");
  hidden.addComponent<LanguageUIText>();  // never active, so never created
  EXPECT_EQ(shown(hidden), "Quit");

  table->SetCurrentLanguageValue(Language::English);
  EXPECT_EQ(shown(active), "开始");  // English gives the empty text: labels keep what they show
  EXPECT_EQ(shown(hidden), "Quit");
  table->SetCurrentLanguageValue(Language::Chinese);
  EXPECT_EQ(shown(hidden), "退出");  // inactive labels are refreshed too
}

}  // namespace
