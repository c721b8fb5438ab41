#pragma once
// SDL's events as the engine's input, for every host with an SDL window (the desktop window, the
// browser's canvas): keys, the mouse as finger -1, touch fingers with small ids in order of
// arrival, quitting, and pausing while the window is away.
#include "engine/core/World.h"

#include <SDL.h>

#include <functional>
#include <map>

namespace engine {

class SdlEventPump {
 public:
  explicit SdlEventPump(SDL_Window* window) : m_window(window) {}
  // Takes every pending event; each is also handed to `also` (the host's own keys and devices).
  void Pump(World& world, const std::function<void(const SDL_Event&)>& also = {});

 private:
  // Window points to screen pixels, origin bottom-left.
  Vector2 FromWindow(float x, float y) const;
  Vector2 FromTouch(float nx, float ny) const;
  int FingerDown(SDL_FingerID f);
  int FindFinger(SDL_FingerID f) const;

  SDL_Window* m_window;
  std::map<SDL_FingerID, int> m_fingers;  // a lifted finger's id is used again
};

}  // namespace engine
