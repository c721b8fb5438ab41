#pragma once
// The game's window, one file per platform: on the desktop an SDL window with a GL context, the
// real clock, events turned into the engine's input, pause/resume on focus, frame pacing,
// controller rumble for haptics, screenshots (F12); in the browser the page's canvas, its drawing
// buffer following the canvas's size in device pixels, paused while the page is hidden, paced and
// presented by the browser's animation frame.
#include "engine/platform/MainLoop.h"

#include <memory>

namespace engine {

std::unique_ptr<FrameHost> CreateWindowHost();

// Keeps the display awake for Screen::NeverSleep and lets the desktop's own setting rule
// otherwise. Needs SDL's video subsystem; the window host applies it whenever the setting changes.
void ApplySleepTimeout(int sleepTimeout);

}  // namespace engine
