#pragma once
// The desktop window: an SDL window with a GL context, the real clock, events turned into the
// engine's input, pause/resume on focus, frame pacing, controller rumble for haptics, screenshots
// (F12).
#include "engine/platform/MainLoop.h"

#include <memory>

namespace engine {

std::unique_ptr<FrameHost> CreateWindowHost();

// Keeps the display awake for Screen::NeverSleep and lets the desktop's own setting rule
// otherwise. Needs SDL's video subsystem; the window host applies it whenever the setting changes.
void ApplySleepTimeout(int sleepTimeout);

}  // namespace engine
