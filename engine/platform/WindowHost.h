#pragma once
// The desktop window: an SDL window with a GL context, the real clock, events turned into the
// engine's input (keys, mouse, touches, game pads as they come and go), pause/resume on focus,
// frame pacing, controller rumble for haptics, screenshots (F12), desktop fullscreen (F11 or
// Alt+Enter) with the picture letterboxed at 9:16 in device pixels, and the window's size, place
// and fullscreen kept for the next start.
#include "engine/platform/MainLoop.h"

#include <memory>

namespace engine {

std::unique_ptr<FrameHost> CreateWindowHost();

// Keeps the display awake for Screen::NeverSleep and lets the desktop's own setting rule
// otherwise. Needs SDL's video subsystem; the window host applies it whenever the setting changes.
void ApplySleepTimeout(int sleepTimeout);

}  // namespace engine
