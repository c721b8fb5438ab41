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

 private:
  static inline int s_width = 1080;
  static inline int s_height = 1920;
};

}  // namespace engine
