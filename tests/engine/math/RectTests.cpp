/*
 * Checks a rectangle stored as a corner plus a size, together with its edge, containment, overlap
 * and normalised-coordinate helpers. The expected values follow one rule: the minimum edges belong
 * to the rectangle and the maximum edges do not.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Rect, EdgesCentreAndFactory) {
  // The factory takes edges, while the constructor takes a corner and a size: 3 - (-1) = 4 wide
  // and 8 - 2 = 6 high.
  Rect r = Rect::MinMaxRect(-1, 2, 3, 8);
  EXPECT_EQ(r, Rect(-1, 2, 4, 6));
  EXPECT_EQ(r, Rect(Vector2(-1, 2), Vector2(4, 6)));
  EXPECT_FLOAT_EQ(r.xMin(), -1);
  EXPECT_FLOAT_EQ(r.xMax(), 3);
  EXPECT_FLOAT_EQ(r.yMin(), 2);
  EXPECT_FLOAT_EQ(r.yMax(), 8);
  EXPECT_EQ(r.position(), Vector2(-1, 2));
  EXPECT_EQ(r.size(), Vector2(4, 6));
  EXPECT_EQ(r.center(), Vector2(1, 5));
}

TEST(Rect, ContainsIncludesMinEdgesOnly) {
  Rect r(0, 0, 2, 1);
  struct Case {
    Vector2 p;
    bool inside;
  };
  // Leaving out the maximum edges means that a point on the border between two adjoining
  // rectangles belongs to just one of them.
  for (const Case& c : {Case{{1, 0.5f}, true}, Case{{0, 0}, true}, Case{{2, 0.5f}, false}, Case{{1, 1}, false},
                        Case{{-0.01f, 0.5f}, false}, Case{{1.99f, 0.99f}, true}, Case{{1, -1}, false}}) {
    EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
  }
}

TEST(Rect, OverlapsNeedsSharedArea) {
  Rect r(0, 0, 2, 2);
  struct Case {
    Rect other;
    bool overlaps;
  };
  // The fourth case starts at x = 2, exactly where r ends, so the two touch without sharing area.
  for (const Case& c :
       {Case{{1, 1, 2, 2}, true}, Case{{0.5f, 0.5f, 1, 1}, true}, Case{{-1, -1, 4, 4}, true}, Case{{2, 0, 1, 2}, false},
        Case{{0, -2, 2, 2}, false}, Case{{3, 3, 1, 1}, false}, Case{{1, 5, 1, 1}, false}}) {
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << ", " << c.other.y;
    // The answer must not depend on which rectangle is asked.
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
  }
}

TEST(Rect, NormalizedCoordinatesRoundTripAndClamp) {
  Rect r(10, 20, 100, 50);
  // 10 + 0.25 * 100 = 35 and 20 + 0.5 * 50 = 45.
  EXPECT_EQ(Rect::NormalizedToPoint(r, {0.25f, 0.5f}), Vector2(35, 45));
  EXPECT_EQ(Rect::PointToNormalized(r, {35, 45}), Vector2(0.25f, 0.5f));
  // (-1, 2) is clamped to (0, 1) first, which gives the corner (10, 20 + 50).
  EXPECT_EQ(Rect::NormalizedToPoint(r, {-1, 2}), Vector2(10, 70));
  EXPECT_EQ(Rect::PointToNormalized(r, {0, 1000}), Vector2(0, 1));
}
