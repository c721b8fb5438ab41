// petrun: the game, in a window or headless (the simulated clock, optionally drawn offscreen, for
// tests, benchmarks and machines without a display).
#include "Options.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/WindowHost.h"

#include <cstdio>
#include <string>
#include <vector>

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
  if (options->headless && options->frames < 0 && !options->screenshot.empty()) options->frames = 30;
  if (options->headless && options->frames < 0) {
    std::fprintf(stderr, "petrun: --headless needs --frames N until the game can end a run by itself\n");
    return 2;
  }

  const engine::LoopSettings loop{options->scene, options->frames};
  if (!options->headless) return engine::RunMainLoop(*engine::CreateWindowHost(), loop).ok ? 0 : 1;
  engine::HeadlessHost host({options->screenWidth, options->screenHeight, options->render, options->screenshot});
  const engine::LoopResult result = engine::RunMainLoop(host, loop);
  if (!result.ok) return 1;
  std::printf("petrun: %ld frames, %.3f s simulated\n", result.frames, result.seconds);
  if (!options->screenshot.empty()) std::printf("petrun: screenshot %s\n", options->screenshot.c_str());
  return 0;
}
