#include "engine/platform/MainLoop.h"

namespace engine {

LoopResult RunMainLoop(FrameHost& host, const LoopSettings& settings) {
  LoopResult result;
  World world(host.MakeClock());
  if (!host.Open(world) || !world.LoadScene(settings.scene)) return result;
  while ((settings.frames < 0 || result.frames < settings.frames) && !world.quitRequested()) {
    host.BeginFrame(world);
    if (settings.feeder) settings.feeder->Feed(world, InputSystem::Of(world));
    world.Frame();
    host.EndFrame(world);
    ++result.frames;
  }
  result.seconds = world.time().unscaledTime;
  result.timings = world.frameTimings();
  result.ok = host.Close(world);
  return result;
}

}  // namespace engine
