/*
 * Exercises a preference store kept in an SQLite file, mostly by writing through one
 * PreferenceStore, closing it and reading the file back through another. Each test has its own
 * folder, and the fixture collects the engine's log in lines_, so the number of lines tells
 * whether a problem was reported once, repeatedly or not at all. The cases run from plain values
 * and a killed process to damaged files, unreachable paths, locks held by another connection and
 * read-only files. With a path, lock or permission in the way, the store must go on answering from
 * memory.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/base/Log.h"
#include "engine/base/Paths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <linux/capability.h>
#include <sys/syscall.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <regex>
#include <thread>
#include <variant>
#include <vector>

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

using Value = std::variant<int, float, std::string>;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void OverwriteBytes(const fs::path& file, std::streamoff at, std::string_view bytes) {
  // Opening for both reading and writing keeps the existing bytes; output mode alone would empty
  // the file first.
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The variant holds one type at a time, so one of the three calls runs and the value's C++ type
// decides the stored kind.
void Set(PreferenceStore& store, const std::string& key, const Value& value) {
  if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

void ExpectValue(const PreferenceStore& store, const std::string& key, const Value& value) {
  SCOPED_TRACE("key \"" + key + "\"");
  // The assertion leaves this helper alone, so the caller goes on to its next key.
  ASSERT_TRUE(store.HasKey(key));
  if (auto* i = std::get_if<int>(&value)) {
    // No expected value in these tests is -7 or "default", so a getter that fell back to its
    // default cannot pass.
    EXPECT_EQ(store.GetInt(key, -7), *i);
  }
  if (auto* f = std::get_if<float>(&value)) {
    const float got = store.GetFloat(key, -7);
    // NaN is unequal to itself, so it needs its own check.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(got, *f);
    }
  }
  if (auto* s = std::get_if<std::string>(&value)) {
    EXPECT_EQ(store.GetString(key, "default"), *s);
  }
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = engine::paths::UserDataDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what a run that ended before TearDown may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.sqlite";
    previousSink_ =
        engine::log::SetSink([this](engine::LogLevel, std::string_view text) { lines_.emplace_back(text); });
  }
  void TearDown() override {
    // The installed sink writes to this fixture's lines_, so it has to be taken out before the
    // fixture goes away.
    engine::log::SetSink(std::move(previousSink_));
    fs::remove_all(dir_);
  }

  // Finds the files a store moved out of its way. The whole name must match, so the live file and
  // SQLite's side files are not counted. The result is sorted because a directory is listed in no
  // set order.
  std::vector<fs::path> SetAsideFiles() const {
    static const std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path dir_;
  fs::path file_;
  std::vector<std::string> lines_;
  engine::log::Sink previousSink_;
};

TEST_F(PreferenceStoreTest, ValuesRoundTripWithTheirTypesAcrossReopen) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The strings with a NUL inside are given their length, 3 and 8 bytes, since a plain literal
  // would end at the NUL. The keys "nul" and "nul\0twin" differ only after it, so a store that cut
  // keys there would mix them up.
  const std::vector<std::pair<std::string, Value>> cases = {
      {"int.zero", 0},
      {"int.min", INT_MIN},
      {"int.max", INT_MAX},
      {"float.third", 1.0f / 3.0f},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.-inf", -std::numeric_limits<float>::infinity()},
      {"float.nan", nan},
      {"string.empty", std::string()},
      {"", "the empty key"},
      {"玩家.昵称", "小白 🐶 跑跑"},
      {"it's \"quoted\"", "'); DROP TABLE prefs; --"},
      {"line\nbreak", "tab\there"},
      {"nul", std::string("a\0b", 3)},
      {std::string("nul\0twin", 8), 8},
  };
  {
    PreferenceStore store(file_);
    for (const auto& [key, value] : cases) Set(store, key, value);
    // Reading starts once everything is set, so a key that overwrote another one shows up.
    for (const auto& [key, value] : cases) ExpectValue(store, key, value);
  }
  PreferenceStore reopened(file_);
  for (const auto& [key, value] : cases) ExpectValue(reopened, key, value);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PreferenceStoreTest, ReadingThroughTheWrongTypeGivesTheDefault) {
  {
    PreferenceStore store(file_);
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "12");
    store.SetInt("retyped", 3);
    store.SetString("retyped", "now text");

    // Nothing is converted between kinds, even where it would fit: "i" holds 5 but reads as the
    // float default 9.5, and the text "12" reads as the int default 9.
    EXPECT_EQ(store.GetFloat("i", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", 9), 9);
    EXPECT_EQ(store.GetString("f"), "");
    EXPECT_EQ(store.GetInt("s", 9), 9);
    EXPECT_EQ(store.GetFloat("s"), 0.0f);
    EXPECT_EQ(store.GetInt("missing", 4), 4);
    EXPECT_FALSE(store.HasKey("missing"));

    // Any kind reads as text, as it was written.
    store.SetInt("negative", -40);
    store.SetFloat("third", 1.0f / 3.0f);
    EXPECT_EQ(store.GetAsText("i"), "5");
    EXPECT_EQ(store.GetAsText("negative"), "-40");
    EXPECT_EQ(store.GetAsText("f"), "2.5");
    // The digits may vary, but they must be enough to parse back to the very same float.
    EXPECT_EQ(std::stof(*store.GetAsText("third")), 1.0f / 3.0f);
    EXPECT_EQ(store.GetAsText("s"), "12");
    EXPECT_EQ(store.GetAsText("missing"), std::nullopt);
  }
  PreferenceStore reopened(file_);
  // The second write replaced both the value and its kind; no integer is left behind under the
  // key.
  EXPECT_EQ(reopened.GetInt("retyped", -1), -1);
  EXPECT_EQ(reopened.GetString("retyped"), "now text");
}

TEST_F(PreferenceStoreTest, DeletesPersist) {
  {
    PreferenceStore store(file_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    store.DeleteKey("b");
    // Deleting an unknown key is allowed and logs nothing, as the empty log at the end shows.
    store.DeleteKey("never set");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("b", -1), -1);
  }
  {
    PreferenceStore store(file_);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    // Written after DeleteAll in the same session, so the reopened store must hold this key and
    // none of the earlier ones.
    store.SetInt("after", 1);
  }
  PreferenceStore store(file_);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("after"), 1);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PreferenceStoreTest, WritesSurviveTheProcessBeingKilled) {
  // The child sends one byte through the pipe when its writes have returned. Without it the kill
  // could come before them.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    PreferenceStore store(file_);
    store.SetInt("score", 1234);
    store.SetFloat("volume", 0.75f);
    store.SetString("name", "小白");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    const char done = 1;
    // _exit ends the child without running destructors or the remaining tests.
    if (write(ready[1], &done, 1) != 1) _exit(1);
    for (;;) pause();  // killed here, store still open and never saved
  }
  // The parent must drop its own write end, or the read below would wait forever if the child died
  // early.
  close(ready[1]);
  char done = 0;
  const ssize_t got = read(ready[0], &done, 1);
  close(ready[0]);
  // The child is killed and reaped before anything is asserted, so a failure leaves no paused
  // process. After waitpid its hold on the file is gone too.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(got, 1) << "the child died before writing";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  PreferenceStore store(file_);
  EXPECT_EQ(store.GetInt("score"), 1234);
  EXPECT_EQ(store.GetFloat("volume"), 0.75f);
  EXPECT_EQ(store.GetString("name"), "小白");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PreferenceStoreTest, SaveLeavesTheMainFileComplete) {
  PreferenceStore store(file_);
  store.SetInt("score", 99);
  store.SetString("name", "rex");
  store.Save();
  store.Save();  // nothing new: must be harmless

  const fs::path copy = dir_ / "copy.sqlite";  // the main file alone, without its log
  // The store is still open, so it must have been Save, and not closing, that moved the data into
  // the main file.
  fs::copy_file(file_, copy);
  PreferenceStore fromCopy(copy);
  EXPECT_EQ(fromCopy.GetInt("score"), 99);
  EXPECT_EQ(fromCopy.GetString("name"), "rex");
  EXPECT_TRUE(lines_.empty());
}

// A real store spread over many pages, closed cleanly so everything is in the main file.
void WriteManyPages(const fs::path& file) {
  PreferenceStore store(file);
  // 200 values of 300 bytes make 60,000 bytes of text alone, enough to give the damages below
  // several pages to hit.
  for (int i = 0; i < 200; ++i) store.SetString("key." + std::to_string(i), std::string(300, 'a' + i % 26));
}

void MakeForeignDatabase(const fs::path& file, const char* sql) {
  // Without this, SQLite would open the real store and add the table to it.
  fs::remove(file);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideAndAFreshStoreStarted) {
  // The damages reach different depths: some spoil the header or the file's length, some leave the
  // header intact and spoil pages behind it (bytes 4096 to 12287), and the last two are sound
  // databases whose tables do not fit the store.
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> damages = {
      {"garbage", [](const fs::path& f) { WriteBytes(f, "this is not a database, just some bytes\n"); }},
      {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
      {"pages overwritten", [](const fs::path& f) { OverwriteBytes(f, 4096, std::string(8192, '\xA5')); }},
      {"free pages overwritten",
       [](const fs::path& f) {
         PreferenceStore(f).DeleteAll();  // the pages go on the free list, which reading the table never visits
         // The temporary store above is closed by now, so the main file's header shows the free
         // list.
         const std::string header = ReadBytes(f).substr(0, 100);
         auto byte = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(header[i])); };
         // SQLite keeps the page size big-endian in bytes 16 and 17 of the header, so 0x10 0x00 is
         // 4096, and the first free-list page in bytes 32 to 35.
         const unsigned pageSize = byte(16) << 8 | byte(17);
         const unsigned firstFree = byte(32) << 24 | byte(33) << 16 | byte(34) << 8 | byte(35);
         // Zero would mean an empty free list and no page to damage.
         ASSERT_NE(firstFree, 0u);
         // Pages are numbered from 1, so page 3 of 4096 bytes starts at (3 - 1) * 4096 = 8192.
         OverwriteBytes(f, std::streamoff(firstFree - 1) * pageSize, std::string(pageSize, '\xA5'));
       }},
      {"header overwritten", [](const fs::path& f) { OverwriteBytes(f, 0, std::string(16, 'x')); }},
      {"other table", [](const fs::path& f) { MakeForeignDatabase(f, "CREATE TABLE scores (name TEXT, points INT)"); }},
      {"other columns", [](const fs::path& f) { MakeForeignDatabase(f, "CREATE TABLE prefs (name TEXT, data BLOB)"); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    // Files set aside by the previous case would otherwise be counted in this one.
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
    lines_.clear();
    WriteManyPages(file_);
    ASSERT_GT(fs::file_size(file_), 16384u);
    damage(file_);
    // Taken before the store opens, because opening moves the file away.
    const std::string damaged = ReadBytes(file_);

    {
      PreferenceStore store(file_);
      const std::vector<fs::path> aside = SetAsideFiles();
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_TRUE(ReadBytes(aside[0]) == damaged) << "the set-aside file differs from the damaged one";
      ASSERT_EQ(lines_.size(), 1u);
      EXPECT_EQ(lines_[0].rfind("engine: error: ", 0), 0u) << lines_[0];
      EXPECT_EQ(lines_[0].find('\n'), std::string::npos) << lines_[0];
      // The set-aside path begins with the same text, so the space after the name makes sure that
      // the original path is there as well.
      EXPECT_NE(lines_[0].find(file_.string() + " "), std::string::npos) << lines_[0];
      EXPECT_NE(lines_[0].find(aside[0].string()), std::string::npos) << lines_[0];

      EXPECT_FALSE(store.HasKey("key.0"));
      store.SetInt("fresh", 1);
    }
    PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    // The second opening adds no line: the fresh store is accepted as sound.
    EXPECT_EQ(lines_.size(), 1u);
  }
}

TEST_F(PreferenceStoreTest, SettingAsideNeverOverwritesAnEarlierSetAsideFile) {
  // The second pass overwrites the fresh store that the first one left and has it set aside as
  // well. Two quick passes can get the same stamp, which the optional number at the end of the
  // name tells apart.
  for (const char* garbage : {"first garbage", "second garbage"}) {
    WriteBytes(file_, garbage);
    PreferenceStore store(file_);
  }
  const std::vector<fs::path> aside = SetAsideFiles();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
  // Sorted, so it does not matter which file got which name.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
  EXPECT_EQ(lines_.size(), 2u);
}

// A file that is out of reach is not damaged: it stays put and the session runs from memory.
TEST_F(PreferenceStoreTest, UnusableLocationKeepsPreferencesInMemory) {
  // block puts the obstacle in place before the store opens; untouched tells afterwards whether it
  // is still as it was.
  struct Case {
    const char* name;
    fs::path file;
    std::function<void()> block;
    std::function<bool()> untouched;
  };
  const fs::path plainFile = dir_ / "plain-file";
  const std::vector<Case> cases = {
      {"parent is a file", plainFile / "prefs.sqlite", [&] { WriteBytes(plainFile, "x"); },
       [&] { return ReadBytes(plainFile) == "x"; }},
      {"a folder is in the way", file_, [&] { fs::create_directories(file_ / "inside"); },
       [&] { return fs::is_directory(file_ / "inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines_.clear();
    c.block();

    PreferenceStore store(c.file);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0].rfind("engine: error: ", 0), 0u) << lines_[0];
    EXPECT_NE(lines_[0].find(c.file.string()), std::string::npos) << lines_[0];

    store.SetInt("score", 5);
    store.SetString("name", "rex");
    store.DeleteKey("name");
    store.Save();
    EXPECT_EQ(store.GetInt("score"), 5);
    EXPECT_FALSE(store.HasKey("name"));
    // The open was reported once; the writes, the delete and the save after it add nothing.
    EXPECT_EQ(lines_.size(), 1u);
    EXPECT_TRUE(c.untouched());
    EXPECT_TRUE(SetAsideFiles().empty());
  }
}

// Another program's connection to the file, holding it as `sql` leaves it until released.
class Holder {
 public:
  Holder(const fs::path& file, const char* sql) {
    sqlite3_open(file.c_str(), &m_db);
    // A constructor cannot use the ASSERT forms, which return a value-less result from the
    // function.
    EXPECT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
  }
  ~Holder() { Release(); }
  // Closing ends the transaction it holds.
  void Release() {
    // SQLite ignores a null handle, so the destructor may run after an explicit Release.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
  }

 private:
  sqlite3* m_db = nullptr;
};

// Given to stores that meet a held or read-only file; the others use the constructor's default.
constexpr std::chrono::milliseconds kBusy(50);

TEST_F(PreferenceStoreTest, WritesBlockedByAnotherProgramLandOnceItLetsGo) {
  PreferenceStore store(file_, kBusy);
  store.SetInt("before", 1);
  store.SetInt("deleted", 1);
  Holder other(file_, "BEGIN EXCLUSIVE");
  store.SetInt("during", 2);
  store.SetString("name", "rex");
  store.DeleteKey("deleted");
  store.Save();
  // The file could not take this value, so it is answered from memory.
  EXPECT_EQ(store.GetInt("during"), 2);
  ASSERT_EQ(lines_.size(), 1u);  // one line for the lock, not one per write
  EXPECT_NE(lines_[0].find(file_.string()), std::string::npos) << lines_[0];

  other.Release();
  // There is no Save after the release. This one write has to carry the waiting changes along, or
  // the second store would miss "during" and still find "deleted".
  store.SetInt("after", 3);
  PreferenceStore fresh(file_, kBusy);
  EXPECT_EQ(fresh.GetInt("before"), 1);
  EXPECT_EQ(fresh.GetInt("during"), 2);
  EXPECT_EQ(fresh.GetString("name"), "rex");
  EXPECT_FALSE(fresh.HasKey("deleted"));
  EXPECT_EQ(fresh.GetInt("after"), 3);
  EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(PreferenceStoreTest, AFileHeldAtOpenIsReadOnceItFrees) {
  {
    // The block closes this store before the holder comes, since exclusive locking needs the file
    // to itself.
    PreferenceStore store(file_);
    store.SetInt("kept", 7);
    store.SetInt("deleted", 1);
  }
  // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read. The exclusive locking
  // mode shuts readers out too, so the store cannot load anything when it opens.
  Holder other(file_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");
  PreferenceStore store(file_, kBusy);
  ASSERT_EQ(lines_.size(), 1u);
  store.SetInt("new", 1);
  store.DeleteKey("deleted");
  EXPECT_EQ(lines_.size(), 1u);

  other.Release();
  // The first contact after the release works both ways: the file's values come in and the waiting
  // changes go out.
  store.Save();
  EXPECT_EQ(store.GetInt("kept"), 7);
  EXPECT_EQ(store.GetInt("new"), 1);
  // The delete was made before the store had seen the saved value, and loading the file must not
  // bring it back.
  EXPECT_FALSE(store.HasKey("deleted"));
  PreferenceStore fresh(file_, kBusy);
  EXPECT_EQ(fresh.GetInt("kept"), 7);
  EXPECT_EQ(fresh.GetInt("new"), 1);
  EXPECT_FALSE(fresh.HasKey("deleted"));
  EXPECT_EQ(lines_.size(), 1u);
}

// The game reads its record at start; with the file held it reads defaults and builds a fresh
// record on them. Once the file frees up, that record must not replace the saved one.
TEST_F(PreferenceStoreTest, ValuesReadBeforeAHeldFileFreesAreNeverWrittenOverIt) {
  {
    PreferenceStore store(file_);
    store.SetInt("level", 8);
    store.SetString("record", "stars 3 3 3 3 3 3 3");
    store.SetInt("music", 1);
    store.SetInt("counter", 7);
  }
  Holder other(file_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");
  {
    PreferenceStore store(file_, kBusy);
    ASSERT_EQ(lines_.size(), 1u);
    // Answering with a default ties the key to this session: whatever is set under it later stays
    // in memory.
    EXPECT_EQ(store.GetInt("level", 1), 1);
    EXPECT_EQ(store.GetString("record"), "");
    EXPECT_EQ(store.GetAsText("counter"), std::nullopt);  // read as text, of whatever kind
    store.SetString("counter", "fresh");
    // Asking whether a key exists is a read too.
    EXPECT_FALSE(store.HasKey("gone"));
    store.SetInt("level", 2);
    store.SetString("record", "stars 3");
    store.SetInt("sound", 0);  // set without being read: the session's own choice

    other.Release();  // mid-level
    // The release does not lift the tie on a key that was read too early, so this 3 is for the
    // session alone.
    store.SetInt("level", 3);
    store.DeleteKey("gone");
    // Not read while the file was held, so this change is saved normally.
    store.SetInt("music", 0);
    store.Save();
    // The session goes on with what it has been using.
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(store.GetString("record"), "stars 3");
    EXPECT_EQ(store.GetInt("music"), 0);
  }
  PreferenceStore fresh(file_, kBusy);
  // Traced through: the file had 8, the session read 1 and then set 2 and 3, and the file still
  // has 8.
  EXPECT_EQ(fresh.GetInt("level"), 8);
  EXPECT_EQ(fresh.GetString("record"), "stars 3 3 3 3 3 3 3");
  EXPECT_EQ(fresh.GetInt("counter"), 7);
  // The default of 1 tells a saved 0 from a missing key.
  EXPECT_EQ(fresh.GetInt("sound", 1), 0);
  EXPECT_EQ(fresh.GetInt("music"), 0);
  EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(PreferenceStoreTest, ChangesStillBlockedAtCloseAreNamedAsLost) {
  // Held by pointer so that it can be closed while the lock is still in place.
  auto store = std::make_unique<PreferenceStore>(file_, kBusy);
  store->SetInt("saved", 1);
  Holder other(file_, "BEGIN EXCLUSIVE");
  store->SetInt("lost", 2);
  store->SetInt("also lost", 3);
  store.reset();
  // The first line is about the lock and the second comes from closing. It counts the two blocked
  // changes and not "saved", which was written before the lock.
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_NE(lines_[1].find("2 preference change(s)"), std::string::npos) << lines_[1];
  other.Release();
  PreferenceStore fresh(file_, kBusy);
  EXPECT_EQ(fresh.GetInt("saved"), 1);
  EXPECT_FALSE(fresh.HasKey("lost"));
}

// Runs `body` on a thread without the power to write past file permissions, so that a read-only
// file is read-only even when the tests run as root. (Capabilities belong to a thread.)
void WithoutPermissionOverride(const std::function<void()>& body) {
  std::thread([&] {
    // The 0 stands for the calling thread. Version 3 spreads the capability bits over two 32-bit
    // structs, and CAP_DAC_OVERRIDE is in the first.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) == 0) {
      // Permission checks look at the effective set, so the other sets can stay as they are.
      data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
      syscall(SYS_capset, &header, data);
    }
    body();
  }).join();
}

TEST_F(PreferenceStoreTest, AReadOnlyFileIsStillRead) {
  for (bool folderToo : {false, true}) {
    SCOPED_TRACE(folderToo ? "read-only file in a read-only folder" : "read-only file");
    // Deleting files needs write permission on their folder.
    fs::permissions(dir_, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
    lines_.clear();
    {
      PreferenceStore store(file_);
      store.SetInt("score", 1);
      store.SetString("name", "rex");
    }
    // Done once the store is closed, so its writes are already in the file.
    fs::permissions(file_, fs::perms::owner_read);
    // The execute bit stays, because without it the file inside could not be reached at all.
    if (folderToo) fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);

    // A failed assertion in here leaves the lambda alone, so the permissions are still restored
    // below.
    WithoutPermissionOverride([&] {
      PreferenceStore store(file_, kBusy);
      EXPECT_EQ(store.GetInt("score"), 1);
      EXPECT_EQ(store.GetString("name"), "rex");
      ASSERT_EQ(lines_.size(), 1u);
      EXPECT_NE(lines_[0].find("read-only"), std::string::npos) << lines_[0];
      store.SetInt("score", 2);
      store.DeleteKey("name");
      store.Save();
      EXPECT_EQ(store.GetInt("score"), 2);
      EXPECT_FALSE(store.HasKey("name"));
    });
    // Closing with changes that never reached the file adds no second line, unlike closing under a
    // lock.
    EXPECT_EQ(lines_.size(), 1u);

    fs::permissions(dir_, fs::perms::owner_all);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    PreferenceStore reopened(file_);
    // The 2 and the delete stayed in memory; the file has its first values.
    EXPECT_EQ(reopened.GetInt("score"), 1);
    EXPECT_EQ(reopened.GetString("name"), "rex");
  }
}

TEST_F(PreferenceStoreTest, DefaultStoreLivesInTheUserDataFolderAtItsFirstUse) {
  const fs::path first = dir_ / "first";
  const fs::path second = dir_ / "second";
  engine::paths::SetUserDataDir(first);
  // Drops a default store that may already be open, so that the next use opens one in the folder
  // just set.
  engine::prefs::ResetDefault();
  engine::prefs::Default().SetInt("score", 7);
  // The test never made this folder, so opening the store has to create it.
  EXPECT_TRUE(fs::exists(first / "prefs.sqlite"));

  engine::paths::SetUserDataDir(second);
  EXPECT_EQ(engine::prefs::Default().GetInt("score"), 7);  // still the store opened first
  engine::prefs::ResetDefault();
  EXPECT_FALSE(engine::prefs::Default().HasKey("score"));
  EXPECT_TRUE(fs::exists(second / "prefs.sqlite"));

  engine::paths::SetUserDataDir(first);
  engine::prefs::ResetDefault();
  // Back in the first folder the value is read from disk, since the store that wrote it was
  // dropped.
  EXPECT_EQ(engine::prefs::Default().GetInt("score"), 7);

  // Closes the store before TearDown deletes the folder it lives in.
  engine::prefs::ResetDefault();
  engine::paths::ResetOverrides();
}

}  // namespace
