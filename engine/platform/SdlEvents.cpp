/*
 * Drains SDL's event queue in Pump and turns it into calls on the world's InputSystem, quit
 * requests and pause changes. Two tables last between calls: touch fingers with the small ids
 * handed out for them, and open pads by SDL instance id. Pointer positions go through FromWindow
 * or FromTouch into FromDrawable, which flips y and takes off the bars. The pump owns the pad
 * handles but not the window, which must outlive its use here.
 */
#include "engine/platform/SdlEvents.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Letters, digits and function keys are mapped by offset, so KeyCode must keep A to Z, Alpha0 to
// Alpha9 and F1 to F12 in unbroken runs: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2. A key
// without a case gives None.
KeyCode KeyFromSdl(SDL_Keycode k) {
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

KeyCode PadButtonKey(Uint8 button) {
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
  // Sint16 reaches one further down than up: -32768 / 32767 is about -1.00003, which the max
  // brings back to -1.
  const float v = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
  return axis == SDL_CONTROLLER_AXIS_LEFTY ? -v : v;
}

}  // namespace

SdlEventPump::~SdlEventPump() { CloseAllPads(); }

// The exchange leaves `other` with no pads, so its destructor does not close handles that now
// belong here.
SdlEventPump::SdlEventPump(SdlEventPump&& other) noexcept
    : m_window(other.m_window), m_fingers(std::move(other.m_fingers)), m_pads(std::exchange(other.m_pads, {})) {}

SdlEventPump& SdlEventPump::operator=(SdlEventPump&& other) noexcept {
  // Without this test a self-assignment would close the very pads it is meant to keep.
  if (this == &other) return *this;
  // Closed before the table is overwritten, or the old handles would leak.
  CloseAllPads();
  m_window = other.m_window;
  m_fingers = std::move(other.m_fingers);
  m_pads = std::exchange(other.m_pads, {});
  return *this;
}

// Sends no key-ups, unlike ClosePad, as there is no world here to send them to. Clearing the table
// makes a second call do nothing.
void SdlEventPump::CloseAllPads() {
  for (auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
  m_pads.clear();
}

Vector2 SdlEventPump::FromDrawable(float x, float y, const PixelRect& content) const {
  int dw = 1, dh = 1;
  SDL_GL_GetDrawableSize(m_window, &dw, &dh);
  // content.y counts from the bottom, so y is flipped first: in a drawable 1000 high with
  // content.y at 50, y = 200 becomes 800 - 50 = 750. Nothing is clamped: a point on the bars comes
  // out negative or past the picture's size.
  return {x - content.x, (dh - y) - content.y};
}

Vector2 SdlEventPump::FromWindow(float x, float y, const PixelRect& content) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(m_window, &ww, &wh);
  SDL_GL_GetDrawableSize(m_window, &dw, &dh);
  // Scales points to pixels: with an 800-wide window over a 1600-wide drawable, x = 100 becomes
  // 200. The max guards against dividing by a zero window size.
  return FromDrawable(x * dw / std::max(ww, 1), y * dh / std::max(wh, 1), content);
}

Vector2 SdlEventPump::FromTouch(float nx, float ny, const PixelRect& content) const {
  int dw = 1, dh = 1;
  SDL_GL_GetDrawableSize(m_window, &dw, &dh);
  return FromDrawable(nx * dw, ny * dh, content);
}

int SdlEventPump::FingerDown(SDL_FingerID f) {
  // Takes the lowest id not in use: with 0, 1 and 2 down and 1 lifted, the next finger gets 1.
  int id = 0;
  while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](auto& p) { return p.second == id; })) ++id;
  m_fingers[f] = id;
  return id;
}

int SdlEventPump::FindFinger(SDL_FingerID f) const {
  auto it = m_fingers.find(f);
  // -2 means unknown, since -1 is the mouse; callers go on only when the id is >= 0.
  return it == m_fingers.end() ? -2 : it->second;
}

void SdlEventPump::OpenPad(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts opens of the same device, so the extra open is closed again while the handle
  // already in the table stays open.
  if (m_pads.count(id)) return SDL_GameControllerClose(pad);
  m_pads[id] = pad;
}

// A pad pulled out lets go of what it held: its buttons come up and the stick rests.
void SdlEventPump::ClosePad(SDL_JoystickID id, World& world) {
  auto it = m_pads.find(id);
  if (it == m_pads.end()) return;
  auto& in = InputSystem::Of(world);
  // A gone pad's state cannot be read any more; an up of a key not held changes nothing.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (auto k = PadButtonKey(static_cast<Uint8>(b)); k != KeyCode::None) in.KeyUp(k);
  in.Axis(PadAxis::LeftX, 0.0f);
  in.Axis(PadAxis::LeftY, 0.0f);
  SDL_GameControllerClose(it->second);
  m_pads.erase(it);
}

void SdlEventPump::Rumble(Uint16 strength, Uint32 ms) {
  for (auto& [id, pad] : m_pads) SDL_GameControllerRumble(pad, strength, strength, ms);
}

void SdlEventPump::Pump(World& world, const PixelRect& content, const std::function<bool(const SDL_Event&)>& host) {
  auto& in = InputSystem::Of(world);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // An event the host used skips everything below, quitting and pausing included.
    if (host && host(e)) continue;
    switch (e.type) {
      case SDL_QUIT: world.RequestQuit(); break;
      case SDL_KEYDOWN:
        // Auto-repeat is dropped, so holding a key down does not send KeyDown again and again.
        if (!e.key.repeat) in.KeyDown(KeyFromSdl(e.key.keysym.sym));
        break;
      case SDL_KEYUP: in.KeyUp(KeyFromSdl(e.key.keysym.sym)); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) in.PointerDown(-1, FromWindow(e.button.x, e.button.y, content));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) in.PointerUp(-1, FromWindow(e.button.x, e.button.y, content));
        break;
      case SDL_MOUSEMOTION: in.PointerMove(-1, FromWindow(e.motion.x, e.motion.y, content)); break;
      case SDL_FINGERDOWN:
        in.PointerDown(FingerDown(e.tfinger.fingerId), FromTouch(e.tfinger.x, e.tfinger.y, content));
        break;
      case SDL_FINGERMOTION:
        // A finger with no recorded down, such as one whose down the host took, is ignored.
        if (int id = FindFinger(e.tfinger.fingerId); id >= 0)
          in.PointerMove(id, FromTouch(e.tfinger.x, e.tfinger.y, content));
        break;
      case SDL_FINGERUP:
        if (int id = FindFinger(e.tfinger.fingerId); id >= 0) {
          in.PointerUp(id, FromTouch(e.tfinger.x, e.tfinger.y, content));
          m_fingers.erase(e.tfinger.fingerId);
        }
        break;
      // For an added pad `which` is a device index, for a removed one the instance id; the table
      // is keyed by the latter so that ClosePad can find its entry.
      case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which, world); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (auto k = PadButtonKey(e.cbutton.button); k != KeyCode::None)
          e.type == SDL_CONTROLLERBUTTONDOWN ? in.KeyDown(k) : in.KeyUp(k);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
          in.Axis(axis == SDL_CONTROLLER_AXIS_LEFTX ? PadAxis::LeftX : PadAxis::LeftY,
                  PadAxisValue(axis, e.caxis.value));
        }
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

}  // namespace engine
