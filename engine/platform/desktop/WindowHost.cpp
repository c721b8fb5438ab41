#include "engine/platform/WindowHost.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopServices.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

class WindowHost final : public engine::FrameHost {
 public:
  ~WindowHost() override {
    engine::haptics::SetSink(nullptr);
    for (auto* c : m_controllers) SDL_GameControllerClose(c);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_Quit();
  }

  std::unique_ptr<engine::Clock> MakeClock() override { return std::make_unique<engine::RealClock>(); }

  bool Open(engine::World& world) override {
    auto cannotOpen = [] {
      engine::log::Error(std::string("cannot open a window (") + SDL_GetError() + "); run with --headless");
      return false;
    };
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) return cannotOpen();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    engine::GraphicsDevice::RequestContext();
    m_window = SDL_CreateWindow("Pet Run", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) return cannotOpen();
    m_events = engine::SdlEventPump(m_window);
    auto renderer = engine::RenderSystem::Create(engine::GraphicsDevice::CreateForWindow(m_window));
    if (!renderer) return false;
    m_render = world.AddSystem(std::move(renderer));
    m_render->device().SetVSync(true);
    engine::AudioSystem::Of(world).UseSdlDevice();
    engine::haptics::SetSink([this](engine::HapticImpact i) { Rumble(i); });
    return true;
  }

  void BeginFrame(engine::World& world) override {
    m_frameStart = SDL_GetPerformanceCounter();
    ApplySleepTimeout();
    Pump(world);
  }

  void EndFrame(engine::World& world) override {
    m_render->device().Present();
    Pace(world);
  }

 private:
  void ApplySleepTimeout() {
    const int timeout = engine::Screen::sleepTimeout();
    if (m_sleepTimeout == timeout) return;
    m_sleepTimeout = timeout;
    engine::ApplySleepTimeout(timeout);
  }

  void Pump(engine::World& world) {
    m_events.Pump(world, [&](const SDL_Event& e) {
      if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12) Screenshot(world);
      if (e.type == SDL_CONTROLLERDEVICEADDED)
        if (auto* c = SDL_GameControllerOpen(e.cdevice.which)) m_controllers.push_back(c);
    });
  }

  // Sleeps off what is left of the frame at the target frame rate (none: as fast as it goes).
  void Pace(engine::World& world) {
    const int fps = world.time().targetFrameRate;
    if (fps <= 0) return;
    const double budget = 1.0 / fps;
    const double spent = double(SDL_GetPerformanceCounter() - m_frameStart) / double(SDL_GetPerformanceFrequency());
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }

  void Rumble(engine::HapticImpact impact) {
    const Uint16 strength = impact == engine::HapticImpact::Heavy    ? 0xFFFF
                            : impact == engine::HapticImpact::Medium ? 0xA000
                                                                     : 0x5000;
    const Uint32 ms = impact == engine::HapticImpact::Heavy ? 60 : 35;
    for (auto* c : m_controllers) SDL_GameControllerRumble(c, strength, strength, ms);
  }

  void Screenshot(engine::World& world) {
    namespace fs = std::filesystem;
    fs::path dir = engine::paths::ScreenshotsDir();
    int n = 0;
    while (fs::exists(dir / ("screenshot" + std::to_string(n) + ".png"))) ++n;
    fs::path file = dir / ("screenshot" + std::to_string(n) + ".png");
    if (m_render->CaptureScreenshot(world, file)) engine::log::Info("screenshot " + file.string());
  }

  SDL_Window* m_window = nullptr;
  std::optional<int> m_sleepTimeout;  // unset until the first frame applies the setting
  engine::RenderSystem* m_render = nullptr;
  engine::SdlEventPump m_events{nullptr};
  std::vector<SDL_GameController*> m_controllers;
  Uint64 m_frameStart = 0;
};

}  // namespace

namespace engine {

std::unique_ptr<FrameHost> CreateWindowHost() { return std::make_unique<WindowHost>(); }

void ApplySleepTimeout(int sleepTimeout) {
  if (sleepTimeout == Screen::NeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace engine
