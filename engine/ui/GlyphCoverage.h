#pragma once
// A rendered glyph as 8-bit coverage (0 clear, 255 covered), one byte a pixel, rows top down.
// FreeType hands a glyph over in the pixel mode of its source: outlines render to 8-bit gray, but
// embedded bitmap strikes may be 1, 2, 4 or 8 bits deep or colour, and subpixel rendering gives
// three samples a pixel. The atlas packer takes only this one form.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct GlyphCoverage {
  int width = 0, rows = 0;
  std::vector<std::uint8_t> alpha;  // width * rows values
};

// Larger glyphs are refused: a crafted font could otherwise ask for atlas pages of gigabytes.
constexpr int kMaxGlyphSide = 4096;

// False with the reason in `error` for a pixel mode that holds no coverage, a pitch too small for
// the width, or a glyph beyond kMaxGlyphSide a side.
bool ToCoverage(const FT_Bitmap& bitmap, GlyphCoverage& out, std::string& error);

}  // namespace engine
