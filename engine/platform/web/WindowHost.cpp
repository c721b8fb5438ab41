#include "engine/platform/WindowHost.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr const char* kCanvas = "#canvas";
// The render size the game is tuned for: a phone's canvas is drawn at its device pixels up to it.
constexpr double kTunedWidth = 1080.0, kTunedHeight = 1920.0;

// The page's canvas: the page lays it out (portrait, letterboxed); here its drawing buffer follows
// its laid-out size in device pixels. The browser's animation frame paces the frames and presents.
class CanvasHost final : public engine::FrameHost {
 public:
  ~CanvasHost() override {
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_Quit();
  }

  std::unique_ptr<engine::Clock> MakeClock() override { return std::make_unique<engine::RealClock>(); }

  bool Open(engine::World& world) override {
    auto cannotOpen = [] {
      engine::log::Error(std::string("cannot draw on the page (") + SDL_GetError() + ")");
      return false;
    };
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, kCanvas);  // the page keeps its own keys
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");               // touches arrive once, as touches
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return cannotOpen();
    engine::GraphicsDevice::RequestContext();  // WebGL2, before the window
    const auto [w, h] = DrawingSize();
    m_window = SDL_CreateWindow("Pet Run", 0, 0, w, h, SDL_WINDOW_OPENGL);
    if (!m_window) return cannotOpen();
    m_size = {w, h};
    m_events = engine::SdlEventPump(m_window);
    auto renderer = engine::RenderSystem::Create(engine::GraphicsDevice::CreateForWindow(m_window));
    if (!renderer) return false;
    m_render = world.AddSystem(std::move(renderer));
    engine::AudioSystem::Of(world).UseSdlDevice();
    return true;
  }

  void BeginFrame(engine::World& world) override {
    FollowLayout();
    ApplySleepTimeout();
    m_events.Pump(world, m_render->device().ContentRect(), [&](const SDL_Event& e) {
      // A hidden page is a paused game (the page silences its sound meanwhile).
      if (e.type != SDL_WINDOWEVENT) return false;
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN) world.SetApplicationPaused(true);
      if (e.window.event == SDL_WINDOWEVENT_SHOWN) world.SetApplicationPaused(false);
      return false;
    });
  }

  void EndFrame(engine::World&) override { m_render->device().Present(); }

 private:
  struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
  };

  // The canvas's laid-out size in device pixels, scaled down to fit the tuned size.
  static Size DrawingSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    double width = std::max(1.0, cssWidth * ratio), height = std::max(1.0, cssHeight * ratio);
    const double fit = std::min({1.0, kTunedWidth / width, kTunedHeight / height});
    return {std::max(1, int(std::lround(width * fit))), std::max(1, int(std::lround(height * fit)))};
  }

  // The window is the drawing buffer: SDL then reports pointers in its pixels.
  void FollowLayout() {
    const Size size = DrawingSize();
    if (size == m_size) return;
    m_size = size;
    SDL_SetWindowSize(m_window, size.width, size.height);
  }

  void ApplySleepTimeout() {
    const int timeout = engine::Screen::sleepTimeout();
    if (m_sleepTimeout == timeout) return;
    m_sleepTimeout = timeout;
    engine::ApplySleepTimeout(timeout);
  }

  SDL_Window* m_window = nullptr;
  Size m_size;
  int m_sleepTimeout = -1000;  // none applied yet
  engine::RenderSystem* m_render = nullptr;
  engine::SdlEventPump m_events{nullptr};
};

// The screen wake lock, where the browser has one (it lapses while the page is hidden).
// clang-format off
EM_JS(void, petrun_keep_awake, (int keep), {
  if (!navigator.wakeLock) return;
  if (keep) {
    navigator.wakeLock.request('screen').then(function(lock) { Module.petrunWakeLock = lock; }, function() {});
  } else if (Module.petrunWakeLock) {
    Module.petrunWakeLock.release();
    Module.petrunWakeLock = null;
  }
});
// clang-format on

}  // namespace

namespace engine {

std::unique_ptr<FrameHost> CreateWindowHost() { return std::make_unique<CanvasHost>(); }

void ApplySleepTimeout(int sleepTimeout) { petrun_keep_awake(sleepTimeout == Screen::NeverSleep ? 1 : 0); }

}  // namespace engine
