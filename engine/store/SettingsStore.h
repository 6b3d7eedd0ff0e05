#pragma once
// The player's stored settings and progress: a key-value store of 32-bit ints, 32-bit floats and strings, kept in
// an SQLite database file. Reads and writes go to memory at once; save() makes every change since the last save
// durable in one transaction, so a crash or a kill at any moment leaves the file as it was after some save, complete.
// Used from the game thread only.

#include <memory>
#include <string>
#include <vector>

namespace qm {

class SettingsStore {
 public:
  enum class Kind { Int, Float, String };

  /// One stored key and its value; only the member that matches `kind` is meaningful.
  struct Entry {
    std::string key;
    Kind kind;
    int i;
    float f;
    std::string s;
  };

  /// An empty store that lives in memory only until open() succeeds.
  SettingsStore();
  /// Closes the database without saving: changes since the last save() are dropped.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  SettingsStore(SettingsStore&&) noexcept;
  SettingsStore& operator=(SettingsStore&&) noexcept;

  /// $XDG_DATA_HOME/quenmarsh/settings.db when XDG_DATA_HOME is an absolute path, else
  /// $HOME/.local/share/quenmarsh/settings.db.
  static std::string defaultPath();

  /// Opens (creating folders and file as needed) the database at `path` and loads its keys, replacing whatever this
  /// store held (unsaved changes are dropped). A file that is not a usable settings database (unreadable, not a
  /// database, damaged, or of another schema) is renamed to "<path>.corrupt-<UTC timestamp>" together with its
  /// journal files, one warning is logged, and an empty store is created at `path`. Returns false only when no
  /// database can be used at all; the store then stays in memory only and the reason is logged.
  bool open(const std::string& path);
  /// The database file in use; empty while the store is in memory only.
  const std::string& path() const;

  bool hasKey(const std::string& key) const;
  /// The stored value, or `defaultValue` when the key is absent or holds another kind.
  int getInt(const std::string& key, int defaultValue = 0) const;
  float getFloat(const std::string& key, float defaultValue = 0.f) const;
  std::string getString(const std::string& key, const std::string& defaultValue = "") const;

  /// Replaces the key's value (and kind). Visible to readers at once; durable after save().
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  /// Removes one key, or every key. Visible at once; durable after save().
  void deleteKey(const std::string& key);
  void deleteAll();

  /// Writes every change since the last save in one SQLite transaction and waits until it is on disk. Returns true
  /// when nothing was pending. On failure logs a warning, keeps the changes pending (a later save retries) and
  /// returns false; a store in memory only always fails once it has changes.
  bool save();

  /// Every key with its value, sorted by key (byte order); used by the state dump.
  std::vector<Entry> entries() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
