// Skin files: the game's skin has every style the game names; bad files give one clear error and no skin.
#include <gtest/gtest.h>

#include "engine/gui/GuiSkin.h"

namespace qm {
namespace {

TEST(GuiSkinTest, TheGamesSkinHasEveryNamedStyle) {
  std::string error;
  // Reads the real file under QM_DEFAULT_ASSETS, so dropping or renaming one of the styles listed
  // below in that JSON breaks this test.
  auto skin = GuiSkin::load(std::string(QM_DEFAULT_ASSETS) + "/gui/MainGui.json", error);
  // Stops here on a null skin, because the lines below dereference it; the loader's message
  // becomes the failure text.
  ASSERT_NE(skin, nullptr) << error;
  for (const char* name : {"label", "button", "box", "GameLabelLimit", "GameLabelSpeed2", "CreditTitre", "CreditText"})
    EXPECT_NE(skin->find(name), nullptr) << name;
  EXPECT_EQ(skin->name(), "MainGui");
  const GuiStyle& notice = *skin->find("GameLabelLimit");
  EXPECT_EQ(notice.alignment, TextAnchor::MiddleCenter) << "a single centred line";
  EXPECT_FALSE(notice.wordWrap);
  // An unknown name falls back to the label style rather than failing.
  EXPECT_EQ(&skin->style("NoSuchStyle"), skin->find("label"));
}

TEST(GuiSkinTest, StylesReadEveryFieldAndExtendEarlierOnes) {
  std::string error;
  auto skin = GuiSkin::parse(R"({
    "defaultFontSize": 22,
    "styles": {
      "base": {"fontSize": 30, "alignment": "LowerRight", "wordWrap": true, "clipping": "clip", "bold": true,
               "padding": [1, 2, 3, 4], "rounding": 5, "textColor": "#FF000080",
               "hover": {"textColor": [0, 1, 0]}},
      "child": {"extends": "base", "fontSize": 12}
    }})",
                             "test.json", error);
  ASSERT_NE(skin, nullptr) << error;
  EXPECT_EQ(skin->defaultFontSize(), 22);
  // A plain dereference: were "base" missing, find would give null, as the first test's null
  // checks rely on.
  const GuiStyle& b = *skin->find("base");
  EXPECT_EQ(b.alignment, TextAnchor::LowerRight);
  EXPECT_TRUE(b.wordWrap && b.bold);
  EXPECT_EQ(b.clipping, TextClipping::Clip);
  // Padding is listed left, right, top, bottom, so the bottom is the fourth number, not the third.
  EXPECT_EQ(b.padding.bottom, 4.0f);
  // Alpha is the last hex pair: 0x80 is 128.
  EXPECT_EQ(b.normal.textColor, Color::fromBytes(255, 0, 0, 128));
  // "base" has no "active" block, so that state takes the normal colour.
  EXPECT_EQ(b.active.textColor, b.normal.textColor) << "active starts from normal";
  // Three components are enough for a colour; the alpha then becomes 1.
  EXPECT_EQ(b.hover.textColor, Color(0, 1, 0, 1));
  // "child" sets only its font size: 12 replaces the inherited 30, the alignment comes from
  // "base", and the name stays its own.
  const GuiStyle& c = *skin->find("child");
  EXPECT_EQ(c.fontSize, 12);
  EXPECT_EQ(c.alignment, TextAnchor::LowerRight);
  EXPECT_EQ(c.name, "child");
}

TEST(GuiSkinTest, BadFilesNameTheFileThePlaceAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* expect;  // part of the error
  };
  // One fault per case. The expected part starts with the slash-separated path from the root down
  // to the offending key, except where the text doesn't parse or the root itself is wrong.
  const Case cases[] = {
      {"{\"styles\": {", "not valid JSON"},
      {"{\"styles\": {\"a\": {\"fontSize\": 12, \"colour\": 1}}}", "/styles/a/colour: unknown style key"},
      {"{\"styles\": {\"a\": {\"textColor\": \"#12\"}}}", "/styles/a/textColor: expected a colour"},
      {"{\"styles\": {\"a\": {\"alignment\": \"Centre\"}}}", "/styles/a/alignment: expected an alignment"},
      {"{\"styles\": {\"a\": {\"extends\": \"b\"}}}", "/styles/a/extends: no style 'b'"},
      {"{\"styles\": {\"a\": {\"padding\": [1, 2]}}}", "/styles/a/padding: expected [left, right, top, bottom]"},
      {"{\"style\": {}}", "/style: unknown skin key"},
      {"[1, 2]", "expected an object"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by an earlier one can't satisfy the checks.
    std::string error;
    // The file name is only a label here, since the text is passed in directly; it must still turn
    // up in the error.
    EXPECT_EQ(GuiSkin::parse(c.text, "skins/Bad.json", error), nullptr) << c.text;
    EXPECT_NE(error.find("skins/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(GuiSkin::load("/no/such/skin.json", error), nullptr);
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace qm
