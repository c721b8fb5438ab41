/*
 * Checks that the generator repeats for a given seed and that its derived draws stay within their
 * bounds. Draws mixes the kinds of draw into one list, which serves to compare whole sequences
 * between generators, including the global one. The statistical tests use fixed seeds, so their
 * outcome is the same on each run and their tolerances cannot fail by chance.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using namespace engine;

// Draws of every kind, so a change in any derived value shows up as well as the raw stream.
static std::vector<double> Draws(Random& r) {
  std::vector<double> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(r.NextUInt());
    out.push_back(r.Range(-5, 17));
    out.push_back(r.Range(-2.0f, 3.0f));
    out.push_back(r.Value());
    Vector2 c = r.InsideUnitCircle();
    // The points go into named locals first, so the generator is called in a fixed order: circle,
    // sphere surface, sphere interior. Calls placed directly as function arguments could be
    // evaluated in any order.
    Vector3 s = r.OnUnitSphere(), b = r.InsideUnitSphere();
    out.insert(out.end(), {c.x, c.y, s.x, s.y, s.z, b.x, b.y, b.z});
  }
  return out;
}

TEST(Random, SameSeedSameSequence) {
  Random a(1234), b(1234), c(1235);
  std::vector<double> first = Draws(a);
  EXPECT_EQ(first, Draws(b));
  EXPECT_NE(first, Draws(c));
}

// The stream is part of what makes a replay repeat, so it is pinned for one seed.
TEST(Random, RawStreamIsPinned) {
  Random r(42);
  std::vector<std::uint32_t> got;
  for (int i = 0; i < 4; ++i) got.push_back(r.NextUInt());
  EXPECT_EQ(got, (std::vector<std::uint32_t>{0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu, 0x44215383u}));
}

TEST(Random, IntRangeCoversEveryValueAndNothingElse) {
  Random r(7);
  std::set<int> seen;
  // With 7 possible values, 2000 draws are far more than needed to see each at least once.
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
  // The upper end is exclusive, so (5, 5) is empty and (5, -5) is reversed; both return the first
  // argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, -5), 5);
  EXPECT_EQ(r.Range(9, 10), 9);
  for (int i = 0; i < 100; ++i) {
    // This span is 2^32 - 1, too wide for an int, so computing max - min in signed arithmetic
    // would overflow.
    int wide = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
}

TEST(Random, IntRangeIsRoughlyUniform) {
  Random r(99);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) ++counts[r.Range(0, 3)];
  // The standard deviation of each count is about 82, so 400 allows nearly five of them.
  for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

TEST(Random, FloatRangesStayInside) {
  Random r(3);
  double sum = 0;
  for (int i = 0; i < 5000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    // Float ranges may reach their upper end, unlike the integer ones.
    ASSERT_LE(v, 1.0f);
    sum += v;
    float f = r.Range(-2.5f, 0.5f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 0.5f);
    // Reversed float bounds still span the values between them, where the integer version just
    // returns its first argument.
    float reversed = r.Range(4.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 4.0f);
  }
  EXPECT_NEAR(sum / 5000, 0.5, 0.02);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, PointsLandWhereAsked) {
  Random r(11);
  Vector3 meanOnSphere(0.0f);
  for (int i = 0; i < 2000; ++i) {
    ASSERT_LE(glm::length(r.InsideUnitCircle()), 1.0f);
    ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.0f);
    Vector3 s = r.OnUnitSphere();
    ASSERT_NEAR(glm::length(s), 1.0f, 1e-5f);
    // Evenly spread points cancel out, so their mean lies near the centre. Points bunched towards
    // one side would pull it away, even though each has length 1.
    meanOnSphere += s / 2000.0f;
  }
  EXPECT_LT(glm::length(meanOnSphere), 0.1f);  // spread all round, not bunched
}

TEST(Random, InitStateReseedsTheGlobalGenerator) {
  random::InitState(555);
  Random expected(555);
  EXPECT_EQ(Draws(random::Global()), Draws(expected));
  random::InitState(random::kDefaultSeed);  // leave it as the rest of the process expects
  EXPECT_EQ(random::Global().NextUInt(), Random(random::kDefaultSeed).NextUInt());
}
