// Camera math and camera choice; no GL needed.
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "support/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using testing_math::Near;

namespace {

// Gives each test a 270 by 480 screen and a world to build cameras in. The screen size is static
// state, so TearDown leaves it at 1080 by 1920 for tests that run later.
class CameraMath : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(270, 480); }
  void TearDown() override { Screen::SetSize(1080, 1920); }

  // Position and Euler angles (in degrees) go on the node's transform; the camera keeps its
  // default lens unless the test changes it. Tests don't delete the returned pointer.
  Camera* Make(const Vector3& position, const Vector3& euler) {
    Node* n = Node::Create("Camera");
    n->transform()->SetPosition(position);
    n->transform()->SetEulerAngles(euler);
    return n->AddComponent<Camera>();
  }

  World world;
};

TEST_F(CameraMath, ViewportAndScreenPointsRoundTripThroughTheWorld) {
  Camera* perspective = Make({1.0f, 2.0f, -3.0f}, {10.0f, 30.0f, 5.0f});
  Camera* narrow = Make({0.0f, 0.0f, 0.0f}, {0.0f, -70.0f, 0.0f});
  narrow->fieldOfView = 35.0f;
  // This view covers the right half of the screen from a quarter up, 135 by 240 pixels starting at
  // (135, 120), so the screen conversions below have an offset to add and take away.
  narrow->rect = Rect(0.5f, 0.25f, 0.5f, 0.5f);
  Camera* ortho = Make({0.0f, 5.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
  ortho->orthographic = true;
  ortho->orthographicSize = 3.0f;

  // x and y run from 0 to 1 across the view and z is the distance in front of the camera. Two of
  // the points sit on opposite corners.
  const Vector3 points[] = {{0.5f, 0.5f, 5.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 20.0f}, {0.25f, 0.8f, 3.3f}};
  for (Camera* cam : {perspective, narrow, ortho})
    for (const Vector3& v : points) {
      SCOPED_TRACE(testing::Message() << "camera " << cam->fieldOfView << (cam->orthographic ? " ortho" : "")
                                      << ", viewport (" << v.x << ", " << v.y << ", " << v.z << ")");
      EXPECT_TRUE(Near(cam->WorldToViewportPoint(cam->ViewportToWorldPoint(v)), v, 1e-4f));
      Vector3 screen = cam->ViewportToScreenPoint(v);
      // Screen values reach hundreds of pixels, so float rounding needs a wider tolerance here
      // than for viewport values.
      EXPECT_TRUE(Near(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, 2e-3f));
      EXPECT_TRUE(Near(cam->ScreenToViewportPoint(screen), v, 1e-5f));
    }
}

TEST_F(CameraMath, TheCameraLooksAlongItsForwardAxisWithRightOnTheRight) {
  Camera* cam = Make({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Near(cam->WorldToViewportPoint({0.0f, 0.0f, 10.0f}), {0.5f, 0.5f, 10.0f}));
  // The top edge of a 60 degree view, and the right edge at the screen's aspect.
  const float half = std::tan(30.0f * mathf::Deg2Rad) * 10.0f;
  // At distance 10 the view reaches tan(30) * 10 = 5.77 up, and 5.77 * 270 / 480 = 3.25 sideways.
  EXPECT_TRUE(Near(cam->WorldToViewportPoint({0.0f, half, 10.0f}), {0.5f, 1.0f, 10.0f}, 1e-5f));
  EXPECT_TRUE(Near(cam->WorldToViewportPoint({half * 270.0f / 480.0f, 0.0f, 10.0f}), {1.0f, 0.5f, 10.0f}, 1e-5f));
  EXPECT_LT(cam->WorldToViewportPoint({0.0f, 0.0f, -10.0f}).z, 0.0f);  // behind

  // Turned a quarter to the right: forward is +x and the camera's right is -z.
  cam->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  EXPECT_TRUE(Near(cam->WorldToViewportPoint({10.0f, 0.0f, 0.0f}), {0.5f, 0.5f, 10.0f}, 1e-5f));
  EXPECT_GT(cam->WorldToViewportPoint({10.0f, 0.0f, -1.0f}).x, 0.5f);
}

TEST_F(CameraMath, PixelRectAndAspectFollowTheViewportAndTheTarget) {
  Camera* cam = Make({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
  cam->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
  // Half of 270 is 135, so the right half starts at x = 135 and is 135 wide; the aspect comes from
  // the rect's pixels, not the whole screen's.
  EXPECT_EQ(cam->pixelRect(), Rect(135.0f, 0.0f, 135.0f, 480.0f));
  EXPECT_FLOAT_EQ(cam->aspect(), 135.0f / 480.0f);
  EXPECT_TRUE(Near(cam->ViewportToScreenPoint({0.0f, 0.0f, 2.0f}), {135.0f, 0.0f, 2.0f}));
  EXPECT_TRUE(Near(cam->ViewportToScreenPoint({1.0f, 1.0f, 2.0f}), {270.0f, 480.0f, 2.0f}));

  cam->targetTexture = std::make_shared<RenderTexture>(100, 50);
  cam->rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(cam->pixelRect(), Rect(0.0f, 0.0f, 100.0f, 50.0f));
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(CameraMath, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
  Camera* cam = Make({1.0f, 2.0f, 3.0f}, {20.0f, -40.0f, 0.0f});
  const Vector3 forward = cam->transform()->forward();
  Ray centre = cam->ScreenPointToRay({135.0f, 240.0f, 0.0f});
  EXPECT_TRUE(Near(centre.origin, cam->transform()->position() + forward * cam->nearClipPlane, 1e-5f));
  EXPECT_TRUE(Near(centre.direction, forward, 1e-5f));

  const Vector3 corner{10.0f, 470.0f, 0.0f};
  Ray ray = cam->ScreenPointToRay(corner);
  Vector3 far = cam->ScreenToWorldPoint({corner.x, corner.y, 25.0f});
  // The projection equals the distance from the origin to far when direction has unit length, so
  // GetPoint lands on far if the ray passes through it.
  float along = glm::dot(far - ray.origin, ray.direction);
  EXPECT_TRUE(Near(ray.GetPoint(along), far, 1e-3f));

  cam->orthographic = true;
  Ray parallel = cam->ScreenPointToRay(corner);
  EXPECT_TRUE(Near(parallel.direction, forward, 1e-5f));
  EXPECT_TRUE(Near(parallel.origin, cam->ScreenToWorldPoint({corner.x, corner.y, cam->nearClipPlane}), 1e-5f));
}

TEST_F(CameraMath, CanvasesInFrontOfTheCameraLearnTheViewHeightThere) {
  Camera* cam = Make({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
  cam->depth = 3.0f;
  const UICameraView& view = *cam;
  // The perspective height grows with distance, 2 * 0.577 * 10 = 11.5 here; the orthographic
  // height below is twice orthographicSize, 8 at both distances.
  EXPECT_FLOAT_EQ(view.ViewHeightAt(10.0f), 2.0f * std::tan(30.0f * mathf::Deg2Rad) * 10.0f);
  EXPECT_FLOAT_EQ(view.drawDepth(), 3.0f);
  cam->orthographic = true;
  cam->orthographicSize = 4.0f;
  EXPECT_FLOAT_EQ(view.ViewHeightAt(10.0f), 8.0f);
  EXPECT_FLOAT_EQ(view.ViewHeightAt(1.0f), 8.0f);
}

// Bit n of the mask stands for layer n: -1 sets all 32 bits, ~(1 << 8) clears just layer 8, and 1
// << 31 checks that the sign bit works like the rest.
TEST(CameraCulling, TheMaskKeepsExactlyItsLayers) {
  struct Case {
    int mask, layer;
    bool renders;
  } cases[] = {{-1, 0, true},      {-1, 31, true},        {0, 0, false},        {1 << 3, 3, true},
               {1 << 3, 4, false}, {~(1 << 8), 8, false}, {~(1 << 8), 9, true}, {1 << 31, 31, true}};
  Camera cam;
  for (const Case& c : cases) {
    cam.cullingMask = c.mask;
    EXPECT_EQ(cam.RendersLayer(c.layer), c.renders) << "mask " << c.mask << ", layer " << c.layer;
  }
}

// Walks one world through the choices in turn, each step relying on the enabled and active state
// left by the one before.
TEST(CameraMain, TakesTheFirstEnabledTaggedCameraElseTheFirstEnabledOne) {
  World world;
  EXPECT_EQ(Camera::main(), nullptr);

  auto* first = Node::Create("First")->AddComponent<Camera>();
  auto* second = Node::Create("Second")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);

  Node* tagged = Node::Create("Tagged");
  tagged->SetTag("MainCamera");
  auto* main = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);

  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  main->SetEnabled(true);
  // Main is enabled again here, so its inactive node alone takes it out of the choice; with first
  // disabled too, second is left.
  tagged->SetActive(false);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  EXPECT_EQ(Camera::allCameras(world), std::vector<Camera*>{second});
}

}  // namespace
