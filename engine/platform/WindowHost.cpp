#include "engine/platform/WindowHost.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopServices.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

engine::KeyCode KeyFromSdl(SDL_Keycode k) {
  using engine::KeyCode;
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
  }
}

// Touch fingers get small ids (0, 1, ...) in order of arrival; a lifted finger's id is reused.
class FingerIds {
 public:
  int Down(SDL_FingerID f) {
    int id = 0;
    while (std::any_of(m_ids.begin(), m_ids.end(), [&](auto& p) { return p.second == id; })) ++id;
    m_ids[f] = id;
    return id;
  }
  int Find(SDL_FingerID f) const {
    auto it = m_ids.find(f);
    return it == m_ids.end() ? -2 : it->second;
  }
  void Up(SDL_FingerID f) { m_ids.erase(f); }

 private:
  std::map<SDL_FingerID, int> m_ids;
};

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

  // Window points to screen pixels, origin bottom-left.
  engine::Vector2 FromWindow(float x, float y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    return {x * dw / ww, dh - y * dh / wh};
  }
  engine::Vector2 FromTouch(float nx, float ny) const {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    return {nx * dw, (1.0f - ny) * dh};
  }

  void Pump(engine::World& world) {
    auto& in = engine::InputSystem::Of(world);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: world.RequestQuit(); break;
        case SDL_KEYDOWN:
          if (e.key.repeat) break;
          if (e.key.keysym.sym == SDLK_F12) Screenshot(world);
          in.KeyDown(KeyFromSdl(e.key.keysym.sym));
          break;
        case SDL_KEYUP: in.KeyUp(KeyFromSdl(e.key.keysym.sym)); break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) in.PointerDown(-1, FromWindow(e.button.x, e.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT) in.PointerUp(-1, FromWindow(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION: in.PointerMove(-1, FromWindow(e.motion.x, e.motion.y)); break;
        case SDL_FINGERDOWN:
          in.PointerDown(m_fingers.Down(e.tfinger.fingerId), FromTouch(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERMOTION:
          if (int id = m_fingers.Find(e.tfinger.fingerId); id >= 0)
            in.PointerMove(id, FromTouch(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERUP:
          if (int id = m_fingers.Find(e.tfinger.fingerId); id >= 0) {
            in.PointerUp(id, FromTouch(e.tfinger.x, e.tfinger.y));
            m_fingers.Up(e.tfinger.fingerId);
          }
          break;
        case SDL_CONTROLLERDEVICEADDED:
          if (auto* c = SDL_GameControllerOpen(e.cdevice.which)) m_controllers.push_back(c);
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            world.SetApplicationPaused(true);
          else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
            world.SetApplicationPaused(false);
          break;
        default: break;
      }
    }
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
  FingerIds m_fingers;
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
