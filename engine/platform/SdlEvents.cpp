#include "engine/platform/SdlEvents.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

namespace {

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

}  // namespace

Vector2 SdlEventPump::FromWindow(float x, float y) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(m_window, &ww, &wh);
  SDL_GL_GetDrawableSize(m_window, &dw, &dh);
  return {x * dw / ww, dh - y * dh / wh};
}

Vector2 SdlEventPump::FromTouch(float nx, float ny) const {
  int dw = 1, dh = 1;
  SDL_GL_GetDrawableSize(m_window, &dw, &dh);
  return {nx * dw, (1.0f - ny) * dh};
}

int SdlEventPump::FingerDown(SDL_FingerID f) {
  int id = 0;
  while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](auto& p) { return p.second == id; })) ++id;
  m_fingers[f] = id;
  return id;
}

int SdlEventPump::FindFinger(SDL_FingerID f) const {
  auto it = m_fingers.find(f);
  return it == m_fingers.end() ? -2 : it->second;
}

void SdlEventPump::Pump(World& world, const std::function<void(const SDL_Event&)>& also) {
  auto& in = InputSystem::Of(world);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (also) also(e);
    switch (e.type) {
      case SDL_QUIT: world.RequestQuit(); break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) in.KeyDown(KeyFromSdl(e.key.keysym.sym));
        break;
      case SDL_KEYUP: in.KeyUp(KeyFromSdl(e.key.keysym.sym)); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) in.PointerDown(-1, FromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) in.PointerUp(-1, FromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION: in.PointerMove(-1, FromWindow(e.motion.x, e.motion.y)); break;
      case SDL_FINGERDOWN: in.PointerDown(FingerDown(e.tfinger.fingerId), FromTouch(e.tfinger.x, e.tfinger.y)); break;
      case SDL_FINGERMOTION:
        if (int id = FindFinger(e.tfinger.fingerId); id >= 0) in.PointerMove(id, FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (int id = FindFinger(e.tfinger.fingerId); id >= 0) {
          in.PointerUp(id, FromTouch(e.tfinger.x, e.tfinger.y));
          m_fingers.erase(e.tfinger.fingerId);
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
