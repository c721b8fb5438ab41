#pragma once
// The desktop window: an SDL window with a GL context, the real clock, events turned into the
// engine's input, pause/resume on focus, frame pacing, controller rumble for haptics, screenshots.
#include "Options.h"

// Plays the start-up scene in a window until it is closed. Returns the process exit code.
int RunWindow(const Options& options);
