#pragma once
// Typed key-value preferences kept in an SQLite file.
//  - Every Set/Delete is committed at once (WAL), so it survives the process being killed;
//    Save() checkpoints the log into the main file and syncs it, and is free when nothing changed.
//  - Reads come from an in-memory copy loaded at open; reading a key through the wrong type
//    gives the default.
//  - A damaged file is moved aside as "<file>.corrupt-<yyyyMMdd-HHmmss>" and a fresh store is
//    started; if no file can be used at all the store lives in memory only. Either way one error
//    line is logged and nothing throws.
// One process at a time: the in-memory copy does not see another process's writes.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int def = 0) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float def = 0) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view def = "") const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  void Save();

  const std::filesystem::path& File() const { return m_file; }

 private:
  using Value = std::variant<int, float, std::string>;
  struct OpenResult;

  OpenResult Open();
  void Recover(const OpenResult& failure);
  void Close();
  void Put(std::string_view key, Value value);
  template <class T>
  T Get(std::string_view key, T def) const;
  // Runs one write statement; on failure logs once and carries on in memory only.
  void Write(std::string_view sql, std::string_view key, const Value* value);

  std::filesystem::path m_file;
  mutable std::mutex m_mutex;
  sqlite3* m_db = nullptr;  // null: memory only
  bool m_unsaved = false;
  std::map<std::string, Value, std::less<>> m_values;
};

namespace prefs {

// The game's store at paths::UserDataDir()/"prefs.sqlite", opened on first use.
PreferenceStore& Default();
// Closes the default store; the next Default() reopens it wherever UserDataDir() then points.
void ResetDefault();

}  // namespace prefs
}  // namespace engine
