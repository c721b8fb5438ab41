#pragma once
// Typed key-value preferences kept in an SQLite file.
//  - Every Set/Delete is committed at once (WAL), so it survives the process being killed;
//    Save() checkpoints the log into the main file and syncs it, and is free when nothing changed.
//  - Reads come from an in-memory copy loaded at open; reading a key through the wrong type
//    gives the default.
//  - A change the file cannot take now (another program holds it past the busy timeout, the disk
//    is full) is kept in memory and written with the next Set or Save, or at close; a file locked
//    at open is read as soon as it frees up. A key read while the file was still unread gave a
//    default, not the saved value: its changes live in memory for the session and are never
//    written, so progress built on a fresh record never replaces the saved one (keys set without
//    being read are written as usual). A read-only file is still read; its changes live in
//    memory for the session. Each kind of failure is logged once, and changes still unwritten at
//    close get one more line: nothing the player saved is dropped silently.
//  - A damaged file is moved aside as "<file>.corrupt-<yyyyMMdd-HHmmss>" and a fresh store is
//    started; if no file can be used at all the store lives in memory only. Either way one error
//    line is logged and nothing throws.
// One process at a time: the in-memory copy does not see another process's writes.
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class PreferenceStore {
 public:
  // `busyTimeout`: how long a write waits for another program to let go of the file.
  explicit PreferenceStore(std::filesystem::path file, std::chrono::milliseconds busyTimeout = std::chrono::seconds(2));
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int def = 0) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float def = 0) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view def = "") const;
  // The value under `key` whatever its kind, as text: a string as it stands, a number as it was
  // written (a float in the shortest form that reads back the same); nothing when absent.
  std::optional<std::string> GetAsText(std::string_view key) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  void Save();

  const std::filesystem::path& File() const { return m_file; }

 private:
  using Value = std::variant<int, float, std::string>;
  struct Outcome;

  // Opens the file (read-only when that is all it allows), reads it and lays the changes not yet
  // written over what it holds.
  void Connect(int waitMs);
  Outcome Open(bool readOnly, int waitMs);
  void Recover(const Outcome& failure);
  void Close();
  // Writes the changes not yet in the file; false when they stay in memory. `patient` waits the
  // whole busy timeout even when the last attempt already found the file held.
  bool Flush(bool patient);
  Outcome WritePending();
  // Logs `text` unless a failure of this kind has been reported already.
  void Report(int kind, const std::string& text);
  // The file is meant to take our changes, now or once it frees up.
  bool Writable() const { return m_reopen || (m_db && !m_readOnly); }
  void Put(std::string_view key, Value value);
  void Change(std::string_view key, std::optional<Value> value);
  template <class T>
  T Get(std::string_view key, T def) const;
  // Notes a read of `key` made before the file could be read.
  void NoteRead(std::string_view key) const;

  std::filesystem::path m_file;
  int m_busyMs;
  mutable std::mutex m_mutex;
  sqlite3* m_db = nullptr;  // null: memory only, unless m_reopen
  bool m_reopen = false;    // the file was held by another program at open: read it when it frees up
  bool m_readOnly = false;
  bool m_behind = false;  // the last write attempt failed
  bool m_unsaved = false;
  std::map<std::string, Value, std::less<>> m_values;
  // Changes not in the file yet: first a clear of everything (DeleteAll), then per key its newest
  // value or nullopt for a delete.
  bool m_pendingClear = false;
  std::map<std::string, std::optional<Value>, std::less<>> m_pending;
  // Keys read while the file was unread: the session's values for them are never written.
  mutable std::set<std::string, std::less<>> m_sessionOnly;
  std::set<int> m_reported;
};

namespace prefs {

// The game's store at paths::UserDataDir()/"prefs.sqlite", opened on first use.
PreferenceStore& Default();
// Closes the default store; the next Default() reopens it wherever UserDataDir() then points.
void ResetDefault();

}  // namespace prefs
}  // namespace engine
