/*
 * Builds view frustums from projection matrices and tests boxes against them, for a perspective
 * view, a moved one and an orthographic one. A box is given by its centre and full size.
 */
#include "engine/render/Frustum.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

// A camera at the origin looking down +z (left-handed), 90 degrees up and down, near 1, far 100.
TEST(Frustum, BoxesWhollyOutsideOnePlaneAreLeftOutAndTouchingOnesKept) {
  // Ninety degrees at aspect 1 makes the half-width equal to the distance, so at z = 10 the edges
  // lie at -10 and 10; a box from -11.5 to -9.5 straddles one.
  const Matrix4x4 viewProj = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
  const Frustum frustum(viewProj);
  struct Case {
    const char* what;
    Vector3 center, size;
    bool seen;
  } cases[] = {
      {"ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"behind", {0, 0, -10}, {1, 1, 1}, false},
      {"beyond the far plane", {0, 0, 120}, {1, 1, 1}, false},
      {"across the far plane", {0, 0, 100}, {1, 1, 4}, true},
      {"before the near plane", {0, 0, 0.2f}, {0.2f, 0.2f, 0.2f}, false},
      {"off to the left", {-20, 0, 10}, {2, 2, 2}, false},
      {"off to the right", {20, 0, 10}, {2, 2, 2}, false},
      {"above", {0, 20, 10}, {2, 2, 2}, false},
      {"below", {0, -20, 10}, {2, 2, 2}, false},
      {"straddling the left edge", {-10.5f, 0, 10}, {2, 2, 2}, true},
      {"a long wall enclosing the camera", {0, 0, 0}, {1000, 1, 1000}, true},
  };
  // The long wall's corners all lie outside the view, so testing corners alone would drop it.
  for (const Case& c : cases) EXPECT_EQ(frustum.Intersects(Bounds(c.center, c.size)), c.seen) << c.what;
}

TEST(Frustum, FollowsTheCameraAndOrthographicViews) {
  // Moved 50 along x: what was ahead is now off to the side.
  const Matrix4x4 view = glm::translate(Matrix4x4(1.0f), Vector3(-50, 0, 0));
  const Frustum moved(glm::perspectiveLH_NO(glm::radians(60.0f), 0.5625f, 0.3f, 1000.0f) * view);
  EXPECT_FALSE(moved.Intersects(Bounds({0, 0, 10}, {1, 1, 1})));
  EXPECT_TRUE(moved.Intersects(Bounds({50, 0, 10}, {1, 1, 1})));
  const Frustum ortho(glm::orthoLH_NO(-5.0f, 5.0f, -5.0f, 5.0f, 0.1f, 50.0f));
  EXPECT_TRUE(ortho.Intersects(Bounds({4.5f, 0, 10}, {1, 1, 1})));
  // This box spans x = 5.5 to 6.5, past the edge at 5.
  EXPECT_FALSE(ortho.Intersects(Bounds({6.0f, 0, 10}, {1, 1, 1})));
}

}  // namespace
