// The localized string tables: language choice, resource path and fallback, the XML rules, unescaping, lookups,
// digits, fonts by language, Arabic loading, and the shipped English texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/TextResources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/gui/GuiFonts.h"
#include "game/localization/FPLocalization.h"
#include "game/localization/Utf8Text.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace {

// Arabic-Indic digits zero to nine.
const char* const kArabicIndic[] = {"\xD9\xA0", "\xD9\xA1", "\xD9\xA2", "\xD9\xA3", "\xD9\xA4",
                                    "\xD9\xA5", "\xD9\xA6", "\xD9\xA7", "\xD9\xA8", "\xD9\xA9"};

std::string numbersArray(const std::vector<std::string>& forms) {
  std::string xml = "<string-array name=\"numbers\">";
  for (const std::string& f : forms) xml += "<item>" + f + "</item>";
  return xml + "</string-array>";
}

class FPLocalizationTest : public testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = qm::TextResources::root();
    savedLanguage_ = qm::Device::current().language;
    qm::TextResources::setRoot(dir.str());
    FPLocalization::Instance = nullptr;
    FPLocalization::laterByLater = false;
    FPLocalization::replaceFonts = false;
    qm::log::clear();
  }
  void TearDown() override {
    FPLocalization::Instance = nullptr;
    qm::TextResources::setRoot(savedRoot_);
    qm::Device::current().language = savedLanguage_;
  }

  /// Writes Localization/<folder>/strings.xml with `body` inside <resources>.
  void table(const std::string& folder, const std::string& body) {
    dir.write("Localization/" + folder + "/strings.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n" + body + "\n</resources>\n");
  }

  /// Creates the component the way a scene does: fields set before it wakes.
  FPLocalization& make(const std::string& forceLanguage, const std::vector<std::string>& fonts = {},
                       const std::string& font = "") {
    qm::GameObject& o = world.createObject("Localization");
    o.setActive(false);
    auto& loc = o.addComponent<FPLocalization>();
    loc.forceLanguage = forceLanguage;
    loc.LocalizedFonts.assign(fonts.begin(), fonts.end());
    loc.LocalizedFont = font;
    o.setActive(true);
    return loc;
  }

  qm::test::TempDir dir;
  qm::World world;

 private:
  std::string savedRoot_;
  std::string savedLanguage_;
};

TEST(FPLocalizationUnescapeTest, EveryRuleOfTheBackslashTable) {
  struct Case {
    const char* input;
    bool ok;
    std::string expected;  // when ok
  };
  const Case cases[] = {
      {"plain l'avion", true, "plain l'avion"},             // nothing to do
      {"a\\nb", true, "a\nb"},                              // newline: two lines
      {"\\r\\t\\f\\v\\a\\b\\e", true, "\r\t\f\v\a\b\x1B"},  // the other single-letter controls
      {"\\x41", true, "A"},                                 // two hex digits
      {"\\x414", true, "A4"},                               // exactly two: the third is text
      {"\\x4", false, ""},                                  // one hex digit short
      {"\\xg1", false, ""},                                 // not hex
      {"\\u00e9", true, "\xC3\xA9"},                        // four hex digits, as UTF-8
      {"\\u4E2D", true, "\xE4\xB8\xAD"},                    // a CJK character
      {"\\u0e9", false, ""},                                // one hex digit short
      {"\\uD83D\\uDE00", true, "\xF0\x9F\x98\x80"},         // both halves of a pair make one character
      {"\\uD83D", false, ""},                               // a lone first half
      {"\\uDE00x", false, ""},                              // a lone second half
      {"\\101", true, "A"},                                 // octal
      {"\\1234", true, "S4"},                               // at most three octal digits
      {"\\777", true, "\xC3\xBF"},                          // 511 kept to 8 bits: 255
      {"\\7", true, "\a"},                                  // one octal digit
      {"\\0", true, std::string(1, '\0')},                  // octal zero
      {"\\cA", true, "\x01"},                               // control letter
      {"\\cz", true, "\x1A"},                               // small letter taken as its capital
      {"\\c1", false, ""},                                  // '1' - 64 is below 0
      {"\\c", false, ""},                                   // nothing after \c
      {"\\'", true, "'"},                                   // apostrophe
      {"\\\\", true, "\\"},                                 // backslash
      {"\\@", true, "@"},                                   // at sign
      {"\\\"", true, "\""},                                 // quote mark
      {"\\\xE3\x80\x82", true, "\xE3\x80\x82"},             // CJK full stop is punctuation too
      {"\\q", false, ""},                                   // unknown letter
      {"\\8", false, ""},                                   // not an octal digit
      {"\\_", false, ""},                                   // underscore
      {"\\\xC3\xA9", false, ""},                            // a letter of another script
      {"ends with \\", false, ""},                          // nothing after the backslash
      {"A%26B", true, "A&B"},                               // the ampersand form
      {"%26%26", true, "&&"},                               // every one of them
      {"\\%26", true, "&"},                                 // replaced after the backslashes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::string out = "untouched";
    std::string error;
    EXPECT_EQ(FPLocalization::TryUnescapeString(c.input, out, &error), c.ok);
    if (c.ok) {
      EXPECT_EQ(out, c.expected);
      EXPECT_EQ(FPLocalization::UnescapeString(c.input), c.expected);
    } else {
      EXPECT_EQ(out, "untouched");
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(FPLocalization::UnescapeString(c.input), c.input);  // the text as written
    }
  }
}

TEST(FPLocalizationLanguageTest, NamesGiveTheirCodesAndAnythingElseEnglish) {
  struct Case {
    const char* name;
    const char* code;
  };
  const Case cases[] = {
      {"English", "en"},
      {"French", "fr"},
      {"German", "de"},
      {"Spanish", "es"},
      {"Italian", "it"},
      {"Portuguese", "pt"},
      {"Russian", "ru"},
      {"Ukrainian", "uk"},
      {"Polish", "pl"},
      {"Turkish", "tr"},
      {"Arabic", "ar"},
      {"Indonesian", "id"},
      {"Japanese", "ja"},
      {"Korean", "ko"},
      {"Thai", "th"},
      {"Chinese", "zh"},
      {"ChineseSimplified", "zh"},   // as the device reports it
      {"chinesetraditional", "zh"},  // already lower case
      {"debug", "debug"},            // the test language
      {"DEBUG", "debug"},            // any case
      {"Vietnamese", "en"},          // not in the table
      {"fr", "en"},                  // a code is not a name
      {"", "en"},                    // nothing
  };
  for (const Case& c : cases) EXPECT_EQ(FPLocalization::GetISOLanguage(c.name), c.code) << c.name;
}

TEST_F(FPLocalizationTest, ResourceFollowsTheLanguageAndFallsBackToTheNeutralTable) {
  table("values", "<string name=\"from\">neutral</string>");
  table("values-zh", "<string name=\"from\">zh</string>");
  table("values-debug", "<string name=\"from\">debug</string>");
  table("values-fr", "<string name=\"from\">fr</string>");
  struct Case {
    const char* device;
    const char* force;
    const char* code;
    const char* from;
  };
  const Case cases[] = {
      {"ChineseTraditional", "", "zh", "zh"},  // the device's language
      {"French", "debug", "debug", "debug"},   // a forced language wins over the device
      {"Vietnamese", "", "en", "neutral"},     // no values-en: the neutral table
      {"German", "", "de", "neutral"},         // a listed language without its folder
      {"French", "", "fr", "fr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " / " + c.force);
    FPLocalization::Instance = nullptr;
    qm::Device::current().language = c.device;
    FPLocalization& loc = make(c.force);
    EXPECT_EQ(loc.ISOLanguage, c.code);
    EXPECT_EQ(loc.GetTS("from"), c.from);
  }
  // Once values-en exists it is read rather than the neutral table.
  table("values-en", "<string name=\"from\">en</string>");
  FPLocalization::Instance = nullptr;
  EXPECT_EQ(make("Vietnamese").GetTS("from"), "en");
}

TEST_F(FPLocalizationTest, NoResourceAtAllLeavesEmptyTables) {
  FPLocalization& loc = make("french");
  EXPECT_TRUE(loc.TextStrings.empty());
  EXPECT_TRUE(loc.ArrayStrings.empty());
  EXPECT_EQ(loc.GetTS("km"), "?");
}

TEST_F(FPLocalizationTest, MalformedResourceIsLoggedAndLeavesEmptyTables) {
  table("values", "<string name=\"a\">fine</string><string name=\"b\">broken</strin>");
  FPLocalization& loc = make("english");
  EXPECT_TRUE(loc.TextStrings.empty());
  EXPECT_EQ(qm::test::logLinesWith("Localization/values/strings: line", 400), 1);
}

TEST_F(FPLocalizationTest, XmlRulesForTextsAndArrays) {
  table("values",
        "<!-- a comment with <string name=\"ghost\">never</string> inside -->\n"
        "<string key=\"first_attribute\" name=\"ignored\">by key</string>\n"
        "<string name=\"spaced\">  kept as written  </string>\n"
        "<string name=\"Case\">upper</string><string name=\"case\">lower</string>\n"
        "<string name=\"pieces\">Fly <b>low</b> &amp; fast\\n<![CDATA[now]]></string>\n"
        "<group><deeper><string name=\"deep\">found</string></deeper></group>\n"
        "<string-array name=\"steps\">\n"
        "  <item>  one  </item>\n"
        "  <!-- skipped -->\n"
        "  <item>\n    two\\tparts\n  </item>\n"
        "  <other>three</other>\n"
        "</string-array>\n"
        "<section><string-array name=\"deep_array\"><item>x</item></string-array></section>\n");
  FPLocalization& loc = make("english");
  EXPECT_EQ(loc.GetTS("first_attribute"), "by key");  // the first attribute, whatever its name
  EXPECT_EQ(loc.GetTS("ignored"), "?");
  EXPECT_EQ(loc.GetTS("spaced"), "  kept as written  ");  // single texts are not trimmed
  EXPECT_EQ(loc.GetTS("Case"), "upper");                  // keys compare exactly
  EXPECT_EQ(loc.GetTS("case"), "lower");
  EXPECT_EQ(loc.GetTS("pieces"), "Fly low & fast\nnow");  // every text piece, entities decoded, unescaped
  EXPECT_EQ(loc.GetTS("deep"), "found");                  // at any depth
  EXPECT_EQ(loc.GetTS("ghost"), "?");                     // comments are not read
  ASSERT_EQ(loc.ArrayStrings.count("steps"), 1u);
  // Array entries are trimmed, then unescaped; comments are not entries; any element is.
  EXPECT_EQ(loc.ArrayStrings["steps"], (std::vector<std::string>{"one", "two\tparts", "three"}));
  EXPECT_EQ(loc.GetAS("deep_array", 0), "x");
}

TEST_F(FPLocalizationTest, FirstOfTwoEqualKeysWinsAndTheSecondIsLogged) {
  table("values",
        "<string name=\"dup\">first</string>\n"
        "<string name=\"bad\">\\q</string>\n"
        "<string name=\"dup\">second</string>\n"
        "<string name=\"after\">still read</string>\n"
        "<string-array name=\"list\"><item>a</item></string-array>\n"
        "<string-array name=\"list\"><item>b</item></string-array>\n"
        "<string-array name=\"odd\"><item>ok</item><item>\\q</item><item>last</item></string-array>\n");
  FPLocalization& loc = make("english");
  EXPECT_EQ(loc.GetTS("dup"), "first");
  EXPECT_EQ(qm::test::logLinesWith(" - dup", 400), 1);
  // A text that cannot be unescaped is logged with its key and skipped; loading goes on.
  EXPECT_EQ(loc.GetTS("bad"), "?");
  EXPECT_EQ(qm::test::logLinesWith(" - bad", 400), 1);
  EXPECT_EQ(loc.GetTS("after"), "still read");
  // Arrays: the first of a name wins; an entry that cannot be unescaped keeps its place as written.
  EXPECT_EQ(loc.ArrayStrings["list"], std::vector<std::string>{"a"});
  EXPECT_EQ(qm::test::logLinesWith(" - list", 400), 1);
  EXPECT_EQ(loc.ArrayStrings["odd"], (std::vector<std::string>{"ok", "\\q", "last"}));
  EXPECT_EQ(qm::test::logLinesWith(" - odd[1]", 400), 1);
}

TEST_F(FPLocalizationTest, LookupsGiveAQuestionMarkForAnythingMissing) {
  table("values", "<string name=\"km\">km</string>" + numbersArray({"0", "1", "2"}) +
                      "<string-array name=\"empty\"></string-array>");
  FPLocalization& loc = make("english");
  struct Case {
    const char* array;
    int index;
    const char* expected;
  };
  const Case cases[] = {
      {"numbers", 0, "0"},   // first entry
      {"numbers", 2, "2"},   // last entry
      {"numbers", 3, "?"},   // one past the last
      {"numbers", -1, "?"},  // negative
      {"empty", 0, "?"},     // an array without entries
      {"missing", 0, "?"},   // no such array
      {"Numbers", 0, "?"},   // names compare exactly
  };
  for (const Case& c : cases) EXPECT_EQ(loc.GetAS(c.array, c.index), c.expected) << c.array << " " << c.index;
  EXPECT_EQ(loc.GetTS("km"), "km");
  EXPECT_EQ(loc.GetTS("KM"), "?");
  EXPECT_EQ(loc.GetTS("absent"), "?");
}

TEST_F(FPLocalizationTest, DigitsBecomeTheLanguagesDigits) {
  std::vector<std::string> forms(std::begin(kArabicIndic), std::end(kArabicIndic));
  table("values", numbersArray(forms));
  make("english");
  const std::string input = "12 / 10";
  const std::string shown = FPLocalization::NumberToLocalizedString(input);
  EXPECT_EQ(shown, "\xD9\xA1\xD9\xA2 / \xD9\xA1\xD9\xA0");
  EXPECT_EQ(utf8text::length(shown), utf8text::length(input));  // one character per digit
  // Numbers are written out first, sign, point and exponent kept.
  EXPECT_EQ(FPLocalization::NumberToLocalizedString(-12), "-\xD9\xA1\xD9\xA2");
  EXPECT_EQ(FPLocalization::NumberToLocalizedString(2.5f), "\xD9\xA2.\xD9\xA5");
  EXPECT_EQ(FPLocalization::NumberToLocalizedString(0.25), "\xD9\xA0.\xD9\xA2\xD9\xA5");
  EXPECT_EQ(FPLocalization::NumberToLocalizedString(1e16),
            "\xD9\xA1"
            "E+\xD9\xA1\xD9\xA6");
  EXPECT_EQ(FPLocalization::NumberToLocalizedString(std::int64_t{9000000000}),
            "\xD9\xA9" + std::string("\xD9\xA0") + "\xD9\xA0\xD9\xA0\xD9\xA0\xD9\xA0\xD9\xA0\xD9\xA0\xD9\xA0\xD9\xA0");
}

TEST_F(FPLocalizationTest, WholeDigitFormsMayLengthenTheText) {
  // Entries of two characters: the short form takes the first, the long form takes all.
  table("values", numbersArray({"o0", "i1", "z2", "e3", "a4", "s5", "b6", "t7", "B8", "g9"}));
  make("english");
  EXPECT_EQ(FPLocalization::NumberToLocalizedString("12 / 10"), "iz / io");
  EXPECT_EQ(FPLocalization::LocalizedNumbers("12 / 10"), "i1z2 / i1o0");
  EXPECT_EQ(FPLocalization::LocalizedNumbers(305), "e3o0s5");
  EXPECT_EQ(FPLocalization::LocalizedNumbers(1.5f), "i1.s5");
}

TEST_F(FPLocalizationTest, AMissingDigitFormCopiesTheDigit) {
  // Forms only for 0 to 4, and an empty one for 2.
  table("values", numbersArray({"a", "b", "", "d", "e"}));
  make("english");
  EXPECT_EQ(FPLocalization::NumberToLocalizedString("0123456789"), "ab2de56789");
  EXPECT_EQ(FPLocalization::LocalizedNumbers("0123456789"), "ab2de56789");
  // Without any live tables, digits stay as they are.
  FPLocalization::Instance = nullptr;
  EXPECT_EQ(FPLocalization::NumberToLocalizedString("12 / 10"), "12 / 10");
}

TEST_F(FPLocalizationTest, ArabicReadsOnlyTheRatingTextAndEmptyArrays) {
  std::vector<std::string> forms(std::begin(kArabicIndic), std::end(kArabicIndic));
  table("values-ar", "<string name=\"km\">km-ar</string><string name=\"toastRate\">rate-ar</string>" +
                         numbersArray(forms) + "<string-array name=\"level_titles\"><item>t</item></string-array>");
  FPLocalization& loc = make("Arabic", {"Default", "Turkish", "Arabic", "Korean", "Thai"}, "Default");
  EXPECT_EQ(loc.ISOLanguage, "ar");
  EXPECT_EQ(loc.TextStrings.size(), 1u);
  EXPECT_EQ(loc.GetTS("toastRate"), "rate-ar");
  EXPECT_EQ(loc.GetTS("km"), "?");
  ASSERT_EQ(loc.ArrayStrings.size(), 2u);  // every array present
  EXPECT_TRUE(loc.ArrayStrings["numbers"].empty());
  EXPECT_TRUE(loc.ArrayStrings["level_titles"].empty());
  EXPECT_EQ(loc.GetAS("level_titles", 0), "?");
  EXPECT_EQ(FPLocalization::NumberToLocalizedString("12"), "12");  // no digit forms: digits kept
  EXPECT_TRUE(FPLocalization::replaceFonts);
  EXPECT_TRUE(FPLocalization::laterByLater);
  EXPECT_EQ(loc.SelectedFontID, 2);
  EXPECT_EQ(loc.GetFont(), "Arabic");
  EXPECT_TRUE(loc.LocalizedFonts.empty());
}

TEST_F(FPLocalizationTest, FlagsAndFontCandidateByLanguage) {
  table("values", "<string name=\"a\">a</string>");
  struct Case {
    const char* language;
    bool laterByLater;
    bool replaceFonts;
    int font;
  };
  const Case cases[] = {
      {"English", false, false, 0},
      {"Turkish", false, false, 1},
      {"Korean", true, false, 3},
      {"Thai", false, false, 4},
      {"Japanese", true, false, 0},  // shares the default font, which covers kana and Han
      {"ChineseSimplified", true, false, 0},
      {"Arabic", true, true, 2},
  };
  const std::vector<std::string> fonts = {"Default", "Turkish", "Arabic", "Korean", "Thai"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    FPLocalization::Instance = nullptr;
    FPLocalization::laterByLater = false;
    FPLocalization::replaceFonts = false;
    FPLocalization& loc = make(c.language, fonts, "Default");
    EXPECT_EQ(FPLocalization::laterByLater, c.laterByLater);
    EXPECT_EQ(FPLocalization::replaceFonts, c.replaceFonts);
    EXPECT_EQ(loc.SelectedFontID, c.font);
    EXPECT_EQ(loc.LocalizedFont, fonts[static_cast<std::size_t>(c.font)]);
    EXPECT_TRUE(loc.LocalizedFonts.empty());  // the other candidates are released
    // The GUI draws with the chosen family wherever a text names none.
    EXPECT_EQ(qm::GuiFonts::languageFamily(), qm::GuiFonts::familyIndex(loc.LocalizedFont));
  }
}

TEST_F(FPLocalizationTest, FontChoiceNeedsAFontAndFlagsAreNeverCleared) {
  table("values", "<string name=\"a\">a</string>");
  FPLocalization& arabic = make("Arabic", {"Default", "Turkish", "Arabic"});  // no LocalizedFont set
  EXPECT_EQ(arabic.SelectedFontID, 0);
  EXPECT_EQ(arabic.LocalizedFonts.size(), 3u);  // nothing chosen, nothing released
  // A later start in another language does not clear what Arabic set.
  FPLocalization::Instance = nullptr;
  FPLocalization& english = make("English", {"Default"}, "Default");
  EXPECT_EQ(english.ISOLanguage, "en");
  EXPECT_TRUE(FPLocalization::replaceFonts);
  EXPECT_TRUE(FPLocalization::laterByLater);
  // A candidate list too short for the language keeps the scene's font.
  FPLocalization::Instance = nullptr;
  FPLocalization& thai = make("Thai", {"Default"}, "Default");
  EXPECT_EQ(thai.SelectedFontID, 4);
  EXPECT_EQ(thai.LocalizedFont, "Default");
}

TEST_F(FPLocalizationTest, ALaterInstanceRemovesItselfAndTheFirstTablesStay) {
  table("values", "<string name=\"from\">neutral</string>");
  table("values-fr", "<string name=\"from\">fr</string>");
  FPLocalization& first = make("french");
  FPLocalization& second = make("english");
  const qm::Ref<qm::GameObject> secondObject(second.gameObject());
  world.processDestroys();
  EXPECT_FALSE(secondObject);
  ASSERT_EQ(FPLocalization::Instance.get(), &first);
  EXPECT_EQ(FPLocalization::Instance->GetTS("from"), "fr");
}

TEST_F(FPLocalizationTest, ShippedEnglishTextsLoad) {
  qm::TextResources::setRoot(QM_DEFAULT_ASSETS);
  FPLocalization& loc = make("english");
  EXPECT_EQ(loc.ISOLanguage, "en");
  EXPECT_EQ(loc.GetTS("km/h"), "km/h");
  EXPECT_NE(loc.GetTS("mission_complete"), "?");
  EXPECT_EQ(loc.GetAS("numbers", 7), "7");
  EXPECT_NE(loc.GetAS("level_titles", 39), "?");
  EXPECT_EQ(qm::test::logLinesWith("ERROR", 400), 0);  // no duplicate or broken entry in the shipped file
}

TEST_F(FPLocalizationTest, ShippedArabicTextsLoadOnlyTheRatingText) {
  qm::TextResources::setRoot(QM_DEFAULT_ASSETS);
  FPLocalization& loc = make("arabic");
  ASSERT_EQ(loc.TextStrings.size(), 1u);
  EXPECT_NE(loc.GetTS("toastRate"), "?");
  ASSERT_TRUE(loc.ArrayStrings.count("numbers"));
  EXPECT_TRUE(loc.ArrayStrings["numbers"].empty());
}

}  // namespace
