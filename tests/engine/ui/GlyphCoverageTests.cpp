/*
 * Feeds hand-built FreeType bitmaps to ToCoverage and checks that each supported pixel mode turns
 * into one alpha byte per pixel, top row first. One parameterised test runs the conversions that
 * must succeed; a second test covers bitmaps that must be refused with a telling error.
 */
#include "engine/ui/GlyphCoverage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using engine::GlyphCoverage;
using engine::ToCoverage;

namespace {

// A bitmap as FreeType would hand it over. The buffer is exactly as large as the rows need, so
// a conversion that reads past it fails under the address sanitizer.
struct BitmapCase {
  const char* name;
  unsigned char mode;
  unsigned width, rows;  // in samples: three a pixel across for LCD, down for LCD_V
  // Bytes from one row to the next, padding included. When it is negative the buffer starts with
  // the bottom row, so {10, 200} comes out as {200, 10}.
  int pitch;
  std::vector<unsigned char> buffer;
  int coverageWidth, coverageRows;
  std::vector<std::uint8_t> alpha;  // rows top down
};

class GlyphBitmaps : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(GlyphBitmaps, BecomeOneByteOfCoverageAPixel) {
  // A copy, because FT_Bitmap takes a pointer to mutable bytes and the parameter is const.
  BitmapCase c = GetParam();
  FT_Bitmap bitmap{};
  bitmap.pixel_mode = c.mode;
  bitmap.width = c.width;
  bitmap.rows = c.rows;
  bitmap.pitch = c.pitch;
  bitmap.num_grays = c.mode == FT_PIXEL_MODE_GRAY ? 256 : 0;
  bitmap.buffer = c.buffer.data();
  GlyphCoverage out;
  std::string error;
  ASSERT_TRUE(ToCoverage(bitmap, out, error)) << error;
  EXPECT_EQ(out.width, c.coverageWidth);
  EXPECT_EQ(out.rows, c.coverageRows);
  EXPECT_EQ(out.alpha, c.alpha);
}

// Levels are spread over 0 to 255: 0x1B holds the 2-bit levels 0, 1, 2, 3, each times 85, and a
// 4-bit level 8 gives 8 * 17 = 136. LCD samples are averaged in threes, (30 + 60 + 90) / 3 = 60,
// and BGRA keeps only its fourth byte. An empty bitmap succeeds with no alpha.
INSTANTIATE_TEST_SUITE_P(
    EveryPixelMode, GlyphBitmaps,
    ::testing::Values(
        // 10 pixels need two bytes a row; the second row's last pixel is its lowest used bit.
        BitmapCase{"Mono", FT_PIXEL_MODE_MONO, 10, 2, 2, {0xA0, 0xC0, 0x00, 0x40}, 10, 2, {255, 0,   255, 0, 0, 0,  0,
                                                                                           0,   255, 255, 0, 0, 0,  0,
                                                                                           0,   0,   0,   0, 0, 255}},
        BitmapCase{"Gray2", FT_PIXEL_MODE_GRAY2, 5, 1, 2, {0x1B, 0xC0}, 5, 1, {0, 85, 170, 255, 255}},
        BitmapCase{"Gray4", FT_PIXEL_MODE_GRAY4, 3, 1, 2, {0x0F, 0x80}, 3, 1, {0, 255, 136}},
        BitmapCase{
            "GrayWithRowPadding", FT_PIXEL_MODE_GRAY, 2, 2, 4, {0, 255, 9, 9, 128, 64, 9, 9}, 2, 2, {0, 255, 128, 64}},
        BitmapCase{"GrayFlowingUp", FT_PIXEL_MODE_GRAY, 1, 2, -1, {10, 200}, 1, 2, {200, 10}},
        BitmapCase{"Lcd", FT_PIXEL_MODE_LCD, 6, 1, 6, {30, 60, 90, 255, 255, 0}, 2, 1, {60, 170}},
        BitmapCase{"LcdVertical", FT_PIXEL_MODE_LCD_V, 1, 3, 1, {0, 90, 180}, 1, 1, {90}},
        BitmapCase{"Bgra", FT_PIXEL_MODE_BGRA, 2, 1, 8, {10, 20, 30, 40, 0, 0, 0, 255}, 2, 1, {40, 255}},
        BitmapCase{"Empty", FT_PIXEL_MODE_GRAY, 0, 0, 0, {}, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlyphBitmaps, WithoutCoverageTooNarrowOrTooLargeAreRefused) {
  // Large enough for the widest case, whose single row takes 5000 bytes, so that one is refused
  // for its size and not for a short pitch.
  std::vector<unsigned char> buffer(5000);
  struct Case {
    unsigned char mode;
    unsigned width, rows;
    int pitch;
    const char* reason;
  };
  // The pitch cases just miss: 5 samples of 4 bits need 20 bits where 2 bytes hold 16, and 2
  // samples of 32 bits need 8 bytes where a pitch of -7 gives 7, the sign only setting the
  // direction.
  for (const Case& c : {Case{FT_PIXEL_MODE_NONE, 1, 1, 1, "pixel mode 0"},
                        Case{FT_PIXEL_MODE_GRAY4, 5, 1, 2, "cannot hold 5 samples of 4 bits"},
                        Case{FT_PIXEL_MODE_BGRA, 2, 1, -7, "cannot hold 2 samples of 32 bits"},
                        Case{FT_PIXEL_MODE_GRAY, 5000, 1, 5000, "5000x1 pixels"}}) {
    FT_Bitmap bitmap{};
    bitmap.pixel_mode = c.mode;
    bitmap.width = c.width;
    bitmap.rows = c.rows;
    bitmap.pitch = c.pitch;
    bitmap.buffer = buffer.data();
    GlyphCoverage out;
    std::string error;
    EXPECT_FALSE(ToCoverage(bitmap, out, error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
