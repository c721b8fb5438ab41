/*
 * Runs the game in a desktop SDL window: opens the window, renderer, sound and rumble, feeds input
 * to the world, presents and paces the frames, and remembers the window's placement. Open has to
 * succeed before the frame calls, because they use the window and render system it sets up. A
 * frame runs from BeginFrame, which stamps the time and drains SDL's events, to EndFrame, which
 * presents and sleeps off the rest. Window events and the fullscreen switch keep m_placement
 * current, and Close writes it to the preferences.
 */
#include "engine/platform/WindowHost.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The three ranges rely on KeyCode running without gaps in the same order as SDL's codes: SDLK_5
// is 5 past SDLK_0 and becomes KeyCode::Alpha0 + 5.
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

// Buttons without a case, such as the shoulders, give None, which callers test for before sending
// a key.
engine::KeyCode PadButtonKey(Uint8 button) {
  using engine::KeyCode;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadB;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::PadY;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::PadBack;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PadDown;
    default: return KeyCode::None;
  }
}

// A stick axis, -1..1 with up positive (SDL's y grows downwards).
float PadAxisValue(SDL_GameControllerAxis axis, Sint16 raw) {
  // Full negative deflection is -32768, which would give about -1.00003; the max holds it at -1.
  const float v = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
  return axis == SDL_CONTROLLER_AXIS_LEFTY ? -v : v;
}

// Touch fingers get small ids (0, 1, ...) in order of arrival; a lifted finger's id is reused.
class FingerIds {
 public:
  // Searches upwards from 0 for an id no finger holds: if 0 and 2 are down, the next finger gets
  // 1.
  int Down(SDL_FingerID f) {
    int id = 0;
    while (std::any_of(m_ids.begin(), m_ids.end(), [&](auto& p) { return p.second == id; })) ++id;
    m_ids[f] = id;
    return id;
  }
  // Gives -2 for a finger that is not down, which cannot be mistaken for the mouse's -1.
  int Find(SDL_FingerID f) const {
    auto it = m_ids.find(f);
    return it == m_ids.end() ? -2 : it->second;
  }
  void Up(SDL_FingerID f) { m_ids.erase(f); }

 private:
  std::map<SDL_FingerID, int> m_ids;
};

// Owns the window and the pad handles. The renderer belongs to the world once Open has added it,
// and m_render only points at it, so the world has to be there for as long as frames run.
class WindowHost final : public engine::FrameHost {
 public:
  // The haptics sink goes first because it captures `this` and uses the pads closed next. Pads and
  // window are released before SDL_Quit ends the subsystems they belong to. SDL_Quit may also be
  // called after a failed SDL_Init, so this works when Open gave up early.
  ~WindowHost() override {
    engine::haptics::SetSink(nullptr);
    for (auto& [id, c] : m_controllers) SDL_GameControllerClose(c);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_Quit();
  }

  std::unique_ptr<engine::Clock> MakeClock() override { return std::make_unique<engine::RealClock>(); }

  bool Open(engine::World& world) override {
    // Reads SDL_GetError when called, so it has to follow the failing SDL call directly, before
    // another one can replace the message.
    auto cannotOpen = [] {
      engine::log::Error(std::string("cannot open a window (") + SDL_GetError() + "); run with --headless");
      return false;
    };
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) return cannotOpen();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    // Needs SDL's video subsystem running, as the display bounds come from it; hence after
    // SDL_Init.
    m_placement = engine::WindowPlacement::Load(engine::prefs::Default()).FitTo(UsableDisplays());
    // With no windowed rectangle stored, SDL is asked to centre a window of the default size.
    const engine::PixelRect r = m_placement.windowed.value_or(
        engine::PixelRect{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                          engine::WindowPlacement::defaultWidth, engine::WindowPlacement::defaultHeight});
    // (The size is in window points: on a high-DPI display the drawable has more pixels.)
    engine::GraphicsDevice::RequestContext();
    // SDL applies OpenGL attributes while creating a window with SDL_WINDOW_OPENGL, so anything
    // asked of the context has to be set before this call.
    m_window = SDL_CreateWindow("Pet Run", r.x, r.y, r.width, r.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) return cannotOpen();
    SDL_SetWindowMinimumSize(m_window, engine::WindowPlacement::minWidth, engine::WindowPlacement::minHeight);
    // Replaces a centred request by the position SDL really chose. When the loaded placement is
    // fullscreen this does nothing and the stored rectangle stays.
    NoteWindowed();
    if (m_placement.fullscreen) SetFullscreen(true);
    auto renderer = engine::RenderSystem::Create(engine::GraphicsDevice::CreateForWindow(m_window));
    if (!renderer) return false;
    // Ownership moves to the world; the pointer kept here is for presenting, the content rectangle
    // and screenshots.
    m_render = world.AddSystem(std::move(renderer));
    // The game is portrait: any window shape shows the whole picture at 9:16.
    m_render->device().SetAspect(9.0f / 16.0f);
    m_render->device().SetVSync(true);
    engine::AudioSystem::Of(world).UseSdlDevice();
    // Set last, so an Open that failed earlier leaves no sink pointing at this host.
    engine::haptics::SetSink([this](engine::HapticImpact i) { Rumble(i); });
    return true;
  }

  void BeginFrame(engine::World& world) override {
    // Taken before the events are handled, so the time spent on them counts towards the frame's
    // budget in Pace.
    m_frameStart = SDL_GetPerformanceCounter();
    ApplySleepTimeout();
    Pump(world);
  }

  void EndFrame(engine::World& world) override {
    m_render->device().Present();
    // Comes after Present so that a wait for vertical sync inside it counts as time spent and is
    // not slept a second time.
    Pace(world);
  }

  // The window as the player leaves it is where it opens next time.
  bool Close(engine::World&) override {
    // Leaves the rectangle alone if the window is fullscreen, minimized or maximized, so what gets
    // saved is then the last normal size and place.
    NoteWindowed();
    m_placement.Save(engine::prefs::Default());
    return true;
  }

 private:
  static std::vector<engine::PixelRect> UsableDisplays() {
    std::vector<engine::PixelRect> out;
    // If SDL reports an error the count is negative and the list stays empty; a display whose
    // bounds cannot be read is left out.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect b;
      if (SDL_GetDisplayUsableBounds(i, &b) == 0) out.push_back({b.x, b.y, b.w, b.h});
    }
    return out;
  }

  // Remembers the windowed size and place (a fullscreen window's own are the display's).
  void NoteWindowed() {
    if (m_placement.fullscreen || !m_window) return;
    // In these states the size and position are not the ones the window returns to, so the last
    // normal ones are kept.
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
    // Changed only after SDL agreed. The size and move events from the switch are handled later in
    // Pump, and with the flag already set NoteWindowed ignores the fullscreen size.
    m_placement.fullscreen = on;
  }

  void OpenPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // SDL counts opens of one device, so this balances the second open and leaves the stored
    // handle working.
    if (m_controllers.count(id)) return SDL_GameControllerClose(c);
    m_controllers[id] = c;
  }

  // A pad pulled out lets go of what it held: its buttons come up and the stick rests.
  void ClosePad(SDL_JoystickID id, engine::InputSystem& in) {
    auto it = m_controllers.find(id);
    if (it == m_controllers.end()) return;
    // A gone pad's state cannot be read any more; an up of a key not held changes nothing.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      if (auto k = PadButtonKey(static_cast<Uint8>(b)); k != engine::KeyCode::None) in.KeyUp(k);
    in.Axis(engine::PadAxis::LeftX, 0.0f);
    in.Axis(engine::PadAxis::LeftY, 0.0f);
    SDL_GameControllerClose(it->second);
    m_controllers.erase(it);
  }

  void ApplySleepTimeout() {
    const int timeout = engine::Screen::sleepTimeout();
    // Compares with the last value applied, so SDL is called when the setting changes and not on
    // every frame.
    if (m_sleepTimeout == timeout) return;
    m_sleepTimeout = timeout;
    // The engine:: is needed: the bare name would find this member function, which takes no
    // argument.
    engine::ApplySleepTimeout(timeout);
  }

  // Drawable pixels (origin top-left) to screen pixels: origin at the picture's bottom-left,
  // past the bars.
  engine::Vector2 FromDrawable(float x, float y) const {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    const engine::PixelRect c = m_render->device().ContentRect();
    // ContentRect's y counts from the bottom, so the flip comes first: with dh = 1000 and c.y =
    // 50, y = 300 becomes 700 - 50 = 650. Points on the bars fall outside the picture and are not
    // clamped.
    return {x - c.x, (dh - y) - c.y};
  }
  // Window points (high-DPI displays have more pixels than points).
  engine::Vector2 FromWindow(float x, float y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    // The ratio of drawable to window size turns points into pixels: at 1600 over 800, x = 100
    // becomes 200. The max avoids dividing by zero.
    return FromDrawable(x * dw / std::max(ww, 1), y * dh / std::max(wh, 1));
  }
  engine::Vector2 FromTouch(float nx, float ny) const {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    // SDL reports touches as fractions of the window from 0 to 1, so the window size in points is
    // not needed.
    return FromDrawable(nx * dw, ny * dh);
  }

  void Pump(engine::World& world) {
    auto& in = engine::InputSystem::Of(world);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: world.RequestQuit(); break;
        case SDL_KEYDOWN:
          // Dropping repeats also keeps a held F11 from flipping fullscreen back and forth.
          if (e.key.repeat) break;
          // There is no break here, so F12 also reaches the game as an ordinary key.
          if (e.key.keysym.sym == SDLK_F12) Screenshot(world);
          if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
            SetFullscreen(!m_placement.fullscreen);
            break;  // Alt+Enter is not the screen's Enter
          }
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
          // Motion from a finger whose down was not recorded is dropped.
          if (int id = m_fingers.Find(e.tfinger.fingerId); id >= 0)
            in.PointerMove(id, FromTouch(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERUP:
          if (int id = m_fingers.Find(e.tfinger.fingerId); id >= 0) {
            in.PointerUp(id, FromTouch(e.tfinger.x, e.tfinger.y));
            // The id is given up after PointerUp has used it; from here the next finger may get
            // it.
            m_fingers.Up(e.tfinger.fingerId);
          }
          break;
        // Here `which` is a device index, while in the removal below it is the instance id that
        // m_controllers is keyed by.
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which, in); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
          if (auto k = PadButtonKey(e.cbutton.button); k != engine::KeyCode::None)
            e.type == SDL_CONTROLLERBUTTONDOWN ? in.KeyDown(k) : in.KeyUp(k);
          break;
        case SDL_CONTROLLERAXISMOTION:
          if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
            in.Axis(axis == SDL_CONTROLLER_AXIS_LEFTX ? engine::PadAxis::LeftX : engine::PadAxis::LeftY,
                    PadAxisValue(axis, e.caxis.value));
          }
          break;
        case SDL_WINDOWEVENT:
          // Keeps the rectangle current while the player drags or resizes; NoteWindowed itself
          // sorts out the states that must not be stored.
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED) NoteWindowed();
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
    // At 60 fps the budget is about 16.67 ms; with 10.2 ms spent, 6.47 is left and cut to a 6 ms
    // delay. A frame over budget does not sleep, and its lateness is not carried into the next.
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }

  void Rumble(engine::HapticImpact impact) {
    // Out of 0xFFFF, 0xA000 is about 62% and 0x5000 about 31%. Medium and lighter impacts last
    // equally long and differ in strength alone.
    const Uint16 strength = impact == engine::HapticImpact::Heavy    ? 0xFFFF
                            : impact == engine::HapticImpact::Medium ? 0xA000
                                                                     : 0x5000;
    const Uint32 ms = impact == engine::HapticImpact::Heavy ? 60 : 35;
    for (auto& [id, c] : m_controllers) SDL_GameControllerRumble(c, strength, strength, ms);
  }

  void Screenshot(engine::World& world) {
    namespace fs = std::filesystem;
    fs::path dir = engine::paths::ScreenshotsDir();
    // Finds the first free number, so existing pictures are not overwritten: with screenshot0 and
    // screenshot1 present the next is screenshot2, and a deleted number is filled again.
    int n = 0;
    while (fs::exists(dir / ("screenshot" + std::to_string(n) + ".png"))) ++n;
    fs::path file = dir / ("screenshot" + std::to_string(n) + ".png");
    if (m_render->CaptureScreenshot(world, file)) engine::log::Info("screenshot " + file.string());
  }

  SDL_Window* m_window = nullptr;
  std::optional<int> m_sleepTimeout;  // unset until the first frame applies the setting
  // Not owned; null until Open has added the renderer to the world.
  engine::RenderSystem* m_render = nullptr;
  FingerIds m_fingers;
  std::map<SDL_JoystickID, SDL_GameController*> m_controllers;
  engine::WindowPlacement m_placement;
  Uint64 m_frameStart = 0;
};

}  // namespace

namespace engine {

std::unique_ptr<FrameHost> CreateWindowHost() { return std::make_unique<WindowHost>(); }

// Any value other than NeverSleep just lets the screen saver run again; the number itself is not
// passed to SDL, so the system's own delay applies.
void ApplySleepTimeout(int sleepTimeout) {
  if (sleepTimeout == Screen::NeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace engine
