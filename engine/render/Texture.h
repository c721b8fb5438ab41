#pragma once
// Textures and sprites. Pixels are RGBA8 with row 0 at the bottom (as GL samples them); PNG files
// are flipped on import and on export. The GPU copy belongs to the renderer: it attaches an
// opaque object (whose destructor frees the GL texture) and re-uploads when version() moves.
#include "engine/assets/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// Image files are hostile: a header may claim any size, so sides are capped before anything is
// allocated; render textures read from files share the cap.
inline constexpr int kMaxImageSide = 8192;

class Texture2D : public Asset {
 public:
  Texture2D(int width, int height);

  int width() const { return m_width; }
  int height() const { return m_height; }
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;

  // Row-major RGBA8, row 0 at the bottom.
  const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
  std::vector<std::uint8_t>& mutablePixels() { return m_pixels; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  // Marks the pixels changed so the renderer uploads them again.
  void Apply() { ++m_version; }
  std::uint64_t version() const { return m_version; }

  // PNG of the pixels; false (with an error line) when it cannot be written.
  bool EncodeToPNG(const std::filesystem::path& file) const;
  // Null (with an error line naming `name`) unless the bytes are a PNG of 1 to 8192 pixels a side.
  static std::shared_ptr<Texture2D> DecodePNG(const std::vector<std::uint8_t>& bytes, const std::string& name);

  static const std::vector<std::string>& Extensions();
  // Decodes only the format the extension names (PNG, or JPEG for .jpg/.jpeg), with the same size cap.
  static std::shared_ptr<Texture2D> Import(const std::filesystem::path& file, const std::string& path);

  // A 1x1 white texture shared by everything drawn without one.
  static const std::shared_ptr<Texture2D>& White();

  // Renderer-owned GPU copy.
  mutable std::shared_ptr<void> gpu;
  mutable std::uint64_t gpuVersion = 0;

 private:
  int m_width, m_height;
  std::vector<std::uint8_t> m_pixels;
  std::uint64_t m_version = 1;
};

// A rectangle of a texture with a pivot and (for 9-slicing) borders.
class Sprite : public Asset {
 public:
  std::shared_ptr<Texture2D> texture;
  Rect rect;                  // in texture pixels
  Vector2 pivot{0.5f, 0.5f};  // fraction of the rect
  Vector4 border{0.0f};       // left, bottom, right, top in pixels
  float pixelsPerUnit = 100.0f;

  // A sprite over the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {},
                                        Vector2 pivot = {0.5f, 0.5f});
  // Texture coordinates of the rect's corners.
  Vector2 uvMin() const;
  Vector2 uvMax() const;

  // A PNG, with an optional "<name>.sprite.json" beside it: {"rect": [x, y, w, h], "pivot": [x, y],
  // "border": [l, b, r, t], "pixelsPerUnit": 100}.
  static const std::vector<std::string>& Extensions();
  static std::shared_ptr<Sprite> Import(const std::filesystem::path& file, const std::string& path);
};

}  // namespace engine
