#pragma once
// Screenshots of the current world's screen, through its RenderSystem. Without one (no GL, pure
// simulation) both report an error line and give nothing.
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>

namespace engine {

struct ScreenCapture {
  // Writes a PNG of the screen once the current frame is drawn (at once between frames).
  static bool CaptureScreenshot(const std::filesystem::path& file);
  // The screen as last drawn, row 0 at the bottom.
  static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
};

}  // namespace engine
