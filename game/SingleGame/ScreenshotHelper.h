#pragma once
// Development screenshots: numbered PNG files under Screenshots/ beside the application data folder.
#include <string>

class ScreenshotHelper {
 public:
  // ".../Screenshots/screenshot": the numbered files append "_{n}.png".
  static std::string screenshot_file();
  // The first "_{n}.png" (n = 1, 2, ...) not yet on disk; creates the folder when missing.
  static std::string GetSaveScreenshotFilePath();
  static void Capture();
};
