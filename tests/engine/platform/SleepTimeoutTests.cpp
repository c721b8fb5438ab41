/*
 * Applies two sleep settings through SDL and reads the screensaver flag back after each, starting
 * and shutting down SDL's video subsystem around the checks.
 */
#include "engine/core/Screen.h"
#include "engine/platform/WindowHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// SDL's dummy video driver keeps the screensaver flag without a display.
TEST(SleepTimeout, NeverSleepHoldsTheScreensaverOffAndTheSystemSettingLetsItRun) {
  // SDL picks its video driver at initialisation, so the variable has to be set first.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SystemSetting) << "the desktop decides by default";
  engine::ApplySleepTimeout(engine::Screen::NeverSleep);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  engine::ApplySleepTimeout(engine::Screen::SystemSetting);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
