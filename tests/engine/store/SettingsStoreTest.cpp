#include "engine/store/SettingsStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qm-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    log::clear();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string dbPath() const { return (dir_ / "settings.db").string(); }

  static std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static void writeFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  std::vector<std::string> filesNamed(const std::string& part) const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (name.find(part) != std::string::npos) found.push_back(name);
    }
    return found;
  }

  static std::vector<std::string> logLinesWith(const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : log::recent()) {
      if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  fs::path dir_;
};

// What the three readers give for one key, with defaults that no row stores.
struct Reading {
  bool has;
  int i;
  float f;
  std::string s;
};

Reading readKey(const SettingsStore& store, const std::string& key) {
  return {store.hasKey(key), store.getInt(key, -1), store.getFloat(key, -1.5f), store.getString(key, "dflt")};
}

void expectReading(const Reading& got, const Reading& want) {
  EXPECT_EQ(got.has, want.has);
  EXPECT_EQ(got.i, want.i);
  EXPECT_EQ(got.f, want.f);
  EXPECT_EQ(got.s, want.s);
}

TEST_F(SettingsStoreTest, ReadsGiveTheStoredValueOnlyForItsKindBeforeAndAfterReopen) {
  struct Case {
    const char* what;
    std::function<void(SettingsStore&)> write;  // runs on a freshly opened empty store
    Reading want;                               // for key "k"
  };
  const Case cases[] = {
      // Nothing stored: every reader gives its default.
      {"absent", [](SettingsStore&) {}, {false, -1, -1.5f, "dflt"}},
      // Each kind answers only its own reader.
      {"int", [](SettingsStore& s) { s.setInt("k", 42); }, {true, 42, -1.5f, "dflt"}},
      {"float", [](SettingsStore& s) { s.setFloat("k", 0.25f); }, {true, -1, 0.25f, "dflt"}},
      // An empty string is a stored value, not the default; numeric text is not parsed.
      {"empty string", [](SettingsStore& s) { s.setString("k", ""); }, {true, -1, -1.5f, ""}},
      {"numeric text", [](SettingsStore& s) { s.setString("k", "12"); }, {true, -1, -1.5f, "12"}},
      // A later write of another kind replaces the value and its kind, also over a saved one.
      {"kind replaced",
       [](SettingsStore& s) {
         s.setInt("k", 5);
         s.save();
         s.setFloat("k", 2.f);
       },
       {true, -1, 2.f, "dflt"}},
      // Deleting a saved key removes it from the file too.
      {"deleted after save",
       [](SettingsStore& s) {
         s.setInt("k", 5);
         s.save();
         s.deleteKey("k");
       },
       {false, -1, -1.5f, "dflt"}},
      // Delete all wipes saved keys from the file too.
      {"delete all",
       [](SettingsStore& s) {
         s.setInt("k", 5);
         s.setInt("other", 1);
         s.save();
         s.deleteAll();
       },
       {false, -1, -1.5f, "dflt"}},
      // Keys written after a delete all, in the same save, survive it.
      {"set after delete all",
       [](SettingsStore& s) {
         s.setInt("k", 5);
         s.save();
         s.deleteAll();
         s.setInt("k", 3);
       },
       {true, 3, -1.5f, "dflt"}},
      // Setting back to the saved value after another write still ends on that value.
      {"set back",
       [](SettingsStore& s) {
         s.setInt("k", 5);
         s.save();
         s.setInt("k", 6);
         s.setInt("k", 5);
       },
       {true, 5, -1.5f, "dflt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dbPath());
    {
      SettingsStore store;
      ASSERT_TRUE(store.open(dbPath()));
      c.write(store);
      expectReading(readKey(store, "k"), c.want);
      ASSERT_TRUE(store.save());
    }
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(dbPath()));
    expectReading(readKey(reopened, "k"), c.want);
    EXPECT_FALSE(reopened.hasKey("other"));
  }
  EXPECT_TRUE(filesNamed(".corrupt-").empty());
}

TEST_F(SettingsStoreTest, SavedValuesComeBackExactly) {
  const float floats[] = {
      0.4862745f,                                       // the default paint red
      1.f / 3.f,                                        // no short decimal form
      -0.f,                                             // sign of zero
      std::numeric_limits<float>::denorm_min(),         // smallest subnormal
      std::numeric_limits<float>::max(),                // largest finite
      -std::numeric_limits<float>::infinity(),          // infinity
      std::bit_cast<float>(std::uint32_t{0x7fc01234}),  // NaN with a payload
      16777216.f,                                       // an integral value (2^24)
  };
  const std::string nul("a\0b", 3);
  struct Text {
    std::string key;
    std::string value;
  };
  const std::vector<Text> texts = {
      {"unicode", "Hélicoptère 直升机 вертолёт 🚁"},        // multi-byte UTF-8
      {"it's \"quoted\"", "'); DROP TABLE settings; --"},  // quotes and SQL in key and value
      {"%_*?[] \\ ;", "\" OR 1=1 --"},                     // LIKE and glob metacharacters
      {"", "empty key"},                                   // the empty key
      {"nul", nul},                                        // an embedded NUL byte
      {"long", std::string(100000, 'x') + "end"},          // spans overflow pages
      {"k\xc3\xa9y", ""},                                  // non-ASCII key, empty value
  };
  {
    SettingsStore store;
    ASSERT_TRUE(store.open(dbPath()));
    for (std::size_t n = 0; n < std::size(floats); ++n) store.setFloat("f" + std::to_string(n), floats[n]);
    for (const Text& t : texts) store.setString(t.key, t.value);
    store.setInt("min", std::numeric_limits<int>::min());
    store.setInt("max", std::numeric_limits<int>::max());
    ASSERT_TRUE(store.save());
  }
  SettingsStore store;
  ASSERT_TRUE(store.open(dbPath()));
  for (std::size_t n = 0; n < std::size(floats); ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(store.hasKey("f" + std::to_string(n)));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat("f" + std::to_string(n))),
              std::bit_cast<std::uint32_t>(floats[n]));
  }
  for (const Text& t : texts) EXPECT_EQ(store.getString(t.key, "absent"), t.value) << t.key;
  EXPECT_EQ(store.getInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.getInt("max"), std::numeric_limits<int>::max());

  const std::vector<SettingsStore::Entry> entries = store.entries();
  ASSERT_EQ(entries.size(), std::size(floats) + texts.size() + 2);
  for (std::size_t n = 1; n < entries.size(); ++n) EXPECT_LT(entries[n - 1].key, entries[n].key);
  EXPECT_EQ(entries.front().key, "");
  EXPECT_EQ(entries.front().kind, SettingsStore::Kind::String);
  EXPECT_EQ(entries.front().s, "empty key");
}

TEST_F(SettingsStoreTest, ChangesAfterTheLastSaveAreLostOnReopen) {
  {
    SettingsStore store;
    ASSERT_TRUE(store.open(dbPath()));
    store.setInt("stars", 3);
    store.setString("secfirstlaunch", "1234.5");
    ASSERT_TRUE(store.save());
    store.setInt("stars", 9);
    store.setInt("car", 2);
    store.deleteKey("secfirstlaunch");
    EXPECT_EQ(store.getInt("stars"), 9);
  }
  {
    SettingsStore store;
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(store.getInt("stars"), 3);
    EXPECT_FALSE(store.hasKey("car"));
    EXPECT_EQ(store.getString("secfirstlaunch"), "1234.5");
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());
    // Opening again drops what was not saved, here the wipe.
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(store.getInt("stars"), 3);
  }
}

TEST_F(SettingsStoreTest, FailedSaveKeepsChangesForTheNextSave) {
  SettingsStore store;
  ASSERT_TRUE(store.open(dbPath()));
  store.setInt("stars", 1);
  ASSERT_TRUE(store.save());

  // Another connection holds the write lock, as a second copy of the game in the middle of its save would.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.setInt("stars", 2);
  store.setInt("car", 4);
  log::clear();
  EXPECT_FALSE(store.save());
  EXPECT_EQ(logLinesWith("stay pending").size(), 1u);
  EXPECT_EQ(store.getInt("stars"), 2);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(store.save());
  SettingsStore reopened;
  ASSERT_TRUE(reopened.open(dbPath()));
  EXPECT_EQ(reopened.getInt("stars"), 2);
  EXPECT_EQ(reopened.getInt("car"), 4);
}

// Writes a valid settings database holding enough keys to span several pages.
void writeFullStore(const std::string& file) {
  SettingsStore store;
  ASSERT_TRUE(store.open(file));
  for (int n = 0; n < 300; ++n) store.setString("mission_" + std::to_string(n), std::string(200, 'a' + n % 26));
  ASSERT_TRUE(store.save());
}

// Runs SQL on a database with a plain connection. With `keepLog` the connection leaves its write-ahead log beside
// the file, as a game killed after a save does.
void runSql(const std::string& file, const char* sql, bool keepLog = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  if (keepLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(SettingsStoreTest, ADamagedStoreIsMovedAsideAndAnEmptyStoreStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;  // leaves a damaged store at the given path
  };
  const Case cases[] = {
      // A saved store cut short, as by a failed copy, with the log of a later save beside it.
      {"truncated",
       [](const std::string& f) {
         writeFullStore(f);
         runSql(f, "UPDATE settings SET value = 'changed' WHERE key = 'mission_1'", true);
         ASSERT_TRUE(fs::exists(f + "-wal"));
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      // Only the start of the SQLite header survived.
      {"header only", [](const std::string& f) { writeFile(f, std::string("SQLite format 3\0", 16) + "xyz"); }},
      // Our table, but a row that breaks its rules (written with checks switched off).
      {"bad row",
       [](const std::string& f) {
         writeFullStore(f);
         runSql(f, "PRAGMA ignore_check_constraints=ON; UPDATE settings SET kind=7 WHERE key='mission_3'");
       }},
      // Our table without the schema version it is always written with.
      {"version lost",
       [](const std::string& f) {
         writeFullStore(f);
         runSql(f, "PRAGMA user_version=0");
       }},
      // Our table with another beside it.
      {"extra table",
       [](const std::string& f) {
         writeFullStore(f);
         runSql(f, "CREATE TABLE extra(x)");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    c.make(dbPath());
    const std::string before = readFile(dbPath());
    const bool hadWal = fs::exists(dbPath() + "-wal");
    const std::string walBefore = hadWal ? readFile(dbPath() + "-wal") : "";
    log::clear();
    {
      SettingsStore store;
      ASSERT_TRUE(store.open(dbPath()));
      EXPECT_EQ(store.state(), SettingsStore::State::ReadWrite);
      EXPECT_EQ(store.path(), dbPath());
      EXPECT_TRUE(store.entries().empty());
      const std::vector<std::string> warnings = logLinesWith("moved it to");
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(dbPath()), std::string::npos) << warnings[0];

      // Nothing is lost: the old bytes are kept under the aside name, with the log beside them.
      std::vector<std::string> aside = filesNamed("settings.db.corrupt-");
      std::erase_if(aside, [](const std::string& name) {
        return name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      });
      ASSERT_EQ(aside.size(), 1u);
      const std::string asideDb = (dir_ / aside[0]).string();
      EXPECT_TRUE(readFile(asideDb) == before);
      if (hadWal) {
        EXPECT_TRUE(readFile(asideDb + "-wal") == walBefore);
      }

      store.setInt("stars", 7);
      ASSERT_TRUE(store.save());
    }
    log::clear();
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(dbPath()));
    EXPECT_EQ(reopened.getInt("stars"), 7);
    EXPECT_EQ(reopened.entries().size(), 1u);
    EXPECT_TRUE(logLinesWith("moved it to").empty());
  }
}

// Everything in a folder as it stands: names with their bytes, links with their targets, other kinds by kind.
std::map<std::string, std::string> folderContents(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const fs::file_status st = fs::symlink_status(e.path());
    std::string& v = out[e.path().filename().string()];
    if (fs::is_symlink(st)) {
      v = "link to " + fs::read_symlink(e.path()).string();
    } else if (fs::is_regular_file(st)) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      v = "file " + text.str();
    } else {
      v = "kind " + std::to_string(static_cast<int>(st.type()));
    }
  }
  return out;
}

TEST_F(SettingsStoreTest, WhatIsNotThisGamesStoreIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;  // puts something that is not a store at the given path
    const char* reason;                            // part of reason()
  };
  const Case cases[] = {
      // A user's own text, with a stray write-ahead log beside it.
      {"text file",
       [](const std::string& f) {
         writeFile(f, "my shopping list: bread, milk, tea\n");
         writeFile(f + "-wal", "stray log");
       },
       "not an SQLite database"},
      // A valid database of some other program, without an application id.
      {"foreign schema", [](const std::string& f) { runSql(f, "CREATE TABLE prefs(name TEXT, data BLOB)"); },
       "without this game's settings table"},
      // Another program's database that stamps its application id, even with a table named like ours.
      {"foreign application id",
       [](const std::string& f) {
         writeFullStore(f);
         runSql(f, "PRAGMA application_id=1179603525");
       },
       "application id 0x464f5245"},
      // A store written by a later version of the game: its player wants it back when that version runs again.
      {"newer version",
       [](const std::string& f) {
         writeFullStore(f);
         runSql(f, "PRAGMA user_version=2");
       },
       "later version of the game"},
      {"folder", [](const std::string& f) { fs::create_directory(f); }, "a folder"},
      // A device node, here reached through a link (the link and the device both stay).
      {"device", [](const std::string& f) { fs::create_symlink("/dev/null", f); }, "a character device"},
      {"fifo", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    c.make(dbPath());
    const auto before = folderContents(dir_);
    // Anything that opens the FIFO for reading shows here: a writer can then open it (and would unblock the reader).
    std::atomic<bool> stop{false}, fifoWasOpened{false};
    const bool fifo = fs::is_fifo(fs::symlink_status(dbPath()));
    std::thread watcher([&] {
      while (fifo && !stop) {
        const int fd = ::open(dbPath().c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          fifoWasOpened = true;
          ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    log::clear();
    SettingsStore store;
    const bool opened = store.open(dbPath());
    stop = true;
    watcher.join();
    EXPECT_FALSE(opened);
    EXPECT_EQ(store.state(), SettingsStore::State::Refused);
    EXPECT_NE(store.reason().find(c.reason), std::string::npos) << store.reason();
    EXPECT_TRUE(store.path().empty());
    EXPECT_EQ(logLinesWith("is not this game's settings database").size(), 1u);
    EXPECT_FALSE(fifoWasOpened);
    EXPECT_TRUE(folderContents(dir_) == before) << "nothing is renamed, written or created";
    // The run goes on in memory, but nothing reaches the path.
    store.setInt("stars", 2);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(store.getInt("stars"), 2);
    EXPECT_TRUE(folderContents(dir_) == before);
  }
}

// Runs `body` as a user without the power to write anywhere it pleases: root ignores file modes, so under root the
// body runs in a child process as "nobody". The folder of the test is handed to that user first.
void runUnprivileged(const fs::path& dir, const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  constexpr uid_t kNobody = 65534;
  for (const auto& e : fs::recursive_directory_iterator(dir)) ASSERT_EQ(lchown(e.path().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    body();
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the checks as another user failed (see above)";
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenIsReadAndNothingIsMoved) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;  // leaves the store at the given path unwritable
    bool readable;                                 // its keys can be read
  };
  const Case cases[] = {
      {"read-only file", [](const std::string& f) { fs::permissions(f, fs::perms::owner_read); }, true},
      {"read-only folder",
       [](const std::string& f) {
         fs::permissions(fs::path(f).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
       },
       true},
      // The last save still in the write-ahead log (the game was killed), no shared-memory file, the folder
      // read-only: SQLite cannot read such a file in place.
      {"read-only folder with a log",
       [](const std::string& f) {
         runSql(f, "UPDATE settings SET value = 9 WHERE key = 'stars'", true);
         fs::remove(f + "-shm");
         fs::permissions(fs::path(f).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
       },
       true},
      // Damaged and read-only: it cannot be read, and it is not moved either.
      {"damaged read-only file",
       [](const std::string& f) {
         fs::resize_file(f, fs::file_size(f) / 2);
         fs::permissions(f, fs::perms::owner_read);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    runUnprivileged(dir_, [&] {
      {
        SettingsStore store;
        ASSERT_TRUE(store.open(dbPath()));
        store.setInt("stars", 5);
        store.setString("secfirstlaunch", "1234.5");
        for (int n = 0; n < 200; ++n) store.setString("mission_" + std::to_string(n), std::string(100, 'm'));
        ASSERT_TRUE(store.save());
      }
      c.make(dbPath());
      const auto before = folderContents(dir_);
      log::clear();
      SettingsStore store;
      EXPECT_EQ(store.open(dbPath()), c.readable) << testing::PrintToString(log::recent());
      if (c.readable) {
        EXPECT_EQ(store.state(), SettingsStore::State::ReadOnly);
        EXPECT_EQ(store.path(), dbPath());
        EXPECT_EQ(store.getInt("stars"), std::string(c.what).ends_with("log") ? 9 : 5);
        EXPECT_EQ(store.getString("secfirstlaunch"), "1234.5");
        EXPECT_EQ(store.entries().size(), 202u);
        EXPECT_EQ(logLinesWith("cannot be saved").size(), 1u);
      } else {
        EXPECT_EQ(store.state(), SettingsStore::State::MemoryOnly);
        EXPECT_EQ(logLinesWith("kept in memory only").size(), 1u);
      }
      // Progress of this run stays in memory; saving fails, is told once, and changes nothing on disk.
      store.setInt("stars", 6);
      EXPECT_FALSE(store.save());
      EXPECT_FALSE(store.save());
      EXPECT_EQ(store.getInt("stars"), 6);
      EXPECT_EQ(logLinesWith("moved it to").size(), 0u);
      EXPECT_TRUE(folderContents(dir_) == before) << "nothing is moved, written or created";
      fs::permissions(dir_, fs::perms::owner_all);
    });
  }
}

TEST_F(SettingsStoreTest, WithoutAUsableFolderTheStoreStaysInMemory) {
  writeFile((dir_ / "plain").string(), "a file, not a folder");
  log::clear();
  SettingsStore store;
  EXPECT_FALSE(store.open((dir_ / "plain" / "settings.db").string()));  // its folder cannot be created
  EXPECT_EQ(store.state(), SettingsStore::State::MemoryOnly);
  EXPECT_EQ(logLinesWith("kept in memory only").size(), 1u);
  EXPECT_TRUE(store.path().empty());
  store.setInt("stars", 2);
  EXPECT_EQ(store.getInt("stars"), 2);
  EXPECT_FALSE(store.save());
  EXPECT_EQ(store.getInt("stars"), 2);
  EXPECT_EQ(readFile((dir_ / "plain").string()), "a file, not a folder");
  EXPECT_TRUE(filesNamed(".corrupt-").empty());
}

TEST_F(SettingsStoreTest, OpenCreatesMissingFolders) {
  const std::string nested = (dir_ / "a" / "b" / "settings.db").string();
  {
    SettingsStore store;
    ASSERT_TRUE(store.open(nested));
    EXPECT_EQ(store.path(), nested);
    store.setInt("car", 3);
    ASSERT_TRUE(store.save());
  }
  SettingsStore store;
  ASSERT_TRUE(store.open(nested));
  EXPECT_EQ(store.getInt("car"), 3);
}

TEST(SettingsStoreDefaultPath, FollowsXdgDataHomeElseHome) {
  struct Case {
    std::optional<std::string> xdg;
    std::string home;
    std::string want;
  };
  const Case cases[] = {
      {"/data/x", "/home/p", "/data/x/quenmarsh/settings.db"},                  // XDG_DATA_HOME wins
      {std::nullopt, "/home/p", "/home/p/.local/share/quenmarsh/settings.db"},  // unset: under HOME
      {"", "/home/p", "/home/p/.local/share/quenmarsh/settings.db"},            // empty counts as unset
      {"rel/dir", "/home/p", "/home/p/.local/share/quenmarsh/settings.db"},     // relative is ignored
  };
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::optional<std::string> savedXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
  const std::optional<std::string> savedHome = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
  for (const Case& c : cases) {
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home.c_str(), 1);
    EXPECT_EQ(SettingsStore::defaultPath(), c.want) << (c.xdg ? *c.xdg : "(unset)");
  }
  if (savedXdg)
    setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (savedHome)
    setenv("HOME", savedHome->c_str(), 1);
  else
    unsetenv("HOME");
}

// The group a writer stores for counter n: every key must agree on n.
constexpr int kGroupInts = 12;
// The text's length changes from step to step (up to about 70 pages), so each save rewrites a different set of
// pages and takes long enough for kills to land inside it.
std::string groupText(int n) {
  return std::string(static_cast<std::size_t>(n * 7919 % 97) * 3000, 'p') + std::to_string(n);
}

// Child process: continues the counter from the store, saving one complete group per step and reporting each saved
// counter through the pipe, until it is killed. Every seventh step wipes the store first, in the same save.
[[noreturn]] void runWriter(const std::string& file, int reportFd) {
  SettingsStore store;
  if (!store.open(file)) _exit(2);
  int n = store.getInt("n", 0);
  for (;;) {
    ++n;
    if (n % 7 == 0) store.deleteAll();
    for (int k = 0; k < kGroupInts; ++k) store.setInt("g" + std::to_string(k), n);
    store.setFloat("half", n * 0.5f);
    store.setString("text", groupText(n));
    store.setInt("n", n);
    if (!store.save()) _exit(3);
    if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
  }
}

TEST_F(SettingsStoreTest, KilledWriterLeavesTheLastSavedGroupComplete) {
  std::mt19937 rng(20240611);
  int floor = 0;  // the highest counter known to be saved
  for (int round = 0; round < 18; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      runWriter(dbPath(), fds[1]);
    }
    close(fds[1]);
    // Kills and reaps the writer when a check below gives up on this round early.
    struct Reaper {
      pid_t pid;
      ~Reaper() {
        if (pid > 0) {
          kill(pid, SIGKILL);
          waitpid(pid, nullptr, 0);
        }
      }
    } reaper{pid};

    int reported = floor;
    auto readReport = [&](int timeoutMs) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) return false;
      int n = 0;
      if (read(fds[0], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return false;
      reported = n;
      return true;
    };
    // Rounds cycle through three ways to pick the moment: any time from the start (maybe while the writer opens and
    // recovers the file), any time after a few saves, and within half a millisecond of a reported save, when the
    // next save is most likely writing its pages.
    const int mustSee = round % 3 == 0 ? 0 : std::uniform_int_distribution<int>(1, 5)(rng);
    for (int seen = 0; seen < mustSee;) {
      ASSERT_TRUE(readReport(-1)) << "the writer stopped before it was killed";
      ++seen;
    }
    const int maxDelayUs = round % 3 == 2 ? 500 : 20000;
    const auto killAt = std::chrono::steady_clock::now() +
                        std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayUs)(rng));
    while (std::chrono::steady_clock::now() < killAt) {
      using std::chrono::milliseconds;
      const auto left = std::chrono::duration_cast<milliseconds>(killAt - std::chrono::steady_clock::now());
      readReport(static_cast<int>(left.count()));
    }
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    reaper.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer exited with " << status;
    while (readReport(0)) {
    }
    close(fds[0]);

    SettingsStore store;
    ASSERT_TRUE(store.open(dbPath()));
    const int n = store.getInt("n", 0);
    // At least the last reported group; at most one more (saved, killed before reporting it).
    EXPECT_GE(n, reported);
    EXPECT_LE(n, reported + 1);
    if (n > 0) {
      for (int k = 0; k < kGroupInts; ++k) EXPECT_EQ(store.getInt("g" + std::to_string(k), -1), n) << k;
      EXPECT_EQ(store.getFloat("half", -1.f), n * 0.5f);
      EXPECT_TRUE(store.getString("text") == groupText(n));
      EXPECT_EQ(store.entries().size(), kGroupInts + 3u);
    }
    floor = n;
  }
  EXPECT_GT(floor, 0);
  EXPECT_TRUE(filesNamed(".corrupt-").empty());
}

}  // namespace
}  // namespace qm
