#include "PetrunProcess.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using testing_support::Petrun;
using testing_support::RunResult;

// A file that can't be opened yields no bytes rather than an exception, so callers assert the
// returned pointer before they read pixels.
std::shared_ptr<engine::Texture2D> ReadScreenshot(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::Texture2D::DecodePNG(bytes, file.string());
}

TEST(Headless, RunsTheRequestedFramesOnTheSimulatedClock) {
  RunResult r = Petrun("--headless --frames 120");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // 120 frames in 2.000 s means a fixed step of 1/60 s, however long the run really takes.
  EXPECT_NE(r.out.find("petrun: 120 frames, 2.000 s simulated"), std::string::npos) << r.out;
}

TEST(Headless, BadArgumentsExplainThemselves) {
  struct Case {
    const char* args;
    const char* says;
  };
  for (const Case& c :
       {Case{"--frames", "--frames needs a value"}, Case{"--headless --frames ten", "not 'ten'"},
        Case{"--screen 10", "WIDTHxHEIGHT"}, Case{"--fly", "unknown argument '--fly'"},
        Case{"--headless --level 0", "level number of 1 or more"},
        Case{"--headless --level 1 --bot fly", "win or idle"}, Case{"--headless --levels 0", "1 or more"},
        Case{"--bot idle", "add --headless"}, Case{"--level 2", "add --headless"},
        Case{"--headless --bot win --scene Scene/Showcase/PetShowcase", "start-up scene"},
        Case{"--headless --level 1 --bot win --replay r.json", "choose one"},
        Case{"--headless --screenshot-every 0 shots", "1 or more"}, Case{"--headless", "--frames N, or --bot"},
        Case{"--headless --frames 1 --data-dir ''", "--data-dir needs a folder"},
        // Sizes past what the device can make: more pixels than a frame may hold, a side past the driver's.
        Case{"--headless --frames 1 --render --screen 2147483647x1", "2147483647x1 has more than 67108864 pixels"},
        Case{"--headless --frames 1 --render --screen 16384x16384", "more than 67108864 pixels"},
        Case{"--headless --frames 1 --render --screen 100000x8", "past this device's largest"}}) {
    RunResult r = Petrun(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

TEST(Headless, VersionNamesTheVersionAndTheCommitOfTheBuild) {
  RunResult r = Petrun("--version");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.rfind("petrun " PETRUN_VERSION " (commit ", 0), 0u) << r.out;
  EXPECT_EQ(r.out.find("(commit )"), std::string::npos) << r.out;
}

TEST(Headless, AMissingAssetsFolderIsAnErrorNotACrash) {
  RunResult r = Petrun("--headless --frames 1 --assets /nonexistent/petrun-assets");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("scene 'Scene/Startup' not found"), std::string::npos) << r.out;
}

TEST(Headless, ARelativeAssetsFolderIsTakenFromWhereTheGameStarts) {
  const auto assets = std::filesystem::relative(std::filesystem::path(PETRUN_SOURCE_DIR) / "Assets");
  ASSERT_TRUE(assets.is_relative()) << assets;
  RunResult r = Petrun("--headless --frames 1 --assets " + assets.string());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find("not found"), std::string::npos) << r.out;
}

// A full disk under the trace (its first event comes at frame 75): the run says what failed
// instead of ending quietly with 1.
TEST(Headless, ATraceThatCannotBeWrittenSaysSo) {
  RunResult r = Petrun("--headless --bot idle --level 1 --frames 120 --trace /dev/full");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("petrun: cannot write the trace '/dev/full': No space left on device"), std::string::npos)
      << r.out;
}

// An assets folder whose start-up scene has no game shell: nothing can be played, so the run
// ends at once instead of waiting out the level's budget.
TEST(Headless, AStartUpSceneWithoutTheGameShellEndsAtOnce) {
  testing_support::TempDir assets;
  assets.Write("Resources/Scene/Startup.scene", R"({"roots": [{"name": "Nothing"}]})");
  RunResult r = Petrun("--headless --bot win --assets " + assets.path().string());
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("petrun: the start-up scene has no game shell"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("result: "), std::string::npos) << r.out;
}

// The engine demo drawn offscreen: HUD bar and title, the tap button, the lit cube in fog.
TEST(Headless, RenderedScreenshotShowsTheEngineDemo) {
  const std::filesystem::path shot = std::filesystem::path(PETRUN_ARTEFACT_DIR) / "engine_demo.png";
  // A picture left by an earlier run would otherwise let the test pass even if this run wrote
  // none.
  std::filesystem::remove(shot);
  RunResult r =
      Petrun("--headless --scene Scene/Showcase/EngineDemo --screenshot " + shot.string() + " --screen 540x960");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto png = ReadScreenshot(shot);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width(), 540);
  ASSERT_EQ(png->height(), 960);
  // GetPixel counts rows from the bottom, while the positions here are measured from the top: row
  // 50 of 960 is read as y = 909.
  auto at = [&](int x, int yFromTop) { return png->GetPixel(x, png->height() - 1 - yFromTop); };
  // Top bar: dark blue-grey, with white title text somewhere across its middle.
  engine::Color bar = at(20, 50);
  EXPECT_LT(bar.r, 0.4f);
  EXPECT_LT(bar.g, 0.4f);
  int white = 0;
  // Scans a single row of 240 pixels; more than 10 nearly white ones count as lettering, so the
  // exact glyph shapes don't matter.
  for (int x = 150; x < 390; ++x)
    if (engine::Color c = at(x, 50); c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
  EXPECT_GT(white, 10) << "no title text in the top bar";
  // The button: orange, its label white.
  engine::Color button = at(150, 830);
  EXPECT_GT(button.r, 0.8f);
  EXPECT_LT(button.b, 0.35f);
  // The cube: warm orange, brighter in red than blue; the fogged sky above it: pale blue.
  engine::Color cube = at(270, 480);
  EXPECT_GT(cube.r, cube.b + 0.3f);
  engine::Color sky = at(40, 130);
  EXPECT_GT(sky.b, 0.8f);
  EXPECT_GT(sky.b, sky.r);
}

// The game's start-up scene opens on the splash: the studio's paw badge, orange on cream.
TEST(Headless, TheStartUpSceneOpensOnTheSplash) {
  const std::filesystem::path shot = std::filesystem::path(PETRUN_ARTEFACT_DIR) / "splash.png";
  std::filesystem::remove(shot);
  RunResult r = Petrun("--headless --frames 60 --screenshot " + shot.string() + " --screen 540x960");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto png = ReadScreenshot(shot);
  ASSERT_TRUE(png);
  // The same flip as in the demo test: y is given from the top edge.
  auto at = [&](int x, int yFromTop) { return png->GetPixel(x, png->height() - 1 - yFromTop); };
  engine::Color badge = at(180, 470);
  EXPECT_GT(badge.r, 0.9f);
  EXPECT_LT(badge.b, 0.4f);
  engine::Color paper = at(20, 20);
  EXPECT_GT(paper.r, 0.95f);
  EXPECT_GT(paper.b, 0.8f);
}

}  // namespace
