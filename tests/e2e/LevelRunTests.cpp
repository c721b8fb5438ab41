// Headless runs of the authored levels through the real touch controls: the win bot wins every
// map, a pet that is never steered loses most of them, and a run repeats exactly, from the same
// bot or from its recorded input.
#include "PetrunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

using testing_support::Petrun;
using testing_support::RunResult;

std::string LastLine(const std::string& out) {
  std::string s = out;
  while (!s.empty() && s.back() == '\n') s.pop_back();
  const auto nl = s.rfind('\n');
  return nl == std::string::npos ? s : s.substr(nl + 1);
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// "result: level N map M win|lose time T weight W" as the run's last line.
bool EndsWith(const RunResult& r, int level, const std::string& outcome) {
  const std::regex line("result: level " + std::to_string(level) + " map " + std::to_string(level) + " " + outcome +
                        " time [0-9]+(\\.[0-9]+)? weight [0-9]+(\\.[0-9]+)?");
  return std::regex_match(LastLine(r.out), line);
}

class EveryMap : public ::testing::TestWithParam<int> {};

TEST_P(EveryMap, TheWinBotWinsIt) {
  const int level = GetParam();
  RunResult r = Petrun("--headless --level " + std::to_string(level) + " --bot win");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(EndsWith(r, level, "win")) << LastLine(r.out);
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryMap, ::testing::Range(1, 11));

TEST(LevelRun, APetThatIsNeverSteeredLosesAtLeastSixOfTheTenMaps) {
  int lost = 0;
  std::string outcomes;
  for (int level = 1; level <= 10; ++level) {
    RunResult r = Petrun("--headless --level " + std::to_string(level) + " --bot idle");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    if (EndsWith(r, level, "lose")) ++lost;
    outcomes += LastLine(r.out) + "\n";
  }
  EXPECT_GE(lost, 6) << outcomes;
}

// Map 3 played by the bot twice, and once more from the first run's recorded input.
TEST(LevelRun, ARunRepeatsExactlyFromTheSameBotAndFromItsRecording) {
  testing_support::TempDir dir;
  const auto p = [&](const char* name) { return (dir.path() / name).string(); };
  RunResult first = Petrun("--headless --level 3 --bot win --record " + p("run.json") + " --trace " + p("a.trace"));
  RunResult again = Petrun("--headless --level 3 --bot win --trace " + p("b.trace"));
  RunResult replay = Petrun("--headless --level 3 --replay " + p("run.json") + " --trace " + p("c.trace"));
  ASSERT_EQ(first.exitCode, 0) << first.out;
  ASSERT_EQ(again.exitCode, 0) << again.out;
  ASSERT_EQ(replay.exitCode, 0) << replay.out;
  const std::string trace = ReadFile(dir.path() / "a.trace");
  for (const char* event : {"\"levelStart\"", "\"food\"", "\"bossMet\"", "\"blow\"", "\"result\""})
    EXPECT_NE(trace.find(event), std::string::npos) << event << " missing from\n" << trace;
  EXPECT_EQ(ReadFile(dir.path() / "b.trace"), trace);
  EXPECT_EQ(ReadFile(dir.path() / "c.trace"), trace);
  EXPECT_EQ(LastLine(again.out), LastLine(first.out));
  EXPECT_EQ(LastLine(replay.out), LastLine(first.out));
  EXPECT_NE(ReadFile(dir.path() / "run.json").find("\"type\":\"down\""), std::string::npos);
}

TEST(LevelRun, ARunWithoutAResultInTimeExitsWithThree) {
  testing_support::TempDir dir;
  RunResult r = Petrun("--headless --level 11 --bot idle --frames 120 --screen 270x480 --screenshot-every 60 " +
                       dir.path().string());
  EXPECT_EQ(r.exitCode, 3) << r.out;
  EXPECT_EQ(LastLine(r.out), "result: level 1 map 1 none time 2") << "level 11 is the first of the next cycle";
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "frame_000060.png"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "frame_000120.png"));
}

TEST(LevelRun, AnUnreadableReplayIsAnErrorNotACrash) {
  testing_support::TempDir dir;
  dir.Write("bad.json", R"({"inputScript": 1, "events": [{"frame": 0}]})");
  RunResult r = Petrun("--headless --level 1 --replay " + (dir.path() / "bad.json").string());
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("input script"), std::string::npos) << r.out;
}

// Levels 1, 5 and 10 drawn every 600 frames on the way and at their end, the boss beaten, kept in
// the artefact folder.
TEST(LevelRun, ScreenshotsOfLevelsOnTheWayAndAtTheBoss) {
  const std::filesystem::path out = std::filesystem::path(PETRUN_ARTEFACT_DIR) / "levels";
  for (int level : {1, 5, 10}) {
    const std::string name = std::to_string(level);
    const auto dir = out / ("level" + name);
    std::filesystem::remove_all(dir);
    RunResult r = Petrun("--headless --level " + name + " --bot win --screen 540x960 --screenshot-every 600 " +
                         dir.string() + " --screenshot " + (dir / "boss.png").string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "frame_000600.png")) << dir;
    EXPECT_TRUE(std::filesystem::exists(dir / "boss.png")) << dir;
  }
}

}  // namespace
