// Headless runs of the authored levels, each entered directly as the level list enters it and
// played through the HUD: the win bot wins every map, a pet that is never steered loses most of
// them, and a run repeats exactly, from the same bot or from its recorded input.
#include "PetrunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

namespace {

using testing_support::Petrun;
using testing_support::ReadText;
using testing_support::ResultLines;
using testing_support::RunResult;

// The run's one result line, "result: level N map M win|lose time T weight W".
std::string OnlyResult(const RunResult& r) {
  const auto lines = ResultLines(r.out);
  return lines.size() == 1 ? lines[0] : "(" + std::to_string(lines.size()) + " result lines)";
}

bool EndsWith(const RunResult& r, int level, const std::string& outcome) {
  const std::regex line("result: level " + std::to_string(level) + " map " + std::to_string(level) + " " + outcome +
                        " time [0-9]+(\\.[0-9]+)? weight [0-9]+(\\.[0-9]+)?");
  return std::regex_match(OnlyResult(r), line);
}

class EveryMap : public ::testing::TestWithParam<int> {};

TEST_P(EveryMap, TheWinBotWinsIt) {
  const int level = GetParam();
  RunResult r = Petrun("--headless --level " + std::to_string(level) + " --bot win");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(EndsWith(r, level, "win")) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryMap, ::testing::Range(1, 11));

TEST(LevelRun, APetThatIsNeverSteeredLosesAtLeastSixOfTheTenMaps) {
  int lost = 0;
  std::string outcomes;
  for (int level = 1; level <= 10; ++level) {
    RunResult r = Petrun("--headless --level " + std::to_string(level) + " --bot idle");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    if (EndsWith(r, level, "lose")) ++lost;
    outcomes += OnlyResult(r) + "\n";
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
  const std::string trace = ReadText(dir.path() / "a.trace");
  for (const char* event : {"\"levelStart\"", "\"food\"", "\"bossMet\"", "\"blow\"", "\"result\""})
    EXPECT_NE(trace.find(event), std::string::npos) << event << " missing from\n" << trace;
  EXPECT_EQ(ReadText(dir.path() / "b.trace"), trace);
  EXPECT_EQ(ReadText(dir.path() / "c.trace"), trace);
  EXPECT_EQ(OnlyResult(again), OnlyResult(first));
  EXPECT_EQ(OnlyResult(replay), OnlyResult(first));
  EXPECT_NE(ReadText(dir.path() / "run.json").find("\"type\":\"down\""), std::string::npos);
}

// Level 1 played from the keyboard and a pad (a script of key and stick events), recorded, and
// played again from that recording: the same run.
TEST(LevelRun, AKeyboardPlayedLevelReplaysFromItsRecording) {
  testing_support::TempDir dir;
  const auto p = [&](const char* name) { return (dir.path() / name).string(); };
  // The level is on screen from frame 70 or so; the first steering key starts it.
  std::string events = R"({"frame":120,"type":"keyDown","key":"RightArrow"},)"
                       R"({"frame":160,"type":"keyUp","key":"RightArrow"},)"
                       R"({"frame":200,"type":"axis","axis":"LeftX","value":-0.5},)"
                       R"({"frame":230,"type":"axis","axis":"LeftX","value":0},)";
  // Quick taps of Space all the way: attacks, should the pet get to the boss.
  for (int frame = 300; frame < 9000; frame += 12)
    events += R"({"frame":)" + std::to_string(frame) + R"(,"type":"keyDown","key":"Space"},{"frame":)" +
              std::to_string(frame + 3) + R"(,"type":"keyUp","key":"Space"},)";
  events.pop_back();
  dir.Write("keys.json", R"({"inputScript": 1, "events": [)" + events + "]}");
  RunResult played = Petrun("--headless --level 1 --replay " + p("keys.json") + " --record " + p("run.json") +
                            " --trace " + p("a.trace"));
  RunResult replay = Petrun("--headless --level 1 --replay " + p("run.json") + " --trace " + p("b.trace"));
  ASSERT_EQ(played.exitCode, 0) << played.out;
  ASSERT_EQ(replay.exitCode, 0) << replay.out;
  const std::string trace = ReadText(dir.path() / "a.trace");
  EXPECT_EQ(trace.rfind(R"({"frame":120,)", 0), 0u) << "the first steering key starts the level\n" << trace;
  EXPECT_NE(trace.find("\"levelStart\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("\"result\""), std::string::npos) << trace;
  EXPECT_EQ(ReadText(dir.path() / "b.trace"), trace);
  EXPECT_EQ(OnlyResult(replay), OnlyResult(played));
  const std::string recording = ReadText(dir.path() / "run.json");
  EXPECT_NE(recording.find(R"("type":"keyDown","key":"RightArrow")"), std::string::npos);
  EXPECT_NE(recording.find(R"("type":"axis","axis":"LeftX","value":-0.5)"), std::string::npos);
}

// Level 4 entered as the level list enters it: the counter is 4, so its start is reported as 4.
TEST(LevelRun, ARunWithoutAResultInTimeExitsWithThree) {
  testing_support::TempDir dir;
  RunResult r = Petrun("--headless --level 4 --bot idle --frames 120 --screen 270x480 --screenshot-every 60 " +
                       dir.path().string() + " --data-dir " + dir.path().string());
  EXPECT_EQ(r.exitCode, 3) << r.out;
  EXPECT_EQ(OnlyResult(r), "result: level 4 map 4 none time 2");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "frame_000060.png"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "frame_000120.png"));
  EXPECT_NE(ReadText(dir.path() / "analytics.jsonl").find(R"("event":"level_start","level":"4")"), std::string::npos)
      << ReadText(dir.path() / "analytics.jsonl");
}

TEST(LevelRun, AnUnreadableReplayIsAnErrorNotACrash) {
  testing_support::TempDir dir;
  dir.Write("bad.json", R"({"inputScript": 1, "events": [{"frame": 0}]})");
  RunResult r = Petrun("--headless --level 1 --replay " + (dir.path() / "bad.json").string());
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("input script"), std::string::npos) << r.out;
}

// Levels 1, 5 and 10 drawn every 600 frames on the way and at their result, and once more a second
// into the boss fight: the same run again, stopped there by its frame budget. Kept in the artefact
// folder.
TEST(LevelRun, ScreenshotsOfLevelsOnTheWayAndAtTheBoss) {
  const std::filesystem::path out = std::filesystem::path(PETRUN_ARTEFACT_DIR) / "levels";
  const std::regex bossMet(R"(\{"frame":([0-9]+),[^\n]*"event":"bossMet")");
  for (int level : {1, 5, 10}) {
    const std::string play = "--headless --level " + std::to_string(level) + " --bot win --screen 540x960 ";
    const auto dir = out / ("level" + std::to_string(level));
    std::filesystem::remove_all(dir);
    RunResult r = Petrun(play + "--screenshot-every 600 " + dir.string() + " --screenshot " +
                         (dir / "result.png").string() + " --trace " + (dir / "run.trace").string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "frame_000600.png")) << dir;
    EXPECT_TRUE(std::filesystem::exists(dir / "result.png")) << dir;

    const std::string trace = ReadText(dir / "run.trace");
    std::smatch met;
    ASSERT_TRUE(std::regex_search(trace, met, bossMet)) << trace;
    const long fight = std::stol(met[1].str()) + 60;
    RunResult atBoss =
        Petrun(play + "--frames " + std::to_string(fight) + " --screenshot " + (dir / "boss.png").string());
    EXPECT_EQ(atBoss.exitCode, 3) << atBoss.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "boss.png")) << dir;
  }
}

// The S key takes one screenshot per press, however long it is held: here two presses, of 10
// frames and 1 frame, during a level. The screenshots go beside the application data folder, so
// the run gets one of its own that links to the real one.
TEST(LevelRun, EachPressOfSTakesOneScreenshot) {
  testing_support::TempDir dir;
  std::filesystem::create_directory_symlink(std::filesystem::absolute(PETRUN_SOURCE_DIR "/Assets"),
                                            dir.path() / "Assets");
  dir.Write("keys.json", R"({"inputScript": 1, "events": [
      {"frame": 120, "type": "keyDown", "key": "S"}, {"frame": 130, "type": "keyUp", "key": "S"},
      {"frame": 140, "type": "keyDown", "key": "S"}, {"frame": 141, "type": "keyUp", "key": "S"}]})");
  RunResult r = Petrun("--headless --level 1 --frames 160 --screen 270x480 --render --assets " +
                       (dir.path() / "Assets").string() + " --replay " + (dir.path() / "keys.json").string() +
                       " --data-dir " + (dir.path() / "data").string());
  EXPECT_EQ(r.exitCode, 3) << r.out;
  std::vector<std::string> shots;
  std::error_code ec;  // no folder: no screenshot
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "Screenshots", ec))
    shots.push_back(e.path().filename().string());
  std::sort(shots.begin(), shots.end());
  EXPECT_EQ(shots, (std::vector<std::string>{"screenshot_1.png", "screenshot_2.png"}));
}

}  // namespace
