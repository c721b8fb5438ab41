#pragma once
// Font assets: TrueType/OpenType faces through FreeType.
//
// Layout reads advances and vertical metrics in design units (fractions of the font size), so a
// text lays out the same whatever size its glyphs are rasterised at. Glyph bitmaps are rendered
// on first use into atlas pages per pixel size: white RGB with the coverage in alpha, row 0 at the
// bottom. Pages fill up and new ones are added; a glyph never moves, so texture coordinates handed
// out stay valid. Characters the face lacks come from a CJK fallback face when the machine has one;
// a character no face has is reported once and drawn as nothing.
#include "engine/assets/Resources.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font final : public Asset {
 public:
  struct Glyph {
    std::shared_ptr<Texture2D> texture;  // the atlas page; null for glyphs without pixels (spaces)
    Vector2 uvMin{0.0f}, uvMax{0.0f};
    // The bitmap in pixels at the atlas's size, relative to the pen on the baseline (y up).
    float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
  };

  ~Font() override;

  // Null (with an error line) when the file is missing or is not a font.
  static std::shared_ptr<Font> FromFile(const std::filesystem::path& file);
  static const std::vector<std::string>& Extensions();
  static std::shared_ptr<Font> Import(const std::filesystem::path& file, const std::string& path);
  // DejaVu Sans from the system fonts, loaded once; null (one error line) when it is not there.
  static std::shared_ptr<Font> Default();

  // Vertical metrics as fractions of the font size (the descender is negative); lineHeight is the
  // baseline-to-baseline distance.
  float ascender() const;
  float descender() const;
  float lineHeight() const;

  // Whether this face or a fallback face has the character.
  bool HasCharacter(char32_t c);
  // Horizontal advance as a fraction of the font size; 0 for a character no face has.
  float Advance(char32_t c);
  // The glyph rasterised at a pixel size, clamped to [1, kMaxPixelSize] (rendered on first use);
  // null for a character no face has.
  const Glyph* GetGlyph(char32_t c, int pixelSize);

  // Atlas contents at one pixel size (diagnostics and tests).
  std::size_t glyphCount(int pixelSize) const;
  std::vector<std::shared_ptr<Texture2D>> atlasPages(int pixelSize) const;

  static constexpr int kAtlasPageSize = 512;
  static constexpr int kMaxPixelSize = 1024;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
