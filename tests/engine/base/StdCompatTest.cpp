/*
 * Holds replacements for standard library features to the behaviour of the real thing: number
 * formatting is compared with std::to_chars, while parsing and source locations are checked
 * against fixed answers. Formatting is tried first on hand-picked edge values and then on a long
 * run of random ones.
 */
#include "engine/base/StdCompat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

template <class F>
std::string StdText(F value) {
  char text[64];
  // to_chars writes no terminator, so the string is bounded by the end pointer it returns.
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The desktop library's own to_chars is the reference the browser build must match.
TEST(StdCompat, ShortestTextMatchesToChars) {
  const float floats[] = {0.0f,
                          -0.0f,
                          1.0f,
                          100.0f,
                          112.3f,
                          37.5f,
                          2.5f,
                          0.1f,
                          1e-4f,
                          1e-5f,
                          1234.5f,
                          1e5f,
                          123456.0f,
                          1e7f,
                          3.4028235e38f,
                          1e-45f,
                          -7.25f,
                          0.016666668f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (float f : floats) EXPECT_EQ(engine::stdc::ShortestText(f), StdText(f)) << StdText(f);
  const double doubles[] = {0.0,       1.0,     0.001, 31.417, 1e22, 1e21, 123456789.0, 5e-324, 1.7976931348623157e308,
                            -0.000123, 100000.0};
  for (double d : doubles) EXPECT_EQ(engine::stdc::ShortestText(d), StdText(d)) << StdText(d);

  // The fixed seed gives the same sequence on each run, so a failure can be repeated. Raw bits are
  // read as numbers so that very small and very large magnitudes turn up as well; NaN is left out
  // below.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    float f;
    const auto low = static_cast<std::uint32_t>(bits);
    std::memcpy(&f, &low, sizeof f);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isnan(f)) {
      ASSERT_EQ(engine::stdc::ShortestText(f), StdText(f));
    }
    if (!std::isnan(d)) {
      ASSERT_EQ(engine::stdc::ShortestText(d), StdText(d));
    }
    // Numbers of the size players see: weights, times, coins.
    const float shown = static_cast<float>(low % 100000) / 10.0f;
    ASSERT_EQ(engine::stdc::ShortestText(shown), StdText(shown));
  }
}

// The whole text must be a number: spaces, a leading plus, trailing letters and hex are refused,
// and so is 1e999, which is too large for a double.
TEST(StdCompat, ParseDoubleTakesOnlyAWholeNumber) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"0", 0.0},
               {"1.5", 1.5},
               {"-2e3", -2000.0},
               {"1700000000.25", 1700000000.25},
               {"", std::nullopt},
               {" 1", std::nullopt},
               {"+1", std::nullopt},
               {"1x", std::nullopt},
               {"0x10", std::nullopt},
               {"1.5 ", std::nullopt},
               {"1e999", std::nullopt},
               {"abc", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(engine::stdc::ParseDouble(c.text), c.value) << c.text;
}

TEST(StdCompat, SourceLocationNamesTheCaller) {
  // This line and the next must stay together, since the expected line number is reckoned as
  // __LINE__ - 1.
  const auto here = engine::stdc::SourceLocation::current();
  EXPECT_EQ(static_cast<int>(here.line()), __LINE__ - 1);
  EXPECT_NE(std::string(here.function_name()).find("TestBody"), std::string::npos);
  EXPECT_NE(std::string(here.file_name()).find("StdCompatTest.cpp"), std::string::npos);
}

}  // namespace
