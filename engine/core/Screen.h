#pragma once
// The screen in pixels: the window's drawable size, or in headless mode a setting
// (1080x1920 unless told otherwise).
namespace engine {

class Screen {
 public:
  static int width() { return s_width; }
  static int height() { return s_height; }
  static void SetSize(int width, int height) {
    s_width = width;
    s_height = height;
  }

  // Whether the display may dim and sleep while the game runs: NeverSleep keeps it awake,
  // SystemSetting leaves it to the desktop. The window host applies it every frame.
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  static int sleepTimeout() { return s_sleepTimeout; }
  static void SetSleepTimeout(int timeout) { s_sleepTimeout = timeout; }

 private:
  static inline int s_width = 1080;
  static inline int s_height = 1920;
  static inline int s_sleepTimeout = SystemSetting;
};

}  // namespace engine
