// The table of stored keys: one row per key, the defaults a read gives, numbered keys, and the quality level read
// back with a guard against values that are not a level.
#include "game/core/StoredKeys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "engine/store/Prefs.h"
#include "game/core/StartUp.h"

namespace {

class StoredKeysTest : public testing::Test {
 protected:
  void SetUp() override { qm::installPrefs(qm::SettingsStore{}); }
};

TEST_F(StoredKeysTest, EachKeyIsListedOnceAndNumberedFamiliesCannotSwallowAPlainKey) {
  std::set<std::string_view> names;
  for (const stored::KeyInfo& k : stored::allKeys()) EXPECT_TRUE(names.insert(k.name).second) << "twice: " << k.name;
  // "mission_" 1 must never read as some plain key, nor may a plain key start like a family with a digit after it.
  for (const stored::KeyInfo& family : stored::allKeys()) {
    if (!family.numbered) continue;
    for (const stored::KeyInfo& plain : stored::allKeys())
      if (!plain.numbered && plain.name.size() > family.name.size() && plain.name.starts_with(family.name)) {
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(plain.name[family.name.size()])))
            << plain.name << " collides with " << family.name << "N";
      }
  }
}

TEST_F(StoredKeysTest, AnEmptyStoreReadsTheTableDefaultsAndWritesGoUnderTheFullName) {
  EXPECT_EQ(stored::car.read(), 1);
  EXPECT_FLOAT_EQ(stored::colorR.read(), 0.4862745f);
  EXPECT_FLOAT_EQ(stored::fuel.read(), 1.0f);
  EXPECT_EQ(stored::person.read(), 1);
  EXPECT_EQ(stored::secfirstlaunch.read(), "0");
  EXPECT_FLOAT_EQ(stored::lastposx.read(2, 120.0f), 120.0f) << "the caller's default for a map's position";
  EXPECT_FALSE(stored::mission.present(12));

  stored::mission.write(12, 3);
  stored::lastposx.write(2, -40.5f);
  stored::secfirstlaunch.write("512345678.25");
  EXPECT_EQ(qm::prefs().getInt("mission_12"), 3);
  EXPECT_EQ(stored::mission.read(12), 3);
  EXPECT_EQ(stored::mission.read(1), 0) << "another id stays at its default";
  EXPECT_FLOAT_EQ(qm::prefs().getFloat("lastposx2"), -40.5f);
  EXPECT_EQ(stored::star.name(7), "star-7");
  EXPECT_EQ(qm::prefs().getString("secfirstlaunch"), "512345678.25");
}

TEST_F(StoredKeysTest, AStoredQualityThatIsNotALevelReadsAsTheDefaultLevel) {
  struct Row {
    int stored;
    int expected;
  };
  const Row rows[] = {
      {-1, -1}, {0, 0}, {1, 1},  // the three levels
      {2, 1},                    // one past the top
      {-2, 1},                   // one below the bottom
      {99, 1},                   // a store written by hand
  };
  for (const Row& r : rows) {
    stored::quality.write(r.stored);
    EXPECT_EQ(StartUp::storedQuality(), r.expected) << r.stored;
  }
  stored::quality.erase();
  EXPECT_EQ(StartUp::storedQuality(), 1) << "nothing stored";
}

}  // namespace
