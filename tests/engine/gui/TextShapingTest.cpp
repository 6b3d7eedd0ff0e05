// Arabic joining forms and the display order of right-to-left lines.
#include <gtest/gtest.h>

#include "engine/gui/TextShaping.h"

namespace qm::text {
namespace {

TEST(TextShapingTest, ArabicLettersTakeTheirJoinedForms) {
  struct Case {
    std::u32string in, out;
  };
  const Case cases[] = {
      // beh alone; beh-beh-beh: initial, medial, final.
      {U"\u0628", U"\uFE8F"},
      {U"\u0628\u0628\u0628", U"\uFE91\uFE92\uFE90"},
      // alef joins only backwards: beh before it is initial... then alef final, and the beh after it starts again.
      {U"\u0628\u0627\u0628", U"\uFE91\uFE8E\uFE8F"},
      // lam + alef is one ligature; after a joining letter its final form.
      {U"\u0644\u0627", U"\uFEFB"},
      {U"\u0628\u0644\u0627", U"\uFE91\uFEFC"},
      // a mark (shadda) between letters does not break the join and stays in place.
      {U"\u0628\u0651\u0628", U"\uFE91\u0651\uFE90"},
      // a space ends the word.
      {U"\u0628 \u0628", U"\uFE8F \uFE8F"},
      // Latin is left alone.
      {U"GO", U"GO"},
  };
  for (const Case& c : cases) {
    std::u32string s = c.in;
    shapeArabic(s);
    EXPECT_EQ(s, c.out);
  }
}

TEST(TextShapingTest, RightToLeftLinesAreReversedKeepingNumbersAndLatinInOrder) {
  struct Case {
    std::u32string in, out;
  };
  const Case cases[] = {
      {U"abc", U"abc"},                                // nothing right-to-left: unchanged
      {U"\u0627\u0628\u062A", U"\u062A\u0628\u0627"},  // letters reversed
      {U"\u0627\u0628 12", U"12 \u0628\u0627"},        // digits keep their order, at the far (left) end
      {U"\u0661\u0662 / \u0661\u0660", U"\u0661\u0660 / \u0661\u0662"},  // "12 / 10" reads right to left
      {U"\u0627 GPS \u0628", U"\u0628 GPS \u0627"},                      // an embedded Latin word keeps its order
      {U"\u0627(\u0628)", U"(\u0628)\u0627"},                            // brackets mirror inside right-to-left text
      {U"Score: \u0627\u0628", U"Score: \u0628\u0627"},                  // a left-to-right line with an Arabic word
  };
  for (const Case& c : cases) {
    std::u32string s = c.in;
    reorderLine(s);
    EXPECT_EQ(s, c.out);
  }
}

}  // namespace
}  // namespace qm::text
