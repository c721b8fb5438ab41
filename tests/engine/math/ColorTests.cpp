/*
 * Checks colour arithmetic, blending, and conversion to and from bytes, hex text, HSV and linear
 * light. Conversions are mostly tested as round trips, backed by a few known values so that two
 * matching mistakes cannot cancel out. Computed floats go through Same with a small tolerance,
 * while clamped ends, bytes and strings are compared exactly.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {
::testing::AssertionResult Same(const Color& a, const Color& b, float tol = 1e-5f) {
  // Returning an AssertionResult rather than a bool lets a failed EXPECT_TRUE print both colours.
  if (color::Approximately(a, b, tol)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r
                                       << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}
}  // namespace

TEST(Color, DefaultIsTransparentBlackAndAlphaDefaultsToOpaque) {
  EXPECT_EQ(Color(), color::Clear);
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
}

TEST(Color, ArithmeticIsPerChannel) {
  Color a(0.2f, 0.4f, 0.6f, 0.8f), b(0.1f, 0.5f, 0.5f, 0.5f);
  EXPECT_TRUE(Same(a + b, Color(0.3f, 0.9f, 1.1f, 1.3f)));  // not clamped
  EXPECT_TRUE(Same(a - b, Color(0.1f, -0.1f, 0.1f, 0.3f)));
  EXPECT_TRUE(Same(a * b, Color(0.02f, 0.2f, 0.3f, 0.4f)));
  EXPECT_TRUE(Same(a * 2.0f, 2.0f * a));
  EXPECT_TRUE(Same(a * 2.0f, Color(0.4f, 0.8f, 1.2f, 1.6f)));
  EXPECT_TRUE(Same(a / 2.0f, Color(0.1f, 0.2f, 0.3f, 0.4f)));
}

TEST(Color, LerpClampsAndUnclampedExtrapolates) {
  EXPECT_TRUE(Same(color::Lerp(color::Black, color::White, 0.25f), Color(0.25f, 0.25f, 0.25f, 1)));
  // Alpha is blended like the other channels: halfway from (0, 0, 0, 0) to (1, 0, 0, 1) is (0.5,
  // 0, 0, 0.5).
  EXPECT_TRUE(Same(color::Lerp(color::Clear, color::Red, 0.5f), Color(0.5f, 0, 0, 0.5f)));
  EXPECT_EQ(color::Lerp(color::Black, color::White, -1), color::Black);
  EXPECT_EQ(color::Lerp(color::Black, color::White, 3), color::White);
  // Going three times the way from 0 to 0.5 gives 1.5, with no clamp on the result. Alpha is 1 at
  // both ends and so stays 1.
  EXPECT_TRUE(Same(color::LerpUnclamped(color::Black, color::Gray, 3), Color(1.5f, 1.5f, 1.5f, 1)));
}

TEST(Color, ApproximatelyUsesTolerancePerChannel) {
  EXPECT_TRUE(color::Approximately(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5f, 0.5f, 0.5f, 1 - 1e-6f)));
  EXPECT_FALSE(color::Approximately(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5f, 0.5f, 0.5f, 0.99f)));
  EXPECT_TRUE(color::Approximately(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5f, 0.5f, 0.5f, 0.99f), 0.02f));
}

TEST(Color, Color32RoundTripsEveryByteAndClampsOutOfRange) {
  // A byte divided by 255 may land just below its exact value, so converting back has to round;
  // truncating could return v - 1.
  for (int v = 0; v < 256; ++v) {
    auto b = static_cast<std::uint8_t>(v);
    Color32 c{b, b, b, b};
    EXPECT_EQ(color::ToColor32(color::ToColor(c)), c) << v;
  }
  // 2 and -1 clamp to 255 and 0, and 0.5 * 255 = 127.5 rounds up to 128.
  EXPECT_EQ(color::ToColor32(Color(2, -1, 0.5f, 1)), (Color32{255, 0, 128, 255}));
}

TEST(Color, ParsesHtmlHex) {
  Color c;
  ASSERT_TRUE(color::TryParseHtmlString("#FF8000", c));
  // Six digits carry no alpha, so it comes out as 1. Hex 80 is 128, slightly more than one half.
  EXPECT_TRUE(Same(c, Color(1, 128 / 255.0f, 0, 1)));
  ASSERT_TRUE(color::TryParseHtmlString("#1a2B3c80", c));
  EXPECT_EQ(color::ToColor32(c), (Color32{0x1a, 0x2b, 0x3c, 0x80}));
}

TEST(Color, RejectsMalformedHexAndKeepsOutput) {
  // Besides a missing # and wrong lengths, the list has a space and a minus sign inside the
  // digits, which number parsers such as strtol would accept. The output starts as yellow so that
  // a partial write before the failure would show.
  for (const char* bad :
       {"", "#", "FF8000", "FF8000FF", "#FF80", "#FF8000F", "#FF8000FF00", "#GG0000", "#12 456", "#-12345"}) {
    Color c = color::Yellow;
    EXPECT_FALSE(color::TryParseHtmlString(bad, c)) << '"' << bad << '"';
    EXPECT_EQ(c, color::Yellow) << '"' << bad << '"';
  }
}

TEST(Color, HexFormatRoundTrips) {
  EXPECT_EQ(color::ToHtmlStringRGB(Color(1, 0.5f, 0, 0.25f)), "#FF8000");
  // 0.25 * 255 = 63.75 rounds to 64, which is hex 40. The RGB form above drops alpha.
  EXPECT_EQ(color::ToHtmlStringRGBA(Color(1, 0.5f, 0, 0.25f)), "#FF800040");
  // The text is compared as a string, so the inputs use the upper-case digits that the formatter
  // writes.
  for (const char* hex : {"#000000FF", "#FFFFFF00", "#0A1B2C3D", "#80808080", "#FF00FF7F"}) {
    Color c;
    ASSERT_TRUE(color::TryParseHtmlString(hex, c));
    EXPECT_EQ(color::ToHtmlStringRGBA(c), hex);
  }
}

TEST(Color, HsvMatchesKnownColours) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  // Hue is a fraction of a full turn, so green is 1/3. For (1, 0, 0.5) the raw hue is (0 - 0.5) /
  // 6 = -1/12, which has to wrap to 11/12. Greys and black have no spread between channels, so hue
  // and saturation are 0 instead of a division by zero.
  for (const Case& c :
       {Case{color::Red, 0, 1, 1}, Case{color::Green, 1 / 3.0f, 1, 1}, Case{color::Blue, 2 / 3.0f, 1, 1},
        Case{Color(1, 0, 1), 5 / 6.0f, 1, 1}, Case{Color(1, 0, 0.5f), 11 / 12.0f, 1, 1},
        Case{Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f}, Case{color::Gray, 0, 0, 0.5f}, Case{color::Black, 0, 0, 0}}) {
    color::HSV hsv = color::RGBToHSV(c.rgb);
    EXPECT_NEAR(hsv.h, c.h, 1e-6) << c.rgb.r << ", " << c.rgb.g << ", " << c.rgb.b;
    EXPECT_NEAR(hsv.s, c.s, 1e-6);
    EXPECT_NEAR(hsv.v, c.v, 1e-6);
    EXPECT_TRUE(Same(color::HSVToRGB(hsv), c.rgb));
  }
  EXPECT_TRUE(Same(color::HSVToRGB({1, 1, 1}), color::Red));  // hue wraps
}

TEST(Color, HsvRoundTrip) {
  for (const Color& c :
       {Color(0.2f, 0.7f, 0.4f), Color(0.9f, 0.1f, 0.3f), Color(0.3f, 0.3f, 0.8f), Color(0.6f, 0.6f, 0.1f)}) {
    EXPECT_TRUE(Same(color::HSVToRGB(color::RGBToHSV(c)), c));
  }
}

TEST(Color, GammaAndLinearFollowSrgb) {
  // Alpha is not light and passes through unchanged at 0.5, while a channel of 0.5 becomes about
  // 0.214.
  EXPECT_TRUE(Same(color::ToLinear(Color(0.5f, 0, 1, 0.5f)), Color(0.2140411f, 0, 1, 0.5f)));
  float dark = 0.02f / 12.92f;  // the straight segment near black
  EXPECT_TRUE(Same(color::ToLinear(Color(0.02f, 0.02f, 0.02f, 1)), Color(dark, dark, dark, 1)));
  // 0.04 and 0.05 lie on either side of the point, near 0.04045, where the sRGB curve changes from
  // a straight line to a power, so both branches and their join are covered.
  for (float v : {0.0f, 0.001f, 0.04f, 0.05f, 0.3f, 0.73f, 1.0f}) {
    Color c(v, v, v, 0.3f);
    EXPECT_TRUE(Same(color::ToGamma(color::ToLinear(c)), c)) << v;
  }
}
