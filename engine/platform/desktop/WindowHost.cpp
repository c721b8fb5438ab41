#include "engine/platform/WindowHost.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/WindowPlacement.h"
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
    m_events = engine::SdlEventPump(nullptr);  // its pads close while SDL is still up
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
    m_placement = engine::WindowPlacement::Load(engine::prefs::Default()).FitTo(UsableDisplays());
    const engine::PixelRect r = m_placement.windowed.value_or(
        engine::PixelRect{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                          engine::WindowPlacement::defaultWidth, engine::WindowPlacement::defaultHeight});
    // (The size is in window points: on a high-DPI display the drawable has more pixels.)
    engine::GraphicsDevice::RequestContext();
    m_window = SDL_CreateWindow("Pet Run", r.x, r.y, r.width, r.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) return cannotOpen();
    m_events = engine::SdlEventPump(m_window);
    SDL_SetWindowMinimumSize(m_window, engine::WindowPlacement::minWidth, engine::WindowPlacement::minHeight);
    NoteWindowed();
    if (m_placement.fullscreen) SetFullscreen(true);
    auto renderer = engine::RenderSystem::Create(engine::GraphicsDevice::CreateForWindow(m_window));
    if (!renderer) return false;
    m_render = world.AddSystem(std::move(renderer));
    // The game is portrait: any window shape shows the whole picture at 9:16.
    m_render->device().SetAspect(9.0f / 16.0f);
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

  // The window as the player leaves it is where it opens next time.
  bool Close(engine::World&) override {
    NoteWindowed();
    m_placement.Save(engine::prefs::Default());
    return true;
  }

 private:
  static std::vector<engine::PixelRect> UsableDisplays() {
    std::vector<engine::PixelRect> out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect b;
      if (SDL_GetDisplayUsableBounds(i, &b) == 0) out.push_back({b.x, b.y, b.w, b.h});
    }
    return out;
  }

  // Remembers the windowed size and place (a fullscreen window's own are the display's).
  void NoteWindowed() {
    if (m_placement.fullscreen || !m_window) return;
    if (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    engine::PixelRect r;
    SDL_GetWindowPosition(m_window, &r.x, &r.y);
    SDL_GetWindowSize(m_window, &r.width, &r.height);
    m_placement.windowed = r;
  }

  void SetFullscreen(bool on) {
    NoteWindowed();  // while it is still a window: the size and place it goes back to
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      engine::log::Warning(std::string("fullscreen: ") + SDL_GetError());
      return;
    }
    m_placement.fullscreen = on;
  }

  void ApplySleepTimeout() {
    const int timeout = engine::Screen::sleepTimeout();
    if (m_sleepTimeout == timeout) return;
    m_sleepTimeout = timeout;
    engine::ApplySleepTimeout(timeout);
  }

  // The window's own keys (screenshot, fullscreen) and its placement; the rest is the game's input.
  void Pump(engine::World& world) {
    m_events.Pump(world, m_render->device().ContentRect(), [&](const SDL_Event& e) {
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (e.key.keysym.sym == SDLK_F12) Screenshot(world);
        if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
          SetFullscreen(!m_placement.fullscreen);
          return true;  // Alt+Enter is not the screen's Enter
        }
      }
      if (e.type == SDL_WINDOWEVENT &&
          (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED))
        NoteWindowed();
      return false;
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
    m_events.Rumble(strength, ms);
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
  engine::WindowPlacement m_placement;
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
