#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Version 1: one table, the kind as 0 int / 1 float / 2 string. A float is kept as the integer of its 32 IEEE bits:
// SQLite turns a NaN into NULL and may store an integral REAL as an integer, so a REAL column would not give back
// every value bit for bit. The value column has no declared type, so SQLite never converts what is bound to it.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL, "
    "CHECK((kind = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
    "(kind = 1 AND typeof(value) = 'integer' AND value BETWEEN 0 AND 4294967295) OR "
    "(kind = 2 AND typeof(value) = 'text'))) WITHOUT ROWID";
// Long enough for a second copy of the game to finish its own save; a save that still finds the file locked fails
// and keeps its changes for the next one.
constexpr int kBusyTimeoutMs = 1000;
constexpr const char* kSidecarSuffixes[] = {"-wal", "-journal", "-shm"};

using Kind = SettingsStore::Kind;

struct Value {
  Kind kind = Kind::Int;
  int i = 0;
  float f = 0.f;
  std::string s;

  bool operator==(const Value& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
      case Kind::Int: return i == o.i;
      case Kind::Float: return std::bit_cast<std::uint32_t>(f) == std::bit_cast<std::uint32_t>(o.f);
      case Kind::String: return s == o.s;
    }
    return false;
  }
};

class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }

  int prepare(sqlite3* db, const char* sql) {
    reset();
    return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  sqlite3_stmt* get() const { return stmt_; }
  void reset() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

int bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int bytes = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// What became of an attempt to use the file: in use, to be moved aside (a settings database that is damaged), not
// this game's (left alone and refused), or unusable for now without blaming the file (busy, disk full, out of
// memory, no permission) so it is left alone too.
enum class Outcome { Ok, Damaged, Foreign, Unusable };

Outcome classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK: return Outcome::Ok;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_RANGE:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
    case SQLITE_SCHEMA:
    case SQLITE_ERROR: return Outcome::Damaged;
    default: return Outcome::Unusable;
  }
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// What stands at the store's path, told without SQLite and without blocking: a FIFO or a device is never opened, and
// a file that is not a database is never handed to SQLite (which would delete a stray -wal beside it on close).
struct Inspection {
  enum class Kind { Missing, Empty, Database, NotDatabase, Foreign, NotRegular, Unreadable } kind;
  std::string detail;
};

const char* fileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

Inspection inspect(const std::string& file) {
  using Kind = Inspection::Kind;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0)
    return errno == ENOENT ? Inspection{Kind::Missing, {}} : Inspection{Kind::Unreadable, std::strerror(errno)};
  if (!S_ISREG(st.st_mode)) return {Kind::NotRegular, fileKind(st.st_mode)};
  if (st.st_size == 0) return {Kind::Empty, {}};
  // Opened without blocking, and checked again once open: the path may have been swapped in between.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {Kind::Unreadable, std::strerror(errno)};
  unsigned char head[100] = {};
  std::size_t got = 0;
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  while (regular && got < sizeof head) {
    const ssize_t n = ::read(fd, head + got, sizeof head - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!regular) return {Kind::NotRegular, fileKind(st.st_mode)};
  static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: the first 16 bytes of every database
  if (got < sizeof kMagic || std::memcmp(head, kMagic, sizeof kMagic) != 0) return {Kind::NotDatabase, {}};
  // Bytes 68..71: the application id, which a program may stamp on its databases; this game stamps none.
  const std::uint32_t appId = got >= 72 ? std::uint32_t(head[68]) << 24 | std::uint32_t(head[69]) << 16 |
                                              std::uint32_t(head[70]) << 8 | std::uint32_t(head[71])
                                        : 0;
  if (appId != 0) {
    char id[16];
    std::snprintf(id, sizeof id, "0x%08x", appId);
    return {Kind::Foreign, std::string("an SQLite database of another program (application id ") + id + ")"};
  }
  return {Kind::Database, {}};
}

// Whether a save could be written: the file itself and its folder (journals are made beside the file).
bool writable(const std::string& file) {
  const fs::path parent = fs::path(file).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  return ::access(folder.c_str(), W_OK | X_OK) == 0 &&
         (::access(file.c_str(), F_OK) != 0 || ::access(file.c_str(), W_OK) == 0);
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

struct SettingsStore::Impl {
  sqlite3* db = nullptr;
  std::string path;
  std::map<std::string, Value> values;
  // Changes since the last save: a value to write, or nullopt for a key to delete. `clearAll` empties the table
  // before they are written.
  std::map<std::string, std::optional<Value>> pending;
  bool clearAll = false;
  bool warnedMemoryOnly = false;
  State state = State::MemoryOnly;
  std::string reason;
  bool logBeforeOpen = false;  // the file being opened had a write-ahead log beside it
  Statement upsert, remove, removeAll;

  ~Impl() { close(); }

  void close() {
    upsert.reset();
    remove.reset();
    removeAll.reset();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  bool hasPending() const { return clearAll || !pending.empty(); }

  void set(const std::string& key, Value v) {
    auto it = values.find(key);
    if (it != values.end() && it->second == v) return;
    pending[key] = v;
    values[key] = std::move(v);
  }

  const Value* find(const std::string& key, Kind kind) const {
    auto it = values.find(key);
    return it != values.end() && it->second.kind == kind ? &it->second : nullptr;
  }

  Outcome fail(int rc, std::string& why, const char* what) {
    why = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    close();
    return classify(rc) == Outcome::Ok ? Outcome::Damaged : classify(rc);
  }

  Outcome damaged(std::string& why, std::string reason) {
    why = std::move(reason);
    close();
    return Outcome::Damaged;
  }

  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  // Runs a pragma that answers one text row.
  int pragmaText(const char* sql, std::string& answer) {
    Statement st;
    int rc = st.prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
      answer = columnText(st.get(), 0);
      return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  Outcome foreign(std::string& why, std::string reason) {
    why = std::move(reason);
    // Reading a database in WAL mode makes its log and shared-memory files; a file that is not ours is left as it
    // was found, so SQLite removes them again on close when there was no log before (nothing is folded in then).
    if (!logBeforeOpen) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    close();
    return Outcome::Foreign;
  }

  // Opens and checks the database at `file` (which inspect() has let through) and loads its keys. A snapshot is a
  // private copy of a store that cannot be written: it is read and closed, never laid out or kept open.
  Outcome tryOpen(const std::string& file, std::string& why, bool snapshot = false) {
    const bool existed = exists(file);
    logBeforeOpen = exists(file + "-wal");
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, why, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file has passed the checks, closing must not fold a write-ahead log into it: a damaged file and its
    // log are moved aside as they were found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) {
      why = "the file cannot be written";
      close();
      return Outcome::Unusable;
    }

    // The first read is also where a damaged file shows. Apart from SQLite's own roll-back of an interrupted
    // save, nothing is written to the file before it has passed these checks, so a file that is moved aside is kept
    // as it was found.
    {
      Statement st;
      rc = st.prepare(db, "PRAGMA quick_check");
      if (rc != SQLITE_OK) return fail(rc, why, "quick_check failed");
      std::string report;
      while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        if (!report.empty()) report += "; ";
        report += columnText(st.get(), 0);
      }
      if (rc != SQLITE_DONE) return fail(rc, why, "quick_check failed");
      if (report != "ok") return damaged(why, "quick_check: " + report);
    }

    if (Outcome o = checkSchema(why, existed, snapshot); o != Outcome::Ok) return o;
    if (snapshot) {
      const Outcome o = load(why);
      close();
      return o;
    }

    // WAL: a kill at any moment leaves either the old or the new state, and readers never see half a save.
    std::string mode;
    rc = pragmaText("PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc, why, "cannot set the journal mode");
    if (mode != "wal") {
      // File systems without shared memory refuse WAL; a rollback journal is just as safe, only slower.
      rc = pragmaText("PRAGMA journal_mode=DELETE", mode);
      if (rc != SQLITE_OK || mode != "delete") return fail(rc, why, "cannot set the journal mode");
    }
    // A commit returns only once it is on disk.
    rc = exec("PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return fail(rc, why, "cannot set synchronous");
    if (Outcome o = load(why); o != Outcome::Ok) return o;

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if ((rc = upsert.prepare(db, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)")) ||
        (rc = remove.prepare(db, "DELETE FROM settings WHERE key = ?1")) ||
        (rc = removeAll.prepare(db, "DELETE FROM settings"))) {
      return fail(rc, why, "cannot prepare statements");
    }
    return Outcome::Ok;
  }

  Outcome checkSchema(std::string& why, bool existed, bool snapshot) {
    std::string text;
    int rc = pragmaText("PRAGMA user_version", text);
    if (rc != SQLITE_OK) return fail(rc, why, "cannot read the schema version");
    const int version = std::atoi(text.c_str());

    Statement st;
    rc = st.prepare(db, "SELECT type, name, sql FROM sqlite_schema");
    if (rc != SQLITE_OK) return fail(rc, why, "cannot read the schema");
    int objects = 0;
    bool tableMatches = false;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
      ++objects;
      if (columnText(st.get(), 0) == "table" && columnText(st.get(), 1) == "settings" &&
          columnText(st.get(), 2) == kCreateTable) {
        tableMatches = true;
      }
    }
    if (rc != SQLITE_DONE) return fail(rc, why, "cannot read the schema");

    if (version == 0 && objects == 0) {
      if (snapshot) return Outcome::Ok;  // an empty store: nothing to read
      // A new or empty file: lay out the table and stamp the version in one transaction, so a kill here leaves an
      // empty file that the next start lays out again.
      rc = exec("BEGIN IMMEDIATE");
      if (rc == SQLITE_OK) rc = exec(kCreateTable);
      if (rc == SQLITE_OK) rc = exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
      if (rc == SQLITE_OK) rc = exec("COMMIT");
      if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
        const Outcome o = fail(rc, why, "cannot create the table");
        // A file we just created is not to blame for failing to write it (disk full, no permission).
        return existed ? o : Outcome::Unusable;
      }
      return Outcome::Ok;
    }
    // Without this game's table the file is some other program's database, whatever else it holds.
    if (!tableMatches) return foreign(why, "an SQLite database without this game's settings table");
    if (version > kSchemaVersion) {
      return foreign(why, "a store written by a later version of the game (schema version " + std::to_string(version) +
                              ", this one reads " + std::to_string(kSchemaVersion) + ")");
    }
    if (version != kSchemaVersion) {
      return damaged(why, "schema version " + std::to_string(version) + ", expected " + std::to_string(kSchemaVersion));
    }
    // A WITHOUT ROWID table holds its primary key itself, so the table is the file's only object.
    if (objects != 1) return damaged(why, "other tables beside the settings table");
    return Outcome::Ok;
  }

  Outcome load(std::string& why) {
    Statement st;
    int rc = st.prepare(db, "SELECT key, kind, value FROM settings");
    if (rc != SQLITE_OK) return fail(rc, why, "cannot read the settings");
    std::map<std::string, Value> loaded;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
      Value v;
      const sqlite3_int64 kind = sqlite3_column_int64(st.get(), 1);
      const int type = sqlite3_column_type(st.get(), 2);
      const sqlite3_int64 number = sqlite3_column_int64(st.get(), 2);
      // The table's CHECK already holds these; a file edited with checks switched off still must not load half-wrong.
      if (kind == 0 && type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
        v.kind = Kind::Int;
        v.i = static_cast<int>(number);
      } else if (kind == 1 && type == SQLITE_INTEGER && number >= 0 && number <= UINT32_MAX) {
        v.kind = Kind::Float;
        v.f = std::bit_cast<float>(static_cast<std::uint32_t>(number));
      } else if (kind == 2 && type == SQLITE_TEXT) {
        v.kind = Kind::String;
        v.s = columnText(st.get(), 2);
      } else {
        return damaged(why, "a row of the settings table has a bad kind or value");
      }
      loaded.emplace(columnText(st.get(), 0), std::move(v));
    }
    if (rc != SQLITE_DONE) return fail(rc, why, "cannot read the settings");
    values = std::move(loaded);
    return Outcome::Ok;
  }

  // Reads a store that cannot be written from a private copy of it and its journals: SQLite cannot read a database
  // in a read-only folder whose write-ahead log has no shared-memory file beside it, and would roll a journal back
  // into the file. The copy is read as the real file would be and removed; the keys stay in memory.
  Outcome readSnapshot(const std::string& file, std::string& why) {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    std::string pattern = (temp / "quenmarsh-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      why = std::string("cannot make a folder for a copy: ") + std::strerror(errno);
      return Outcome::Unusable;
    }
    const fs::path copy = fs::path(pattern) / "settings.db";
    // The copies are this process's own, writable whatever the modes of the originals.
    auto copyOne = [&](const std::string& from, const std::string& to) {
      if (!ec) fs::copy_file(from, to, ec);
      if (!ec) fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, ec);
    };
    copyOne(file, copy.string());
    for (const char* suffix : {"-wal", "-journal"})
      if (exists(file + suffix)) copyOne(file + suffix, copy.string() + suffix);
    Outcome o = Outcome::Unusable;
    if (ec)
      why = "cannot copy it: " + ec.message();
    else
      o = tryOpen(copy.string(), why, true);
    fs::remove_all(pattern, ec);
    return o;
  }

  // Renames the database and its journal files to "<file>.corrupt-<stamp>[-n]" (journals keep their suffix after
  // that name, so the set still opens together). The journals go first: a stale -wal left beside a fresh database
  // would be replayed into it.
  bool moveAside(const std::string& file, std::string& aside, std::string& error) {
    const std::string base = file + ".corrupt-" + utcStamp();
    aside = base;
    for (int n = 1; exists(aside) || exists(aside + "-wal") || exists(aside + "-journal"); ++n) {
      aside = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    for (const char* suffix : kSidecarSuffixes) {
      if (!exists(file + suffix)) continue;
      fs::rename(file + suffix, aside + suffix, ec);
      if (ec) {
        error = "cannot rename " + file + suffix + ": " + ec.message();
        return false;
      }
    }
    if (exists(file)) {
      fs::rename(file, aside, ec);
      if (ec) {
        error = "cannot rename " + file + ": " + ec.message();
        return false;
      }
    }
    return true;
  }

  bool writePending() {
    if (exec("BEGIN IMMEDIATE") != SQLITE_OK) {
      lastError = sqlite3_errmsg(db);
      return false;
    }
    bool ok = true;
    if (clearAll) ok = step(removeAll.get());
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
      const auto& [key, value] = *it;
      if (!value) {
        sqlite3_stmt* st = remove.get();
        ok = bindText(st, 1, key) == SQLITE_OK && step(st);
        continue;
      }
      sqlite3_stmt* st = upsert.get();
      sqlite3_int64 number = 0;
      switch (value->kind) {
        case Kind::Int: number = value->i; break;
        case Kind::Float: number = std::bit_cast<std::uint32_t>(value->f); break;
        case Kind::String: break;
      }
      ok = bindText(st, 1, key) == SQLITE_OK && sqlite3_bind_int(st, 2, static_cast<int>(value->kind)) == SQLITE_OK &&
           (value->kind == Kind::String ? bindText(st, 3, value->s) : sqlite3_bind_int64(st, 3, number)) == SQLITE_OK &&
           step(st);
    }
    if (ok) ok = exec("COMMIT") == SQLITE_OK;
    if (!ok && !sqlite3_get_autocommit(db)) {
      // Keep the message of the statement that failed, not that of the rollback.
      const std::string message = sqlite3_errmsg(db);
      exec("ROLLBACK");
      lastError = message;
    } else if (!ok) {
      lastError = sqlite3_errmsg(db);
    }
    return ok;
  }

  // Runs a write statement once; its bindings are cleared whatever happened, ready for the next key.
  bool step(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
  }

  std::string lastError;
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}
SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

std::string SettingsStore::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are to be ignored (XDG base directory rules).
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "quenmarsh" / "settings.db").string();
  std::string home;
  if (const char* env = std::getenv("HOME"); env && env[0]) {
    home = env;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  return (fs::path(home) / ".local" / "share" / "quenmarsh" / "settings.db").string();
}

bool SettingsStore::open(const std::string& file) {
  Impl& s = *impl_;
  s.close();
  s.path.clear();
  s.values.clear();
  s.pending.clear();
  s.clearAll = false;
  s.state = State::MemoryOnly;
  s.reason.clear();
  // The reason is logged here once; save() does not repeat it.
  s.warnedMemoryOnly = true;

  auto memoryOnly = [&](const std::string& why) {
    log::warning("Settings store " + file + " cannot be used (" + why + "); settings are kept in memory only");
    s.reason = why;
    return false;
  };
  auto refuse = [&](const std::string& why) {
    log::error("Settings store " + file + " is not this game's settings database (" + why + "); it is left as it is");
    s.state = State::Refused;
    s.reason = why;
    return false;
  };
  if (file.empty()) return memoryOnly("no path");
  std::error_code ec;
  const fs::path parent = fs::path(file).parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) return memoryOnly("cannot create folder " + parent.string() + ": " + ec.message());
  }

  using Kind = Inspection::Kind;
  const Inspection found = inspect(file);
  switch (found.kind) {
    case Kind::NotRegular: return refuse("it is " + found.detail);
    case Kind::NotDatabase: return refuse("it is not an SQLite database");
    case Kind::Foreign: return refuse("it is " + found.detail);
    case Kind::Unreadable: return memoryOnly("it cannot be read: " + found.detail);
    case Kind::Missing:
    case Kind::Empty:
    case Kind::Database: break;
  }
  if (!writable(file)) {
    if (found.kind == Kind::Missing) return memoryOnly("its folder cannot be written");
    std::string why;
    const Outcome o = s.readSnapshot(file, why);
    if (o == Outcome::Foreign) return refuse(why);
    if (o == Outcome::Damaged)
      return memoryOnly("it is damaged (" + why + ") and cannot be written; it is left as it is");
    if (o != Outcome::Ok) return memoryOnly(why);
    s.path = file;
    s.state = State::ReadOnly;
    s.reason = "the file or its folder cannot be written";
    log::warning("Settings store " + file + " cannot be written: its settings are read, but progress cannot be saved");
    return true;
  }

  std::string why;
  if (found.kind == Kind::Missing) {
    // Journals left without their database would be replayed into the new one; keep them, out of the way.
    for (const char* suffix : kSidecarSuffixes) {
      if (!exists(file + suffix)) continue;
      std::string aside, error;
      if (!s.moveAside(file, aside, error)) return memoryOnly(error);
      log::warning("Settings store " + file + " is missing but its journal files were there; moved them to " + aside +
                   "-*");
      break;
    }
  }
  Outcome outcome = s.tryOpen(file, why);
  if (outcome == Outcome::Foreign) return refuse(why);
  if (outcome == Outcome::Damaged) {
    std::string aside, error;
    if (!exists(file)) return memoryOnly(why);
    if (!s.moveAside(file, aside, error)) return memoryOnly(why + "; " + error);
    log::warning("Settings store " + file + " is damaged (" + why + "); moved it to " + aside +
                 " and starting from empty settings");
    outcome = s.tryOpen(file, why);
  }
  if (outcome != Outcome::Ok) return memoryOnly(why);
  s.path = file;
  s.state = State::ReadWrite;
  return true;
}

const std::string& SettingsStore::path() const { return impl_->path; }

SettingsStore::State SettingsStore::state() const { return impl_->state; }

const std::string& SettingsStore::reason() const { return impl_->reason; }

bool SettingsStore::hasKey(const std::string& key) const { return impl_->values.count(key) != 0; }

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
  const Value* v = impl_->find(key, Kind::Int);
  return v ? v->i : defaultValue;
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
  const Value* v = impl_->find(key, Kind::Float);
  return v ? v->f : defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
  const Value* v = impl_->find(key, Kind::String);
  return v ? v->s : defaultValue;
}

void SettingsStore::setInt(const std::string& key, int value) { impl_->set(key, Value{Kind::Int, value, 0.f, {}}); }

void SettingsStore::setFloat(const std::string& key, float value) { impl_->set(key, Value{Kind::Float, 0, value, {}}); }

void SettingsStore::setString(const std::string& key, const std::string& value) {
  impl_->set(key, Value{Kind::String, 0, 0.f, value});
}

void SettingsStore::deleteKey(const std::string& key) {
  Impl& s = *impl_;
  if (s.values.erase(key) == 0) return;
  s.pending[key] = std::nullopt;
}

void SettingsStore::deleteAll() {
  Impl& s = *impl_;
  if (s.values.empty() && !s.hasPending()) return;
  s.values.clear();
  s.pending.clear();
  s.clearAll = true;
}

bool SettingsStore::save() {
  Impl& s = *impl_;
  if (!s.hasPending()) return true;
  if (!s.db) {
    if (!s.warnedMemoryOnly) log::warning("Settings are not saved: no settings database is open");
    s.warnedMemoryOnly = true;
    return false;
  }
  if (!s.writePending()) {
    log::warning("Saving settings to " + s.path + " failed (" + s.lastError + "); the changes stay pending");
    return false;
  }
  s.pending.clear();
  s.clearAll = false;
  return true;
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
  std::vector<Entry> out;
  out.reserve(impl_->values.size());
  for (const auto& [key, v] : impl_->values) out.push_back(Entry{key, v.kind, v.i, v.f, v.s});
  return out;
}

}  // namespace qm
