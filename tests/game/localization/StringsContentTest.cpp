// Content checks of the localized text resources in assets/Localization: the language-neutral file holds every
// text and array the game reads (with enough entries for the indices it reads), every language folder mirrors it
// key for key and entry for entry, and no entry carries a backslash sequence that the loader would reject.
// The files are read here the way the loader reads them: a "string" or "string-array" element at any depth, its key
// the value of its first attribute, an array entry per child node that is not a comment.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;

const fs::path kLocalizationDir = fs::path(QM_DEFAULT_ASSETS) / "Localization";

// Single texts the game looks up, grouped by where they appear.
const std::vector<std::string> kRequiredTexts = {
    // Flight: the crash explanation for water, the height on the instrument board.
    "failed_water",
    "grounded",
    // Goal and score lines of the mission screens; the catalogue resolves the score names at start-up.
    "stars_collected",
    "max_distance",
    "m",
    "time",
    "secs",
    "objects_destroyed",
    "gangsters_crashed",
    "vehicles_destroyed",
    "no_rings_touched",
    "landing_backwards",
    "correct_side_up",
    "achive_the_mission",
    // Briefing, refuel, win and lost screens, and the menu statistics.
    "total_dist",
    "km",
    "max_speed_tips",
    "km/h",
    "bonus_stars_tips",
    "loading",
    "refuel_caps",
    "mission_complete",
    "mission_fail",
    "retry_mission",
    "respawn",
    // Notices while flying.
    "need_gas",
    "wrong_way",
    "found_stars",
    // Objective lines, progress labels and failure reasons of the mission kinds.
    "msg_land_pad",
    "msg_help_man",
    "msg_help_woman",
    "msg_get_water",
    "msg_fire_ext",
    "msg_go_tank",
    "msg_go_wreck",
    "msg_go_army_base",
    "msg_go_wreck_yard",
    "msg_go_boat",
    "msg_containers_unloaded",
    "msg_land_boat",
    "msg_land_truck",
    "msg_checkpoints",
    "msg_follow_car",
    "msg_follow_boat",
    "outrun",
    "msg_outrun",
    "msg_remove_objects",
    "msg_push_bridge",
    "msg_destroy_vehicles",
    "msg_destroy_convoy",
    "msg_grab_magnet",
    "msg_opponents_escape",
    "opponents_escape",
    "msg_go_mountain",
    "msg_land_oxygen",
    "msg_find_cow",
    "msg_find_car",
    // Garage lock texts (the helicopter names "heli_1".. are added below).
    "map_unlock_p2",
    "map_unlock_p3",
    "need_stars",
    // Pause menu.
    "quality_fast",
    "quality_norm",
    "quality_high",
    "control_joy",
    "control_gyro",
    // The rating notice, the one text that is also loaded in Arabic.
    "toastRate",
    // Credits of the about panel.
    "credits_title",
    "credits_maker",
    "credits_contact",
    "credits_composer",
    "credits_models_title",
    "credits_models_line",
    // Consent panel for personalised ads.
    "consent_title",
    "consent_text",
    "consent_manage",
    "consent_toggle_enabled",
    "consent_toggle_disabled",
    "consent_continue_agree",
    "consent_continue_decline",
    // Feedback button.
    "feedback_toast",
    "support_email",
};

constexpr int kHelicopterCount = 12;  // the garage shows one name per helicopter, "heli_1" to "heli_12"
constexpr int kBriefedMissions = 40;  // ids 1 to 40 have a title and a briefing; id 41 reuses those of id 1

struct RequiredArray {
  std::string name;
  std::size_t minEntries;
};

const std::vector<RequiredArray> kRequiredArrays = {
    {"numbers", 10},                             // digit forms 0 to 9
    {"level_titles", kBriefedMissions},          // entry id - 1
    {"level_help_message_tutorial", 9},          // the eight tutorial steps' texts and the praise
    {"level_help_message_rescue_man", 4},        // intro, hover hint, way back, failure reason
    {"level_help_message_rescue_woman", 4},      // the same for the woman
    {"level_help_message_fire_village", 1},      // intro
    {"level_help_message_fire_forest", 1},       // intro
    {"level_help_message_fire_cars", 2},         // intro, slow-zone hint of every fire mission
    {"level_help_message_magnet_tank", 4},       // intro, pickup zone, after the grab, delivery zone
    {"level_help_message_magnet_wreck", 4},      // the same for the car wreck
    {"level_help_message_unload_boat", 4},       // intro, grab zone, drop zone, failure reason
    {"level_help_message_land_boat", 1},         // intro
    {"level_help_message_land_truck", 3},        // intro, pad hint and failure reason for trucks and boats
    {"level_help_message_rings", 1},             // intro of the timed courses
    {"level_help_message_chase_car", 1},         // intro
    {"level_help_message_chase_copter", 2},      // objective during and after the scored chase
    {"level_help_message_chase_boat", 1},        // intro
    {"level_help_message_road_clean", 2},        // intro, road-only intro
    {"level_help_message_rockets", 3},           // bridge, convoy, stolen army vehicles
    {"level_help_message_magnet_gangsters", 1},  // intro
    {"level_help_message_tempest", 3},           // intro, at the bottles, after the pickup
    {"level_help_message_find_cow", 2},          // intro, in the search area
    {"level_help_message_find_car", 2},          // intro, in the search area
};

// The language codes that the loader can build into a folder name ("values-" + code).
const std::set<std::string> kLoadableCodes = {"en", "fr", "de", "es", "it", "pt", "ru", "uk",   "pl",
                                              "tr", "ar", "id", "ja", "ko", "th", "zh", "debug"};
// Languages that must ship with their own folder.
const std::vector<std::string> kShippedCodes = {"fr", "de", "es", "ru", "zh", "ja", "ar"};

struct StringTable {
  std::map<std::string, std::string> texts;
  std::map<std::string, std::vector<std::string>> arrays;
  std::vector<std::string> problems;  // anything the loader would skip or read differently than written
};

void appendInnerText(pugi::xml_node node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      out += child.value();
    } else if (child.type() == pugi::node_element) {
      appendInnerText(child, out);
    }
  }
}

std::string innerText(pugi::xml_node node) {
  std::string out;
  appendInnerText(node, out);
  return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

void collect(pugi::xml_node node, StringTable& table) {
  for (pugi::xml_node element : node.children()) {
    if (element.type() != pugi::node_element) continue;
    const std::string tag = element.name();
    if (tag == "string" || tag == "string-array") {
      const pugi::xml_attribute first = element.first_attribute();
      const std::string key = first ? first.value() : "";
      if (key.empty()) {
        table.problems.push_back("<" + tag + "> without a name");
        continue;
      }
      if (tag == "string") {
        const std::string text = innerText(element);
        if (text.empty() || trimmed(text) != text) {
          table.problems.push_back("text \"" + key + "\" is empty or has white space around it");
        }
        if (!table.texts.emplace(key, text).second) table.problems.push_back("text \"" + key + "\" twice");
      } else {
        std::vector<std::string> entries;
        for (pugi::xml_node child : element.children()) {
          if (child.type() == pugi::node_comment) continue;
          if (child.type() != pugi::node_element || std::string(child.name()) != "item") {
            table.problems.push_back("array \"" + key + "\" holds something other than <item> elements");
          }
          entries.push_back(trimmed(innerText(child)));
          if (entries.back().empty()) table.problems.push_back("array \"" + key + "\" has an empty entry");
        }
        if (!table.arrays.emplace(key, std::move(entries)).second) {
          table.problems.push_back("array \"" + key + "\" twice");
        }
      }
    }
    collect(element, table);
  }
}

StringTable loadTable(const fs::path& file) {
  StringTable table;
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_file(file.c_str(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    table.problems.push_back(std::string("XML error: ") + result.description() + " at byte " +
                             std::to_string(result.offset));
    return table;
  }
  collect(doc, table);
  return table;
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Empty when every backslash sequence in the text is one the loader decodes, else the offending sequence.
// Deliberately stricter than the loader for a backslash before a non-ASCII character: no text needs one.
std::string invalidEscape(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\\') {
      ++i;
      continue;
    }
    if (i + 1 == text.size()) return "\\ at the end";
    const char c = text[i + 1];
    const auto hexRun = [&](std::size_t count) {
      if (i + 2 + count > text.size()) return false;
      for (std::size_t k = 0; k < count; ++k) {
        if (!isHex(text[i + 2 + k])) return false;
      }
      return true;
    };
    if (std::string_view("nrtfvabe").find(c) != std::string_view::npos || (c >= '0' && c <= '7')) {
      i += 2;
    } else if (c == 'x' || c == 'u') {
      const std::size_t digits = c == 'x' ? 2 : 4;
      if (!hexRun(digits)) return std::string(text.substr(i, 2 + digits));
      i += 2 + digits;
    } else if (c == 'c') {
      if (i + 2 >= text.size()) return "\\c at the end";
      const int code = std::toupper(static_cast<unsigned char>(text[i + 2])) - 64;
      if (code < 0 || code > 31) return std::string(text.substr(i, 3));
      i += 3;
    } else if (static_cast<unsigned char>(c) < 0x80 && std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') {
      i += 2;  // an escaped punctuation mark such as \' \" \\ \@ stands for itself
    } else {
      return std::string(text.substr(i, 2));
    }
  }
  return "";
}

// Code points of a UTF-8 text; an invalid sequence gives 0xFFFFFFFF.
std::vector<std::uint32_t> codePoints(std::string_view text) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x06 ? 2
                               : (lead >> 4) == 0x0E ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFFFFFFu);
      ++i;
      continue;
    }
    std::uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}

std::vector<std::string> requiredTexts() {
  std::vector<std::string> keys = kRequiredTexts;
  for (int n = 1; n <= kHelicopterCount; ++n) keys.push_back("heli_" + std::to_string(n));
  return keys;
}

std::vector<RequiredArray> requiredArrays() {
  std::vector<RequiredArray> arrays = kRequiredArrays;
  for (int n = 0; n < kBriefedMissions; ++n) {
    arrays.push_back({"level_description_" + std::to_string(n), 4});  // objective and three lines
  }
  return arrays;
}

fs::path fallbackFile() { return kLocalizationDir / "values" / "strings.xml"; }

// Every "values-<code>" folder, by code.
std::map<std::string, fs::path> languageFiles() {
  std::map<std::string, fs::path> files;
  if (!fs::is_directory(kLocalizationDir)) return files;
  for (const fs::directory_entry& entry : fs::directory_iterator(kLocalizationDir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && name.rfind("values-", 0) == 0) {
      files[name.substr(7)] = entry.path() / "strings.xml";
    }
  }
  return files;
}

void expectNoProblems(const std::string& label, const StringTable& table) {
  for (const std::string& problem : table.problems) ADD_FAILURE() << label << ": " << problem;
}

TEST(StringsContentTest, FallbackHoldsEveryTextAndArrayTheGameReads) {
  ASSERT_TRUE(fs::exists(fallbackFile())) << fallbackFile();
  const StringTable table = loadTable(fallbackFile());
  expectNoProblems("values", table);
  for (const std::string& key : requiredTexts()) {
    EXPECT_TRUE(table.texts.count(key)) << "missing text \"" << key << "\"";
  }
  for (const RequiredArray& required : requiredArrays()) {
    const auto found = table.arrays.find(required.name);
    if (found == table.arrays.end()) {
      ADD_FAILURE() << "missing array \"" << required.name << "\"";
      continue;
    }
    EXPECT_GE(found->second.size(), required.minEntries) << "array \"" << required.name << "\"";
  }
}

TEST(StringsContentTest, EveryLanguageFolderMirrorsTheFallback) {
  const StringTable fallback = loadTable(fallbackFile());
  ASSERT_FALSE(fallback.texts.empty());
  const std::map<std::string, fs::path> files = languageFiles();
  for (const std::string& code : kShippedCodes) EXPECT_TRUE(files.count(code)) << "no folder values-" << code;

  for (const auto& [code, file] : files) {
    SCOPED_TRACE("values-" + code);
    EXPECT_TRUE(kLoadableCodes.count(code)) << "the loader never builds this folder name";
    ASSERT_TRUE(fs::exists(file)) << file;
    const StringTable table = loadTable(file);
    expectNoProblems("values-" + code, table);
    for (const auto& [key, text] : fallback.texts) {
      EXPECT_TRUE(table.texts.count(key)) << "missing text \"" << key << "\"";
    }
    for (const auto& [key, text] : table.texts) {
      EXPECT_TRUE(fallback.texts.count(key)) << "text \"" << key << "\" is not in the fallback";
    }
    for (const auto& [name, entries] : fallback.arrays) {
      const auto found = table.arrays.find(name);
      if (found == table.arrays.end()) {
        ADD_FAILURE() << "missing array \"" << name << "\"";
        continue;
      }
      EXPECT_EQ(found->second.size(), entries.size()) << "array \"" << name << "\"";
    }
    for (const auto& [name, entries] : table.arrays) {
      EXPECT_TRUE(fallback.arrays.count(name)) << "array \"" << name << "\" is not in the fallback";
    }
  }
}

TEST(StringsContentTest, LanguageFilesAreTranslated) {
  // A folder that is a copy of the fallback would pass the mirror test and still show English. Units, numbers,
  // names and the addresses may stay as they are; the bulk of the texts must not.
  const StringTable fallback = loadTable(fallbackFile());
  for (const auto& [code, file] : languageFiles()) {
    const StringTable table = loadTable(file);
    std::size_t total = 0;
    std::size_t unchanged = 0;
    for (const auto& [key, text] : table.texts) {
      const auto english = fallback.texts.find(key);
      ++total;
      if (english != fallback.texts.end() && english->second == text) ++unchanged;
    }
    for (const auto& [name, entries] : table.arrays) {
      const auto english = fallback.arrays.find(name);
      for (std::size_t i = 0; i < entries.size(); ++i) {
        ++total;
        if (english != fallback.arrays.end() && i < english->second.size() && english->second[i] == entries[i]) {
          ++unchanged;
        }
      }
    }
    ASSERT_GT(total, 0u) << "values-" << code;
    EXPECT_LT(unchanged * 5, total) << "values-" << code << ": " << unchanged << " of " << total
                                    << " entries are the English text";
  }
}

TEST(StringsContentTest, EveryEntryHasOnlyValidEscapes) {
  std::map<std::string, fs::path> files = languageFiles();
  files[""] = fallbackFile();
  for (const auto& [code, file] : files) {
    const std::string label = code.empty() ? "values" : "values-" + code;
    const StringTable table = loadTable(file);
    for (const auto& [key, text] : table.texts) {
      const std::string bad = invalidEscape(text);
      EXPECT_EQ(bad, "") << label << ": text \"" << key << "\"";
    }
    for (const auto& [name, entries] : table.arrays) {
      for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string bad = invalidEscape(entries[i]);
        EXPECT_EQ(bad, "") << label << ": array \"" << name << "\" entry " << i;
      }
    }
  }
}

TEST(StringsContentTest, EscapeScanRejectsWhatTheLoaderRejects) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"plain text, l'apostrophe", true},     // no backslash at all
      {"a\\nb \\r\\t\\f\\v\\a\\b\\e", true},  // the single-letter controls
      {"\\x41 \\u00e9", true},                // exact hex lengths
      {"\\x4", false},                        // one hex digit short
      {"\\u0e9", false},                      // one hex digit short
      {"\\101 \\7", true},                    // octal
      {"\\8", false},                         // not an octal digit
      {"\\cA \\cz", true},                    // control letters
      {"\\c1", false},                        // '1' - 64 is below 0
      {"\\' \\\" \\\\ \\@", true},            // escaped punctuation
      {"\\q", false},                         // unknown letter
      {"\\_", false},                         // underscore is not punctuation here
      {"ends with \\", false},                // nothing after the backslash
      {"A%26B", true},                        // the ampersand form is not a backslash sequence
  };
  for (const Case& c : cases) {
    EXPECT_EQ(invalidEscape(c.text).empty(), c.valid) << c.text;
  }
}

TEST(StringsContentTest, DigitFormsAreTheTenDigitsInOrder) {
  // Digit conversion puts the first character of entry n in place of the digit n, so each entry must be exactly one
  // digit of the language's script, in order. Arabic shows Arabic-Indic digits; the others show ASCII digits.
  const std::map<std::string, std::uint32_t> zeroByCode = {{"ar", 0x0660}};
  std::map<std::string, fs::path> files = languageFiles();
  files[""] = fallbackFile();
  for (const auto& [code, file] : files) {
    SCOPED_TRACE(code.empty() ? "values" : "values-" + code);
    const StringTable table = loadTable(file);
    const auto numbers = table.arrays.find("numbers");
    ASSERT_NE(numbers, table.arrays.end());
    ASSERT_EQ(numbers->second.size(), 10u);
    const auto zero = zeroByCode.find(code);
    const std::uint32_t expectedZero = zero == zeroByCode.end() ? U'0' : zero->second;
    for (std::uint32_t d = 0; d < 10; ++d) {
      const std::vector<std::uint32_t> cps = codePoints(numbers->second[d]);
      ASSERT_EQ(cps.size(), 1u) << "entry " << d << " is \"" << numbers->second[d] << "\"";
      EXPECT_EQ(cps[0], expectedZero + d) << "entry " << d;
    }
  }
}

}  // namespace
}  // namespace qm
