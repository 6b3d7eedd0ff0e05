// Text resources by path without extension: .xml before .txt, missing resources, and paths that would leave the
// data folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TextResources.h"
#include "support/TempDir.h"

namespace qm {
namespace {

class TextResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = TextResources::root();
    TextResources::setRoot((dir.path() / "data").string());
  }
  void TearDown() override { TextResources::setRoot(saved_); }
  test::TempDir dir;

 private:
  std::string saved_;
};

TEST_F(TextResourcesTest, ReadsXmlFirstThenTxt) {
  dir.write("data/Localization/values-fr/strings.xml", "<resources>fr</resources>");
  dir.write("data/Localization/values-fr/strings.txt", "plain");
  dir.write("data/language/Chinese.txt", "\xE5\x90\x8D\xEF\xBC\x9A\xE5\x80\xBC\r\n");
  std::string text;
  ASSERT_TRUE(TextResources::load("Localization/values-fr/strings", text));
  EXPECT_EQ(text, "<resources>fr</resources>");
  ASSERT_TRUE(TextResources::load("language/Chinese", text));
  EXPECT_EQ(text, "\xE5\x90\x8D\xEF\xBC\x9A\xE5\x80\xBC\r\n");  // bytes as stored, carriage return kept
  EXPECT_EQ(TextResources::locate("language/Chinese"), (dir.path() / "data/language/Chinese.txt").string());
}

TEST_F(TextResourcesTest, MissingResourceLeavesNothing) {
  dir.write("data/Localization/values/strings.xml", "<resources/>");
  std::string text = "stale";
  EXPECT_FALSE(TextResources::load("Localization/values-xx/strings", text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(TextResources::exists("Localization/values-xx/strings"));
  // The path names the resource without its extension; a folder of that name is not a resource either.
  EXPECT_FALSE(TextResources::exists("Localization/values/strings.xml"));
  EXPECT_FALSE(TextResources::exists("Localization/values"));
}

TEST_F(TextResourcesTest, RefusesPathsThatLeaveTheDataFolder) {
  dir.write("secret.xml", "outside");  // beside the data folder, reachable with ".."
  dir.write("data/inside.xml", "inside");
  const std::string absolute = (dir.path() / "secret").string();
  const char* const refused[] = {
      "../secret",                  // straight up and out
      "Localization/../../secret",  // down then further up
      "Localization/../inside",     // stays inside, but ".." is refused wherever it appears
      "",                           // no path at all
  };
  std::string text;
  for (const char* path : refused) {
    EXPECT_FALSE(TextResources::load(path, text)) << path;
    EXPECT_EQ(text, "") << path;
  }
  EXPECT_FALSE(TextResources::load(absolute, text)) << absolute;
  EXPECT_TRUE(TextResources::load("inside", text));
  EXPECT_EQ(text, "inside");
}

}  // namespace
}  // namespace qm
