#pragma once
// SDL's events as the engine's input, for every host with an SDL window (the desktop window, the
// browser's canvas): keys, the mouse as finger -1, touch fingers with small ids in order of
// arrival, game pads (buttons as keys, the left stick as two axes, plugged in and out while
// playing), quitting, and pausing while the window is away.
#include "engine/core/World.h"
#include "engine/render/Letterbox.h"

#include <SDL.h>

#include <functional>
#include <map>

namespace engine {

class SdlEventPump {
 public:
  explicit SdlEventPump(SDL_Window* window) : m_window(window) {}
  ~SdlEventPump();
  SdlEventPump(SdlEventPump&& other) noexcept;
  SdlEventPump& operator=(SdlEventPump&& other) noexcept;

  // Takes every pending event. `content` is where the picture lies in the drawable (pointers
  // are mapped past the bars around it). `host` sees each event first and returns true for one
  // it used itself (a host's own keys), which then goes no further.
  void Pump(World& world, const PixelRect& content, const std::function<bool(const SDL_Event&)>& host = {});
  // Every connected pad rumbles at `strength` (0..0xFFFF) for `ms`.
  void Rumble(Uint16 strength, Uint32 ms);

 private:
  // Drawable pixels (origin top-left) to screen pixels (origin at the picture's bottom-left).
  Vector2 FromDrawable(float x, float y, const PixelRect& content) const;
  // Window points (high-DPI displays have more pixels than points).
  Vector2 FromWindow(float x, float y, const PixelRect& content) const;
  Vector2 FromTouch(float nx, float ny, const PixelRect& content) const;
  int FingerDown(SDL_FingerID f);
  int FindFinger(SDL_FingerID f) const;
  void OpenPad(int deviceIndex);
  void ClosePad(SDL_JoystickID id, World& world);
  void CloseAllPads();

  SDL_Window* m_window;
  std::map<SDL_FingerID, int> m_fingers;  // a lifted finger's id is used again
  std::map<SDL_JoystickID, SDL_GameController*> m_pads;
};

}  // namespace engine
