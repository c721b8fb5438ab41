#include "engine/platform/PreferenceStore.h"

#include "engine/base/Log.h"
#include "engine/base/Paths.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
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
  sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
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

// A URI that opens `file` read-only and immutable: in a folder we cannot write, SQLite could not
// otherwise read a WAL file (it needs its shared-memory file beside it).
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c))
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri + "?immutable=1";
}

}  // namespace

struct PreferenceStore::Outcome {
  int code = SQLITE_OK;
  std::string why;

  bool Ok() const { return code == SQLITE_OK; }
  int Primary() const { return code & 0xff; }
  bool Locked() const { return Primary() == SQLITE_BUSY || Primary() == SQLITE_LOCKED; }
  // The contents are unusable. Anything else (locked, unwritable, missing folder) leaves the file
  // where it is: it may be perfectly good.
  bool Damaged() const {
    return Primary() == SQLITE_NOTADB || Primary() == SQLITE_CORRUPT || Primary() == SQLITE_ERROR;
  }
};

PreferenceStore::PreferenceStore(fs::path file, std::chrono::milliseconds busyTimeout)
    : m_file(std::move(file)), m_busyMs(static_cast<int>(busyTimeout.count())) {
  Connect(m_busyMs);
}

PreferenceStore::~PreferenceStore() {
  std::lock_guard lock(m_mutex);
  if (!Flush(true))
    log::Error(fmt::format("{} preference change(s) could not be written to {} and are lost",
                           m_pending.size() + (m_pendingClear ? 1 : 0), m_file.string()));
  Close();
}

void PreferenceStore::Connect(int waitMs) {
  Outcome result = Open(false, waitMs);
  std::error_code ec;
  const int primary = result.Primary();
  if ((primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) && fs::is_regular_file(m_file, ec))
    result = Open(true, waitMs);
  m_reopen = m_behind = result.Locked();
  if (m_reopen)
    Report(SQLITE_BUSY, fmt::format("preference store {} is held by another program ({}); it is read, and changes "
                                    "are written, once it frees up (changes to values read before then are kept "
                                    "for this session only)",
                                    m_file.string(), result.why));
  else if (!result.Ok())
    Recover(result);
  else if (m_readOnly)
    Report(SQLITE_READONLY, fmt::format("preference store {} is read-only; its values are read, changes are kept "
                                        "in memory for this session only",
                                        m_file.string()));
  if (!Writable()) {
    m_pending.clear();
    m_pendingClear = false;
  }
}

PreferenceStore::Outcome PreferenceStore::Open(bool readOnly, int waitMs) {
  Outcome result;
  m_readOnly = readOnly;
  auto sqliteError = [&] {
    result = {sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db)};
    Close();
    return result;
  };

  const std::string name = readOnly ? ImmutableUri(m_file) : m_file.string();
  const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(name.c_str(), &m_db, flags, nullptr) != SQLITE_OK) return sqliteError();
  sqlite3_busy_timeout(m_db, waitMs);
  // A file we may not write is opened read-only by SQLite on its own.
  m_readOnly = sqlite3_db_readonly(m_db, "main") == 1;

  // Nothing is written until the file has passed, so a set-aside file is exactly what was found.
  // A prefs file is small; checking every page now beats finding a bad one on some later write.
  {
    Statement check = Prepare(m_db, "PRAGMA quick_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return sqliteError();
    if (std::string verdict = ColumnText(check.get(), 0); verdict != "ok") {
      std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the report must stay one line
      Close();
      return result = {SQLITE_CORRUPT, verdict};
    }
  }
  // Only an empty database gets our table; any other one is not a prefs file.
  bool empty;
  {
    Statement tables = Prepare(m_db, "SELECT count(*) FROM sqlite_schema");
    if (!tables || sqlite3_step(tables.get()) != SQLITE_ROW) return sqliteError();
    empty = sqlite3_column_int(tables.get(), 0) == 0;
  }
  if (empty && !m_readOnly && sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return sqliteError();

  std::map<std::string, Value, std::less<>> found;
  if (!empty) {
    Statement rows = Prepare(m_db, "SELECT key, kind, value FROM prefs");
    if (!rows) return sqliteError();
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
      sqlite3_stmt* row = rows.get();
      std::string key = ColumnText(row, 0);
      switch (sqlite3_column_int(row, 1)) {
        case 0: found[key] = sqlite3_column_int(row, 2); break;
        case 1:  // SQLite stores a NaN as NULL
          found[key] = sqlite3_column_type(row, 2) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                                  : static_cast<float>(sqlite3_column_double(row, 2));
          break;
        case 2: found[key] = ColumnText(row, 2); break;
        default: break;  // not a kind this build writes
      }
    }
    if (rc != SQLITE_DONE) return sqliteError();
  }

  // NORMAL: a commit is a plain write to the log, which a killed process cannot take back;
  // the fsyncs are left to checkpoints, so a burst of Sets costs no disk flushes. A file another
  // program holds keeps its journal for now, which is as safe, only slower.
  if (!m_readOnly) sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);

  // What this session changed before the file could be read is newer than the file; a key it
  // read before then keeps the value the session has been using.
  if (m_pendingClear) found.clear();
  for (const std::string& key : m_sessionOnly) {
    if (auto it = m_values.find(key); it != m_values.end())
      found.insert_or_assign(key, it->second);
    else
      found.erase(key);
  }
  for (const auto& [key, value] : m_pending) {
    if (value)
      found.insert_or_assign(key, *value);
    else
      found.erase(key);
  }
  m_values = std::move(found);
  return result;
}

void PreferenceStore::Recover(const Outcome& failure) {
  const std::string file = m_file.string();
  if (!failure.Damaged()) {
    log::Error(
        fmt::format("cannot open preference store {} ({}); preferences are kept in memory only", file, failure.why));
    return;
  }
  const fs::path aside = SetAsideName(m_file);
  std::error_code ec;
  fs::rename(m_file, aside, ec);
  if (ec) {
    log::Error(
        fmt::format("cannot read preference store {} ({}) nor move it to {} ({}); preferences are kept "
                    "in memory only",
                    file, failure.why, aside.string(), ec.message()));
    return;
  }
  // The log may hold the newest writes: it stays with the file it belongs to.
  for (const char* suffix : {"-wal", "-shm"}) fs::rename(WithSuffix(m_file, suffix), WithSuffix(aside, suffix), ec);

  if (Outcome fresh = Open(false, m_busyMs); fresh.Ok())
    log::Error(fmt::format("cannot read preference store {} ({}); moved it to {} and started a fresh one", file,
                           failure.why, aside.string()));
  else
    log::Error(
        fmt::format("cannot read preference store {} ({}); moved it to {} but cannot start a fresh one "
                    "({}); preferences are kept in memory only",
                    file, failure.why, aside.string(), fresh.why));
}

void PreferenceStore::Close() {
  sqlite3_close_v2(m_db);
  m_db = nullptr;
}

void PreferenceStore::Report(int kind, const std::string& text) {
  if (m_reported.insert(kind).second) log::Error(text);
}

PreferenceStore::Outcome PreferenceStore::WritePending() {
  auto failed = [&] {
    Outcome failure{sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db)};
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failure;
  };
  // One transaction: the changes land together or stay pending together.
  if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  if (m_pendingClear && sqlite3_exec(m_db, kDeleteAll, nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  Statement put = Prepare(m_db, kPut);
  Statement remove = Prepare(m_db, kDelete);
  if (!put || !remove) return failed();
  for (const auto& [key, value] : m_pending) {
    sqlite3_stmt* s = value ? put.get() : remove.get();
    sqlite3_reset(s);
    BindText(s, 1, key);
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
    if (sqlite3_step(s) != SQLITE_DONE) return failed();
  }
  put.reset();
  remove.reset();
  if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  return {};
}

bool PreferenceStore::Flush(bool patient) {
  if (!m_pendingClear && m_pending.empty()) return true;
  // Once the file was found held, a Set only glances at it: waiting out the timeout on every
  // Set would stall the game. Save and close wait the full time.
  const int waitMs = patient || !m_behind ? m_busyMs : 0;
  if (m_reopen) Connect(waitMs);
  if (!m_db || m_readOnly) return !Writable();
  sqlite3_busy_timeout(m_db, waitMs);
  const Outcome outcome = WritePending();
  m_behind = !outcome.Ok();
  if (m_behind) {
    if (outcome.Primary() == SQLITE_READONLY) {
      // The file turned out read-only only when written (its folder, say): it will not change its mind.
      m_readOnly = true;
      Report(SQLITE_READONLY, fmt::format("cannot write preference store {} ({}); changes are kept in memory for "
                                          "this session only",
                                          m_file.string(), outcome.why));
      m_pending.clear();
      m_pendingClear = false;
      return true;
    }
    Report(outcome.Locked() ? SQLITE_BUSY : outcome.Primary(),
           fmt::format("cannot write preference store {} ({}); changes are kept in memory and written once it "
                       "takes them",
                       m_file.string(), outcome.why));
    return false;
  }
  m_pending.clear();
  m_pendingClear = false;
  m_unsaved = true;
  return true;
}

void PreferenceStore::Change(std::string_view key, std::optional<Value> value) {
  if (m_sessionOnly.count(key)) return;
  if (Writable()) m_pending.insert_or_assign(std::string(key), std::move(value));
  Flush(false);
}

void PreferenceStore::Put(std::string_view key, Value value) {
  std::lock_guard lock(m_mutex);
  auto it = m_values.find(key);
  if (it != m_values.end() && it->second == value) return;  // the game sets the same values over and over
  if (it != m_values.end())
    it->second = value;
  else
    m_values.emplace(key, value);
  Change(key, std::move(value));
}

void PreferenceStore::NoteRead(std::string_view key) const {
  if (m_reopen && !m_sessionOnly.count(key)) m_sessionOnly.emplace(key);
}

template <class T>
T PreferenceStore::Get(std::string_view key, T def) const {
  std::lock_guard lock(m_mutex);
  NoteRead(key);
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

std::optional<std::string> PreferenceStore::GetAsText(std::string_view key) const {
  std::lock_guard lock(m_mutex);
  NoteRead(key);
  auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  return std::visit(
      [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
          return v;
        else
          return fmt::format("{}", v);
      },
      it->second);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  std::lock_guard lock(m_mutex);
  NoteRead(key);
  return m_values.find(key) != m_values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(m_mutex);
  // A file not read yet may hold the key.
  auto it = m_values.find(key);
  if (it == m_values.end() && !m_reopen) return;
  if (it != m_values.end()) m_values.erase(it);
  Change(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
  std::lock_guard lock(m_mutex);
  if (m_values.empty() && !m_reopen) return;
  m_values.clear();
  if (Writable()) {
    m_pending.clear();
    m_pendingClear = true;
  }
  Flush(false);
}

void PreferenceStore::Save() {
  std::lock_guard lock(m_mutex);
  if (!Flush(true) || !m_db || !m_unsaved) return;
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
