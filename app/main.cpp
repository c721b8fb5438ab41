// petrun: the game, in a window or headless (the simulated clock, optionally drawn offscreen, for
// tests, benchmarks and machines without a display).
#include "LevelRun.h"
#include "Options.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/WindowHost.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Exit status: 0 when the level reached its result, 3 when it reached none in time, 1 on errors.
int RunLevel(engine::HeadlessHost& host, engine::LoopSettings loop, const Options& options) {
  auto run = LevelRun::Create(options);
  if (!run) return 1;
  loop.scene = LevelRun::ScenePath;
  loop.feeder = run.get();
  const engine::LoopResult result = engine::RunMainLoop(host, loop);
  const bool finished = run->Finish();
  if (!result.ok || !finished || run->failed()) return 1;
  if (!options.screenshot.empty()) std::printf("petrun: screenshot %s\n", options.screenshot.c_str());
  std::printf("%s\n", run->ResultLine(result.seconds).c_str());
  return run->reachedResult() ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "petrun: %s\n%s", error.c_str(), Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  engine::log::SetVerbose(options->verbose);
  if (!options->dataDir.empty()) engine::paths::SetUserDataDir(options->dataDir);
  if (!options->assetsDir.empty()) engine::paths::SetDataPath(options->assetsDir);
  // A level runs to its result, for at most three minutes of simulated time.
  if (options->level > 0 && options->frames < 0) options->frames = 3 * 60 * 60;
  if (options->headless && options->frames < 0 && !options->screenshot.empty()) options->frames = 30;
  if (options->headless && options->frames < 0) {
    std::fprintf(stderr, "petrun: --headless needs --frames N until the game can end a run by itself\n");
    return 2;
  }

  engine::LoopSettings loop{options->scene, options->frames};
  if (!options->headless) return engine::RunMainLoop(*engine::CreateWindowHost(), loop).ok ? 0 : 1;
  if (options->screenshotEvery > 0) {
    std::error_code ec;
    std::filesystem::create_directories(options->screenshotDir, ec);
    if (ec) {
      std::fprintf(stderr, "petrun: cannot make the folder '%s': %s\n", options->screenshotDir.c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  engine::HeadlessHost host({options->screenWidth, options->screenHeight, options->render, options->screenshot,
                             options->screenshotEvery, options->screenshotDir});
  if (options->level > 0) return RunLevel(host, loop, *options);
  const engine::LoopResult result = engine::RunMainLoop(host, loop);
  if (!result.ok) return 1;
  std::printf("petrun: %ld frames, %.3f s simulated\n", result.frames, result.seconds);
  if (!options->screenshot.empty()) std::printf("petrun: screenshot %s\n", options->screenshot.c_str());
  return 0;
}
