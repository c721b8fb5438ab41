#pragma once
// Headless play, for tests, benchmarks and machines without a display: the simulated clock at
// 60 frames a second, the screen size as told, drawn offscreen only when asked. Without `render`
// only the frames that become pictures are drawn (the last one is drawn again at the end).
#include "engine/platform/MainLoop.h"

#include <filesystem>

namespace engine {

class RenderSystem;

class HeadlessHost final : public FrameHost {
 public:
  struct Settings {
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool render = false;
    std::filesystem::path screenshot;  // PNG of the last frame (drawn even without `render`)
    // Every this many frames a PNG "frame_NNNNNN.png" (the frame number) into screenshotDir; 0: none.
    int screenshotEvery = 0;
    std::filesystem::path screenshotDir;
  };
  explicit HeadlessHost(Settings settings) : m_settings(std::move(settings)) {}

  std::unique_ptr<Clock> MakeClock() override;
  bool Open(World& world) override;
  void BeginFrame(World& world) override;
  void EndFrame(World& world) override;
  bool Close(World& world) override;

 private:
  Settings m_settings;
  RenderSystem* m_render = nullptr;
};

}  // namespace engine
