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

  /// Where the keys live after open().
  enum class State {
    MemoryOnly,  ///< no file: never opened, or no file could be used (the reason is logged); save() fails
    ReadWrite,   ///< the file at path(): save() makes changes durable there
    ReadOnly,    ///< the file (or its folder) cannot be written: its keys were read, save() fails and keeps them
    Refused,     ///< the path holds something that is not this game's settings database; nothing was changed
  };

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
  /// store held (unsaved changes are dropped). What is found at `path` decides what happens:
  ///   nothing, or an empty file      a new store is laid out there (ReadWrite)
  ///   a settings database            its keys are read (ReadWrite; ReadOnly when the file or its folder cannot be
  ///                                  written, read from a private copy so that nothing there is touched)
  ///   a damaged settings database    renamed to "<path>.corrupt-<UTC timestamp>" with its journal files, one
  ///                                  warning logged, a new store laid out at `path` (ReadWrite). Damaged means:
  ///                                  an SQLite file (it starts with the SQLite header and carries no other
  ///                                  program's application id) that SQLite cannot read through, or whose
  ///                                  settings table is there but holds bad rows, sits beside other tables or
  ///                                  carries a schema version older than this game's. A read-only one is left
  ///                                  as it is (MemoryOnly).
  ///   not this game's                refused, nothing changed (Refused, the reason in reason()): anything but a
  ///                                  regular file (folder, device, FIFO, socket; a FIFO is never opened), a file
  ///                                  that is not an SQLite file (a user's text), an SQLite database of another
  ///                                  program (its application id, or no settings table of this game), a store
  ///                                  written by a later version of the game
  /// Returns true for ReadWrite and ReadOnly. Otherwise the store stays in memory only and the reason is logged.
  bool open(const std::string& path);
  /// The database file in use or read; empty while the store is in memory only.
  const std::string& path() const;
  State state() const;
  /// Why the store is ReadOnly, MemoryOnly after a failed open, or Refused; empty otherwise.
  const std::string& reason() const;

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
  /// returns false; a store in memory only or read-only always fails once it has changes (logged once).
  bool save();

  /// Every key with its value, sorted by key (byte order); used by the state dump.
  std::vector<Entry> entries() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
