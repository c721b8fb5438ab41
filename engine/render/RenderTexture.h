#pragma once
// A texture cameras can draw into (colour and depth) instead of the screen. The GPU side belongs
// to the renderer, like a Texture2D's; RenderSystem::ReadPixels copies the colour back.
//
// As an asset, a ".rendertexture" file is JSON: { "width": 512, "height": 512 }.
#include "engine/assets/Resources.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderTexture : public Asset {
 public:
  RenderTexture(int width, int height);

  int width() const { return m_width; }
  int height() const { return m_height; }
  // The GPU target is made again at the new size on its next use.
  void SetSize(int width, int height);

  static const std::vector<std::string>& Extensions();
  static std::shared_ptr<RenderTexture> Import(const std::filesystem::path& file, const std::string& path);

  // Renderer-owned GPU target.
  mutable std::shared_ptr<void> gpu;

 private:
  int m_width, m_height;
};

}  // namespace engine
