// The label translation table: reading the plain-text table, lookups without regard to case, misses, the language
// switch, and the singleton holder.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TextResources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "game/localization/LanSingleTon.h"
#include "game/localization/LanguageDataManager.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace {

using LanguageUI::Language;
using LanguageUI::LanguageDataManager;

class LanguageDataManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = qm::TextResources::root();
    qm::TextResources::setRoot(dir.str());
    qm::log::clear();
  }
  void TearDown() override { qm::TextResources::setRoot(savedRoot_); }
  qm::test::TempDir dir;

 private:
  std::string savedRoot_;
};

// "：" is the full-width colon that separates key and text.
const char* const kChineseTable =
    "开始：Start\n"
    "退出：Quit：and the rest\n"  // only the piece between the first and second colon
    "\n"                          // blank line
    "play：玩\r\n"                // written with CRLF: the carriage return stays in the text
    "PLAY：second\n"              // same key in other letters: the first line wins
    "no colon here\n"             // skipped
    "Ölwechsel：换油\n";          // a key with a letter beyond ASCII

TEST_F(LanguageDataManagerTest, ReadsKeyAndTextPerLine) {
  dir.write("language/Chinese.txt", kChineseTable);
  LanguageDataManager manager;
  manager.Init();
  EXPECT_EQ(manager.ChineseDictionary.size(), 4u);
  EXPECT_EQ(manager.GetLanguageText("开始"), "Start");
  EXPECT_EQ(manager.GetLanguageText("退出"), "Quit");
  EXPECT_EQ(manager.GetLanguageText("play"), "\xE7\x8E\xA9\r");
  EXPECT_EQ(manager.GetLanguageText("Play"), "\xE7\x8E\xA9\r");  // case does not matter
  EXPECT_EQ(manager.GetLanguageText("ölWECHSEL"), "换油");
  EXPECT_EQ(qm::test::logLinesWith("!ChineseDictionary.ContainsKey(key)", 400), 0);
}

TEST_F(LanguageDataManagerTest, AMissKeepsTheKeyAndIsLogged) {
  dir.write("language/Chinese.txt", kChineseTable);
  LanguageDataManager manager;
  manager.Init();
  EXPECT_EQ(manager.GetLanguageText("Options"), "Options");
  EXPECT_EQ(qm::test::logLinesWith("!ChineseDictionary.ContainsKey(key)Options", 400), 1);
}

TEST_F(LanguageDataManagerTest, OnlyTheChineseTableIsKeptAndOnlyChineseIsShown) {
  dir.write("language/English.txt", "开始：Start\n");
  LanguageDataManager manager;
  manager.LoadLanguageTxt(Language::English);
  EXPECT_TRUE(manager.ChineseDictionary.empty());
  EXPECT_EQ(manager.GetLanguageText("开始"), "开始");  // shown language is still Chinese: a miss
  manager.currentLanguage = Language::English;
  EXPECT_EQ(manager.GetLanguageText("开始"), "");  // any other language: the empty text
}

TEST_F(LanguageDataManagerTest, MissingTableIsLoggedWithTheLanguageName) {
  LanguageDataManager manager;
  manager.Init();
  EXPECT_TRUE(manager.ChineseDictionary.empty());
  EXPECT_EQ(qm::test::logLinesWith("没有该语言的文本文件Chinese", 400), 1);
}

struct PlainHolder {
  int value = 7;
};

class SceneThing : public qm::Behaviour {};

TEST_F(LanguageDataManagerTest, SingletonIsMadeOnceAndRefusesSceneComponents) {
  PlainHolder* first = LanguageUI::LanSingleTon<PlainHolder>::Singel();
  ASSERT_NE(first, nullptr);
  first->value = 8;
  EXPECT_EQ(LanguageUI::LanSingleTon<PlainHolder>::Singel(), first);
  EXPECT_EQ(LanguageUI::LanSingleTon<PlainHolder>::single->value, 8);
  EXPECT_EQ(qm::test::logLinesWith("创建单例！", 400), 1);
  EXPECT_EQ(LanguageUI::LanSingleTon<SceneThing>::Singel(), nullptr);
  EXPECT_EQ(qm::test::logLinesWith("scene component type", 400), 1);
}

}  // namespace
