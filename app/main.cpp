// petrun: the game, in a window or headless (the simulated clock, optionally drawn offscreen, for
// tests, benchmarks and machines without a display).
#include "DesktopShell.h"
#include "Options.h"
#include "engine/base/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/base/Paths.h"
#include "engine/render/RenderSystem.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int RunHeadless(const Options& o) {
  engine::Screen::SetSize(o.screenWidth, o.screenHeight);
  engine::World world(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
  engine::RenderSystem* render = nullptr;
  if (o.render) {
    render = world.AddSystem(
        engine::RenderSystem::Create(engine::GraphicsDevice::CreateOffscreen(o.screenWidth, o.screenHeight)));
    if (!render) return 1;
  }
  if (!world.LoadScene(o.scene)) return 1;
  long frames = 0;
  while ((o.frames < 0 || frames < o.frames) && !world.quitRequested()) {
    world.Frame();
    ++frames;
  }
  std::printf("petrun: %ld frames, %.3f s simulated\n", frames, world.time().unscaledTime);
  if (!o.screenshot.empty()) {
    if (!render->CaptureScreenshot(world, o.screenshot)) return 1;
    std::printf("petrun: screenshot %s\n", o.screenshot.c_str());
  }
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
  engine::log::SetVerbose(options->verbose);
  if (!options->dataDir.empty()) engine::paths::SetUserDataDir(options->dataDir);
  if (!options->assetsDir.empty()) engine::paths::SetDataPath(options->assetsDir);
  if (!options->headless) return RunWindow(*options);
  if (options->frames < 0 && !options->screenshot.empty()) options->frames = 30;
  if (options->frames < 0) {
    std::fprintf(stderr, "petrun: --headless needs --frames N until the game can end a run by itself\n");
    return 2;
  }
  return RunHeadless(*options);
}
