/*
 * Checks three independent helpers with tables: time texts, shortened names and rotation about a
 * centre in the xy plane.
 */
#include "EngineUtilities/SceneFunctions.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneFunctions, TimeTexts) {
  struct Case {
    double seconds;
    const char *dhms, *ms;
  };
  // 90061 s is 86400 + 3600 + 60 + 1, hence 1d 01:01:01, or 1501 whole minutes and 1 s. Fractions
  // are cut, so 86399.9 does not reach the next day. The minutes of the short form grow past two
  // digits.
  const Case cases[] = {
      {3725, "01:02:05", "62:05"},       {90061, "1d 01:01:01", "1501:01"}, {86399.9, "23:59:59", "1439:59"},
      {86400, "1d 00:00:00", "1440:00"}, {6000, "01:40:00", "100:00"},      {0.99, "00:00:00", "00:00"},
      {-5, "00:00:-05", "00:-05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SceneFunctions::TimeToDHMS(c.seconds), c.dhms) << c.seconds;
    EXPECT_EQ(SceneFunctions::TimeToMS(c.seconds), c.ms) << c.seconds;
  }
}

TEST(SceneFunctions, GetShowedName) {
  struct Case {
    const char* name;
    bool showExtend;
    const char* shown;
  };
  // Nine characters still fit; from ten on, the first eight are kept. Characters are counted, not
  // bytes, so a Chinese name gets the same room as a Latin one.
  const Case cases[] = {
      {"", true, ""},
      {"123456789", true, "123456789"},
      {"1234567890", true, "12345678..."},
      {"1234567890", false, "12345678"},
      {"宠物跑酷大冒险之旅", true, "宠物跑酷大冒险之旅"},  // nine characters, 27 bytes
      {"宠物跑酷大冒险之旅行", true, "宠物跑酷大冒险之..."},
      {"ab宠物跑酷大冒险家", false, "ab宠物跑酷大冒"},
  };
  for (const auto& c : cases) EXPECT_EQ(SceneFunctions::GetShowedName(c.name, c.showExtend), c.shown) << c.name;
}

TEST(SceneFunctions, ClockwiseRotateAround) {
  using engine::Vector3;
  struct Case {
    Vector3 pos, center;
    float angle;
    Vector3 expected;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 0}, 90, {0, -1, 0}},  // right turns to down: clockwise on screen
      {{2, 1, 5}, {1, 1, 5}, 180, {0, 1, 5}},
      {{1, 2, 3}, {1, 1, 3}, -90, {0, 1, 3}},
      {{3, 4, 7}, {0, 0, 0}, 360, {3, 4, 7}},
  };
  for (const auto& c : cases) {
    Vector3 got = SceneFunctions::ClockwiseRotateAround(c.pos, c.center, c.angle);
    // Sine and cosine of these angles are inexact in floats, so the axes are compared within a
    // tolerance.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-5f) << c.angle << " axis " << i;
  }
}

}  // namespace
