/*
 * Table-driven checks of rounding and comparing floats at a chosen number of decimals, where a
 * failing row prints its own inputs.
 */
#include "EngineUtilities/FloatExt.h"

#include <gtest/gtest.h>

namespace {

TEST(FloatExt, Round) {
  struct Case {
    float f;
    int round;
    float expected;
  };
  // A half is added and the rest cut towards zero: -1.4 + 0.5 = -0.9 gives 0, and -1.6 + 0.5 =
  // -1.1 gives -1.
  const Case cases[] = {
      {2.345f, 2, 2.35f}, {-1.4f, 0, 0.0f},     {-1.6f, 0, -1.0f},     {1.5f, 0, 2.0f},
      {0.1f, 3, 0.1f},    {123.0f, -1, 120.0f}, {3000.0f, 6, 3000.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(FloatExt::Round(c.f, c.round), c.expected) << c.f << " to " << c.round;
}

TEST(FloatExt, Compare) {
  struct Case {
    float f1, f2;
    int round;
    bool same;
  };
  const Case cases[] = {
      {1.0001f, 1.0004f, 3, true}, {1.0f, 1.01f, 2, false},
      {-0.4f, 0.4f, 0, true},                                        // both land on 0 after the half is added
      {0.4f, 0.6f, 0, false},      {5000.123f, 5000.123f, 6, true},  // would overflow an int at six decimals
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatExt::FloatCompare(c.f1, c.f2, c.round), c.same) << c.f1 << " vs " << c.f2 << " at " << c.round;
  EXPECT_TRUE(FloatExt::EqualWith(0.1f + 0.2f, 0.3f));
  // A gap of 0.00001 must still count as a difference.
  EXPECT_FALSE(FloatExt::EqualWith(0.3f, 0.30001f));
}

}  // namespace
