/*
 * Finds a free numbered file name and hands it to the engine's screen capture. Capture gets its
 * path from GetSaveScreenshotFilePath, which builds on screenshot_file.
 */
#include "SingleGame/ScreenshotHelper.h"

#include "UtilityShared/GameDebug.h"

#include "engine/base/Paths.h"
#include "engine/render/ScreenCapture.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string ScreenshotHelper::screenshot_file() { return (engine::paths::ScreenshotsDir() / "screenshot").string(); }

std::string ScreenshotHelper::GetSaveScreenshotFilePath() {
  const std::string file = screenshot_file();
  const fs::path dir = fs::path(file).parent_path();
  std::error_code ec;
  if (!fs::exists(dir, ec) && !fs::create_directories(dir, ec) && ec)
    GameDebug::LogError("cannot create " + dir.string() + ": " + ec.message());
  for (long n = 1;; ++n) {
    std::string candidate = file + "_" + std::to_string(n) + ".png";
    // With _1.png and _2.png on disk the loop returns the path ending in _3.png; a gap left by a
    // deleted file is filled first.
    if (!fs::is_regular_file(candidate, ec)) return candidate;
  }
}

void ScreenshotHelper::Capture() {
  const std::string path = GetSaveScreenshotFilePath();
  engine::ScreenCapture::CaptureScreenshot(path);
  GameDebug::Log("截屏完成：" + path);
}
