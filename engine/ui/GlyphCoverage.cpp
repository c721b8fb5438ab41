/*
 * Converts a FreeType bitmap into one coverage byte per pixel, top row first, whatever supported
 * pixel mode it came in. The mode, row length and size are checked before anything is written, so
 * on failure the output is unchanged and the error text says why.
 */
#include "engine/ui/GlyphCoverage.h"

#include <cstdlib>

namespace engine {

namespace {

// Counts bits per sample, not per pixel, since the LCD modes use three samples for a pixel. Zero
// marks a mode that cannot be converted.
int BitsPerSample(unsigned char mode) {
  switch (mode) {
    case FT_PIXEL_MODE_MONO: return 1;
    case FT_PIXEL_MODE_GRAY2: return 2;
    case FT_PIXEL_MODE_GRAY4: return 4;
    case FT_PIXEL_MODE_GRAY:
    case FT_PIXEL_MODE_LCD:
    case FT_PIXEL_MODE_LCD_V: return 8;
    case FT_PIXEL_MODE_BGRA: return 32;
    default: return 0;
  }
}

}  // namespace

bool ToCoverage(const FT_Bitmap& bitmap, GlyphCoverage& out, std::string& error) {
  const unsigned char mode = bitmap.pixel_mode;
  const int bits = BitsPerSample(mode);
  if (bits == 0) {
    error = "pixel mode " + std::to_string(mode) + " holds no coverage";
    return false;
  }
  const std::size_t samples = bitmap.width, lines = bitmap.rows;
  const std::size_t pitch = static_cast<std::size_t>(std::abs(bitmap.pitch));
  // Bits are rounded up to whole bytes: 10 mono samples need 2. A bitmap without rows passes even
  // with a null buffer.
  if (lines > 0 && (pitch < (samples * static_cast<std::size_t>(bits) + 7) / 8 || !bitmap.buffer)) {
    error = "a bitmap row of " + std::to_string(pitch) + " bytes cannot hold " + std::to_string(samples) +
            " samples of " + std::to_string(bits) + " bits";
    return false;
  }
  // LCD bitmaps are three times as wide, and LCD_V three times as tall, as the glyph: 30 samples
  // make 10 pixels.
  const std::size_t width = mode == FT_PIXEL_MODE_LCD ? samples / 3 : samples;
  const std::size_t rows = mode == FT_PIXEL_MODE_LCD_V ? lines / 3 : lines;
  if (width > kMaxGlyphSide || rows > kMaxGlyphSide) {
    error = std::to_string(width) + "x" + std::to_string(rows) + " pixels is larger than " +
            std::to_string(kMaxGlyphSide) + " a side";
    return false;
  }
  // Row y from the top: a negative pitch means the buffer starts with the bottom row.
  auto line = [&](std::size_t y) { return bitmap.buffer + (bitmap.pitch >= 0 ? y : lines - 1 - y) * pitch; };
  // The highest level a packed sample can hold: 1, 3, 15 or 255. Capping at 8 bits avoids an
  // undefined shift by 32 for BGRA.
  const unsigned mask = (1u << (bits < 8 ? bits : 8)) - 1;
  out.width = static_cast<int>(width);
  out.rows = static_cast<int>(rows);
  out.alpha.assign(width * rows, 0);
  for (std::size_t y = 0; y < rows; ++y) {
    std::uint8_t* dst = &out.alpha[y * width];
    for (std::size_t x = 0; x < width; ++x) {
      switch (mode) {
        case FT_PIXEL_MODE_LCD: {
          const unsigned char* s = line(y) + 3 * x;
          dst[x] = static_cast<std::uint8_t>((s[0] + s[1] + s[2]) / 3);
          break;
        }
        case FT_PIXEL_MODE_LCD_V:
          dst[x] = static_cast<std::uint8_t>((line(3 * y)[x] + line(3 * y + 1)[x] + line(3 * y + 2)[x]) / 3);
          break;
        case FT_PIXEL_MODE_BGRA:
          dst[x] = line(y)[4 * x + 3];  // premultiplied colour: the alpha is the coverage
          break;
        default: {  // packed gray levels, most significant bits first
          const std::size_t bit = x * static_cast<std::size_t>(bits);
          // For 2-bit samples, x = 5 starts at bit 10: byte 1, shifted right by 4. A level of 2
          // out of 3 then becomes 170.
          const unsigned level = (line(y)[bit / 8] >> (8 - bits - bit % 8)) & mask;
          dst[x] = static_cast<std::uint8_t>(level * 255 / mask);
        }
      }
    }
  }
  return true;
}

}  // namespace engine
