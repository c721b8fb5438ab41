// The whole game headless, from its start-up scene as a player meets it: levels in a row through
// the HUD and the result screen's next-level button, the progress saved on the way (also when the
// process is killed), the two analytics events of every level.
#include "PetrunProcess.h"
#include "support/TempDir.h"

#include "RunnerGame/MLocalUserData.h"
#include "engine/platform/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::Petrun;
using testing_support::PetrunChild;
using testing_support::ReadText;
using testing_support::ResultLines;
using testing_support::RunResult;
using testing_support::TempDir;

// What a data folder holds once no game runs on it.
struct Saved {
  int curLevel = 0;
  MLocalUserData record;
};

Saved ReadSaved(const std::filesystem::path& dataDir) {
  engine::PreferenceStore store(dataDir / "prefs.sqlite");
  Saved saved;
  saved.curLevel = store.GetInt("CurLevel", -1);
  std::string error;
  EXPECT_TRUE(LocalUserData::Parse(store.GetString("LocalUserData"), saved.record, error)) << error;
  return saved;
}

int Stars(const Saved& saved, int level) {
  const auto& stars = saved.record.levelStars;
  return stars && level >= 1 && level <= static_cast<int>(stars->size()) ? (*stars)[level - 1] : -1;
}

std::vector<nlohmann::json> AnalyticsEvents(const std::filesystem::path& dataDir) {
  std::vector<nlohmann::json> events;
  std::istringstream lines(ReadText(dataDir / "analytics.jsonl"));
  for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line, nullptr, false));
  return events;
}

int CountEvents(const std::filesystem::path& dataDir, const std::string& name) {
  int n = 0;
  for (const auto& e : AnalyticsEvents(dataDir))
    if (e.is_object() && e.value("event", "") == name) ++n;
  return n;
}

std::string Line(int level, const std::string& outcome) {
  return "result: level " + std::to_string(level) + " map " + std::to_string(level) + " " + outcome;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// A new start of the game on the data folder plays `level` (and wins it).
void ExpectTheNextStartPlays(const TempDir& data, int level) {
  RunResult next = Petrun("--headless --bot win --data-dir " + data.path().string());
  ASSERT_EQ(next.exitCode, 0) << next.out;
  const auto lines = ResultLines(next.out);
  ASSERT_EQ(lines.size(), 1u) << next.out;
  EXPECT_TRUE(StartsWith(lines[0], Line(level, "win"))) << next.out;
}

// Plays the win bot on the data folder and kills it once the analytics file holds `count` events
// named `event`.
void KillOnceSent(const TempDir& data, int levels, const std::string& event, int count) {
  PetrunChild game("--headless --bot win --levels " + std::to_string(levels) + " --data-dir " + data.path().string(),
                   data.path() / "out.txt");
  ASSERT_TRUE(game.WaitFor([&] { return CountEvents(data.path(), event) == count; }))
      << ReadText(data.path() / "out.txt");
  ASSERT_TRUE(game.Kill()) << "the game ended before it could be killed";
}

TEST(GameRun, TheWinBotPlaysThreeLevelsFromStartUpAndTheNextStartGoesOnFromThere) {
  TempDir data;
  RunResult first = Petrun("--headless --bot win --levels 3 --data-dir " + data.path().string());
  ASSERT_EQ(first.exitCode, 0) << first.out;
  const auto lines = ResultLines(first.out);
  ASSERT_EQ(lines.size(), 3u) << first.out;
  for (int level = 1; level <= 3; ++level)
    EXPECT_TRUE(StartsWith(lines[level - 1], Line(level, "win time "))) << lines[level - 1];

  // Next was pressed on the third result screen too: the fourth level is the one to play.
  const Saved saved = ReadSaved(data.path());
  EXPECT_EQ(saved.curLevel, 4);
  EXPECT_EQ(saved.record.level, 4);
  for (int level = 1; level <= 3; ++level) EXPECT_EQ(Stars(saved, level), 3) << "level " << level;
  EXPECT_EQ(Stars(saved, 4), 0);

  ExpectTheNextStartPlays(data, 4);
}

// A lost level counts as played too: its events are sent and next leads on to the following one.
TEST(GameRun, EveryLevelSendsItsStartAndItsEndToTheAnalyticsFile) {
  TempDir data;
  RunResult r = Petrun("--headless --bot idle --levels 2 --data-dir " + data.path().string());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const auto events = AnalyticsEvents(data.path());
  ASSERT_EQ(events.size(), 4u) << ReadText(data.path() / "analytics.jsonl");
  const auto lines = ResultLines(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  for (int level = 1; level <= 2; ++level) {
    const nlohmann::json& start = events[2 * (level - 1)];
    const nlohmann::json& end = events[2 * (level - 1) + 1];
    EXPECT_EQ(start.value("event", ""), "level_start");
    EXPECT_EQ(start.value("level", ""), std::to_string(level));
    EXPECT_EQ(end.value("event", ""), "level_end");
    EXPECT_EQ(end.value("level", ""), std::to_string(level));
    EXPECT_EQ(end.value("win", true), lines[level - 1].find(" win ") != std::string::npos) << lines[level - 1];
  }
  EXPECT_EQ(ReadSaved(data.path()).curLevel, 3);
}

// Killed while level 2 runs: level 1 and the press of next are saved, the next start plays level 2.
TEST(GameRun, AKillInTheMiddleOfALevelLosesNoCompletedLevel) {
  TempDir data;
  ASSERT_NO_FATAL_FAILURE(KillOnceSent(data, 3, "level_start", 2));
  const Saved saved = ReadSaved(data.path());
  EXPECT_EQ(saved.curLevel, 2);
  EXPECT_EQ(Stars(saved, 1), 3);
  ExpectTheNextStartPlays(data, 2);
}

// Killed as the result screen opens: the level's stars are saved already. The counter moves on
// only with the press of next, so the next start plays whichever level the counter names.
TEST(GameRun, AKillAtTheResultScreenKeepsTheLevelJustFinished) {
  TempDir data;
  ASSERT_NO_FATAL_FAILURE(KillOnceSent(data, 2, "level_end", 1));
  const Saved saved = ReadSaved(data.path());
  EXPECT_EQ(Stars(saved, 1), 3);
  ASSERT_TRUE(saved.curLevel == 1 || saved.curLevel == 2) << saved.curLevel;
  ExpectTheNextStartPlays(data, saved.curLevel);
  EXPECT_EQ(Stars(ReadSaved(data.path()), 1), 3);
}

// Another program holds the saved progress while the game starts, and lets go during the first
// level: the game plays on a record it could not read, and that record never replaces the saved one.
TEST(GameRun, ProgressSavedBeforeAStartOnAHeldStoreIsNeitherLostNorLowered) {
  TempDir data;
  const std::string dir = " --data-dir " + data.path().string();
  ASSERT_EQ(Petrun("--headless --bot win --levels 2" + dir).exitCode, 0);
  const Saved before = ReadSaved(data.path());
  ASSERT_EQ(before.curLevel, 3);

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((data.path() / "prefs.sqlite").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(holder);
  const auto out = data.path() / "out.txt";
  PetrunChild game("--headless --bot win" + dir, out);
  const bool started = game.WaitFor([&] { return CountEvents(data.path(), "level_start") == 3; });
  sqlite3_close_v2(holder);  // mid-level
  ASSERT_TRUE(started) << ReadText(out);
  ASSERT_TRUE(game.WaitFor([&] { return ResultLines(ReadText(out)).size() == 1; })) << ReadText(out);
  game.WaitFor([] { return false; }, std::chrono::seconds(30));
  EXPECT_FALSE(game.Kill()) << "the game did not end by itself";
  EXPECT_NE(ReadText(out).find("held by another program"), std::string::npos) << ReadText(out);

  const Saved after = ReadSaved(data.path());
  EXPECT_GE(after.curLevel, before.curLevel);
  EXPECT_GE(after.record.level, before.record.level);
  for (int level = 1; level <= 2; ++level) EXPECT_EQ(Stars(after, level), 3) << "level " << level;
  ExpectTheNextStartPlays(data, before.curLevel);
}

std::vector<std::string> SettingsLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (StartsWith(line, "settings: ")) lines.push_back(line);
  return lines;
}

// The switches are set by touches on the settings panel; the next process's panel shows them.
TEST(GameRun, MusicAndSoundSwitchesSetOnThePanelHoldInTheNextProcess) {
  TempDir data;
  const std::string dir = " --data-dir " + data.path().string();
  RunResult first = Petrun("--headless --bot idle --music on --sound off" + dir);
  ASSERT_EQ(first.exitCode, 0) << first.out;
  EXPECT_EQ(SettingsLines(first.out),
            (std::vector<std::string>{"settings: music off sound on", "settings: music on sound off"}))
      << first.out;
  {
    engine::PreferenceStore store(data.path() / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("_GameSetting_BGM_", -1), 1);
    EXPECT_EQ(store.GetInt("_GameSetting_SoundEffect_", -1), 0);
  }
  RunResult second = Petrun("--headless --bot idle --sound on" + dir);
  ASSERT_EQ(second.exitCode, 0) << second.out;
  EXPECT_EQ(SettingsLines(second.out),
            (std::vector<std::string>{"settings: music on sound off", "settings: music on sound on"}))
      << second.out;
}

}  // namespace
