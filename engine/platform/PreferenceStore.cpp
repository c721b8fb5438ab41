#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>
#include <system_error>
#include <type_traits>

namespace fs = std::filesystem;

namespace engine {
namespace {

// The stored kind is the index into PreferenceStore::Value (int, float, string), so that order
// is part of the file format. `value` has no declared type, so SQLite keeps what was bound.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID";
constexpr const char* kPut = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

struct Finalize {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

Statement Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  return Statement(stmt);
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would store as NULL.
  sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT,
                      SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
  path += suffix;
  return path;
}

// "<file>.corrupt-<yyyyMMdd-HHmmss>", with "-2", "-3", ... appended if that name is taken.
fs::path SetAsideName(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const fs::path base = WithSuffix(file, std::string(".corrupt-") + stamp);
  fs::path name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n) name = WithSuffix(base, fmt::format("-{}", n));
  return name;
}

}  // namespace

struct PreferenceStore::OpenResult {
  int code = SQLITE_OK;
  std::string why;

  bool Ok() const { return code == SQLITE_OK; }
  // The contents are unusable. Anything else (locked, unwritable, missing folder) leaves the file
  // where it is: it may be perfectly good.
  bool Damaged() const {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
  }
};

PreferenceStore::PreferenceStore(fs::path file) : m_file(std::move(file)) {
  if (OpenResult result = Open(); !result.Ok()) Recover(result);
}

PreferenceStore::~PreferenceStore() { Close(); }

PreferenceStore::OpenResult PreferenceStore::Open() {
  OpenResult result;
  auto fail = [&](int code, std::string why) {
    result = {code, std::move(why)};
    m_values.clear();
    Close();
    return result;
  };
  auto sqliteError = [&] { return fail(sqlite3_errcode(m_db), sqlite3_errmsg(m_db)); };

  if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return sqliteError();
  sqlite3_busy_timeout(m_db, 2000);

  // Nothing is written until the file has passed, so a set-aside file is exactly what was found.
  // A prefs file is small; checking every page now beats finding a bad one on some later write.
  {
    Statement check = Prepare(m_db, "PRAGMA quick_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return sqliteError();
    if (std::string verdict = ColumnText(check.get(), 0); verdict != "ok") {
      std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the report must stay one line
      return fail(SQLITE_CORRUPT, verdict);
    }
  }
  // Only an empty database gets our table; any other one is not a prefs file.
  {
    Statement tables = Prepare(m_db, "SELECT count(*) FROM sqlite_schema");
    if (!tables || sqlite3_step(tables.get()) != SQLITE_ROW) return sqliteError();
    if (sqlite3_column_int(tables.get(), 0) == 0 &&
        sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
      return sqliteError();
  }

  Statement rows = Prepare(m_db, "SELECT key, kind, value FROM prefs");
  if (!rows) return sqliteError();
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    std::string key = ColumnText(row, 0);
    switch (sqlite3_column_int(row, 1)) {
      case 0: m_values[key] = sqlite3_column_int(row, 2); break;
      case 1:  // SQLite stores a NaN as NULL
        m_values[key] = sqlite3_column_type(row, 2) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                                  : static_cast<float>(sqlite3_column_double(row, 2));
        break;
      case 2: m_values[key] = ColumnText(row, 2); break;
      default: break;  // not a kind this build writes
    }
  }
  if (rc != SQLITE_DONE) return sqliteError();
  rows.reset();

  // NORMAL: a commit is a plain write to the log, which a killed process cannot take back;
  // the fsyncs are left to checkpoints, so a burst of Sets costs no disk flushes.
  if (sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return sqliteError();
  return result;
}

void PreferenceStore::Recover(const OpenResult& failure) {
  const std::string file = m_file.string();
  if (!failure.Damaged()) {
    log::Error(fmt::format("cannot open preference store {} ({}); preferences are kept in memory only", file,
                           failure.why));
    return;
  }
  const fs::path aside = SetAsideName(m_file);
  std::error_code ec;
  fs::rename(m_file, aside, ec);
  if (ec) {
    log::Error(fmt::format("cannot read preference store {} ({}) nor move it to {} ({}); preferences are kept "
                           "in memory only",
                           file, failure.why, aside.string(), ec.message()));
    return;
  }
  // The log may hold the newest writes: it stays with the file it belongs to.
  for (const char* suffix : {"-wal", "-shm"}) fs::rename(WithSuffix(m_file, suffix), WithSuffix(aside, suffix), ec);

  if (OpenResult fresh = Open(); fresh.Ok())
    log::Error(fmt::format("cannot read preference store {} ({}); moved it to {} and started a fresh one", file,
                           failure.why, aside.string()));
  else
    log::Error(fmt::format("cannot read preference store {} ({}); moved it to {} but cannot start a fresh one "
                           "({}); preferences are kept in memory only",
                           file, failure.why, aside.string(), fresh.why));
}

void PreferenceStore::Close() {
  sqlite3_close_v2(m_db);
  m_db = nullptr;
}

void PreferenceStore::Write(std::string_view sql, std::string_view key, const Value* value) {
  if (!m_db) return;
  m_unsaved = true;
  Statement stmt = Prepare(m_db, sql);
  if (stmt) {
    sqlite3_stmt* s = stmt.get();
    if (sqlite3_bind_parameter_count(s) > 0) BindText(s, 1, key);
    if (value) {
      sqlite3_bind_int(s, 2, static_cast<int>(value->index()));
      std::visit(
          [s](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
              sqlite3_bind_int(s, 3, v);
            else if constexpr (std::is_same_v<T, float>)
              sqlite3_bind_double(s, 3, v);
            else
              BindText(s, 3, v);
          },
          *value);
    }
    if (sqlite3_step(s) == SQLITE_DONE) return;
  }
  log::Error(fmt::format("cannot write preference store {} ({}); preferences are kept in memory only from now on",
                         m_file.string(), sqlite3_errmsg(m_db)));
  stmt.reset();
  Close();
}

void PreferenceStore::Put(std::string_view key, Value value) {
  std::lock_guard lock(m_mutex);
  auto it = m_values.find(key);
  if (it != m_values.end() && it->second == value) return;  // the game sets the same values over and over
  Write(kPut, key, &value);
  if (it != m_values.end())
    it->second = std::move(value);
  else
    m_values.emplace(key, std::move(value));
}

template <class T>
T PreferenceStore::Get(std::string_view key, T def) const {
  std::lock_guard lock(m_mutex);
  auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : def;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }
int PreferenceStore::GetInt(std::string_view key, int def) const { return Get(key, def); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
float PreferenceStore::GetFloat(std::string_view key, float def) const { return Get(key, def); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
  return Get(key, std::string(def));
}

bool PreferenceStore::HasKey(std::string_view key) const {
  std::lock_guard lock(m_mutex);
  return m_values.find(key) != m_values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(m_mutex);
  auto it = m_values.find(key);
  if (it == m_values.end()) return;
  m_values.erase(it);
  Write(kDelete, key, nullptr);
}

void PreferenceStore::DeleteAll() {
  std::lock_guard lock(m_mutex);
  if (m_values.empty()) return;
  m_values.clear();
  Write(kDeleteAll, {}, nullptr);
}

void PreferenceStore::Save() {
  std::lock_guard lock(m_mutex);
  if (!m_db || !m_unsaved) return;
  // With synchronous=NORMAL a checkpoint syncs the log, copies it into the main file and syncs that.
  if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK)
    m_unsaved = false;
  else
    log::Warning(fmt::format("cannot checkpoint preference store {} ({}); its changes stay in the log for now",
                             m_file.string(), sqlite3_errmsg(m_db)));
}

namespace prefs {
namespace {

std::mutex g_mutex;
std::unique_ptr<PreferenceStore> g_default;

}  // namespace

PreferenceStore& Default() {
  std::lock_guard lock(g_mutex);
  if (!g_default) g_default = std::make_unique<PreferenceStore>(paths::UserDataDir() / "prefs.sqlite");
  return *g_default;
}

void ResetDefault() {
  std::lock_guard lock(g_mutex);
  g_default.reset();
}

}  // namespace prefs
}  // namespace engine
