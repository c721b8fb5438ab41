// petrun: the game, in a window or headless (the simulated clock, optionally drawn offscreen, for
// tests, benchmarks and machines without a display).
#include "GameRun.h"
#include "Options.h"
#include "VersionText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/GraphicsDevice.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The window's keys: Escape quits (as the window's close button does) unless a screen took it to
// close a panel. The frame that saw the press has run: its keys are still the input's.
class WindowKeys final : public engine::InputFeeder {
 public:
  void Feed(engine::World& world, engine::InputSystem& input) override {
    if (input.GetKeyDown(engine::KeyCode::Escape) && !input.Used(engine::KeyCode::Escape)) world.RequestQuit();
  }
};

// Exit status: 0 when every level reached its result, 3 when one reached none in time, 1 on errors.
int RunGame(engine::HeadlessHost& host, engine::LoopSettings loop, const Options& options) {
  auto run = GameRun::Create(options);
  if (!run) return 1;
  loop.feeder = run.get();
  loop.frames = -1;  // each level has its own budget
  const engine::LoopResult result = engine::RunMainLoop(host, loop);
  const bool finished = run->Finish();
  if (!result.ok || !finished || run->failed()) return 1;
  if (!options.screenshot.empty()) std::printf("petrun: screenshot %s\n", options.screenshot.c_str());
  return run->timedOut() ? 3 : 0;
}

int Run(const Options& options) {
  engine::LoopSettings loop{options.scene, options.frames};
  if (!options.headless) {
    WindowKeys keys;
    loop.feeder = &keys;
    return engine::RunMainLoop(*engine::CreateWindowHost(), loop).ok ? 0 : 1;
  }
  if (options.screenshotEvery > 0) {
    std::error_code ec;
    std::filesystem::create_directories(options.screenshotDir, ec);
    if (ec) {
      std::fprintf(stderr, "petrun: cannot make the folder '%s': %s\n", options.screenshotDir.c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  engine::HeadlessHost host({options.screenWidth, options.screenHeight, options.render, options.screenshot,
                             options.screenshotEvery, options.screenshotDir});
  if (options.play) return RunGame(host, loop, options);
  const engine::LoopResult result = engine::RunMainLoop(host, loop);
  if (!result.ok) return 1;
  std::printf("petrun: %ld frames, %.3f s simulated\n", result.frames, result.seconds);
  if (!options.screenshot.empty()) std::printf("petrun: screenshot %s\n", options.screenshot.c_str());
  return 0;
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
  if (options->version) {
    std::printf("petrun %s\n", VersionText().c_str());
    return 0;
  }
  engine::log::SetVerbose(options->verbose);
  if (!options->dataDir.empty()) engine::paths::SetUserDataDir(options->dataDir);
  if (!options->assetsDir.empty()) engine::paths::SetDataPath(options->assetsDir);
  if (options->headless && !options->play && options->frames < 0 && !options->screenshot.empty()) options->frames = 30;
  if (options->headless && !options->play && options->frames < 0) {
    std::fprintf(stderr, "petrun: --headless needs --frames N, or --bot to play the game\n");
    return 2;
  }
  // A screen the device cannot make is a bad argument, found before anything runs.
  if (options->headless && (options->render || !options->screenshot.empty() || options->screenshotEvery > 0)) {
    if (const std::string problem =
            engine::GraphicsDevice::OffscreenSizeProblem(options->screenWidth, options->screenHeight);
        !problem.empty()) {
      std::fprintf(stderr, "petrun: --screen %s\n%s", problem.c_str(), Usage());
      return 2;
    }
  }
  const int status = Run(*options);
  // Every change is in the store already; closing it folds its log into the file.
  engine::prefs::ResetDefault();
  return status;
}
