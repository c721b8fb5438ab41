/*
 * Checks the quads that Image and RawImage produce: how many, where their corners lie, which part
 * of the texture they show and which texture they draw with. A fixture holds one image and its
 * sprite; a test changes their settings, rebuilds the mesh directly with no frame run, and reads
 * corners back by quad index. Positions are in the rect's local space, so the expected numbers
 * follow from the rect, the pivot and the sprite's pixels.
 */
#include "UIFixture.h"

#include "engine/ui/RawImage.h"

using namespace engine;
using ui_testing::UIFixture;

namespace {

// A 200x100 image whose local space starts at its lower-left corner, meshed without a canvas.
class ImageGeometry : public UIFixture {
 protected:
  ImageGeometry() {
    rt = world.CreateUINode("Image")->rectTransform();
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({200, 100});
    image = rt->node()->AddComponent<Image>();
    // 100x50 pixels; border left 10, bottom 5, right 20, top 15.
    sprite = Sprite::Create(std::make_shared<Texture2D>(100, 50));
    sprite->border = {10, 5, 20, 15};
    image->SetSprite(sprite);
  }
  // Rebuilds with an identity matrix, then hands out a reference to the image's own list, not a
  // copy. Read what you need from one result before calling again after a change.
  const UIDrawList& Mesh(float scale = 1.0f) {
    image->UpdateMesh(Matrix4x4(1.0f), 1.0f, UIMeshContext{scale, 100.0f});
    return image->mesh();
  }
  static std::size_t Quads(const UIDrawList& m) { return m.vertices.size() / 4; }
  // Corner i of quad q: 0 bottom-left, 2 top-right.
  static Vector2 Pos(const UIDrawList& m, std::size_t q, int i) { return Vector2(m.vertices[q * 4 + i].position); }
  // Corners 0 and 2 are opposite, so checking these two pins down an upright rectangle.
  static Vector2 UV(const UIDrawList& m, std::size_t q, int i) { return m.vertices[q * 4 + i].uv; }

  RectTransform* rt;
  Image* image;
  std::shared_ptr<Sprite> sprite;
};

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(Vector2 actual, Vector2 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

TEST_F(ImageGeometry, SimpleIsOneQuadOverTheRectWithTheSpriteTexture) {
  image->SetColor({1, 0, 0, 0.5f});
  const UIDrawList& m = Mesh();
  ASSERT_EQ(Quads(m), 1u);
  ExpectNear(Pos(m, 0, 0), {0, 0});
  ExpectNear(Pos(m, 0, 2), {200, 100});
  ExpectNear(UV(m, 0, 0), {0, 0});
  ExpectNear(UV(m, 0, 2), {1, 1});
  EXPECT_EQ(m.commands.size(), 1u);
  EXPECT_EQ(m.commands[0].texture, sprite->texture);
  EXPECT_EQ(m.vertices[0].color, Color(1, 0, 0, 0.5f));

  // Without a sprite there must still be a draw command, only with a null texture.
  image->SetSprite(nullptr);  // a plain rectangle, drawn untextured
  EXPECT_EQ(Mesh().commands[0].texture, nullptr);
}

// The right and top edges are measured from the far side: 200 - 20 = 180 and 100 - 15 = 85. In the
// texture the same borders fall at 10/100 and 80/100 across, 5/50 and 35/50 up. With three quads
// to a row, quad 4 is the centre and quad 8 the top-right corner.
TEST_F(ImageGeometry, SlicedKeepsTheBordersAndStretchesTheMiddle) {
  image->SetImageType(ImageType::Sliced);
  const UIDrawList& m = Mesh();
  ASSERT_EQ(Quads(m), 9u);
  // Row by row from the bottom: columns at x 0, 10, 180, 200 and rows at y 0, 5, 85, 100.
  ExpectNear(Pos(m, 0, 0), {0, 0});
  ExpectNear(Pos(m, 0, 2), {10, 5});
  ExpectNear(Pos(m, 4, 0), {10, 5});
  ExpectNear(Pos(m, 4, 2), {180, 85});
  ExpectNear(Pos(m, 8, 2), {200, 100});
  // Texture coordinates at the border pixels: u 0.1 and 0.8, v 0.1 and 0.7.
  ExpectNear(UV(m, 4, 0), {0.1f, 0.1f});
  ExpectNear(UV(m, 4, 2), {0.8f, 0.7f});
  ExpectNear(UV(m, 8, 2), {1, 1});

  // Only the centre quad starts at (10, 5), so its absence from all eight shows that the right one
  // was left out.
  image->SetFillCenter(false);
  const UIDrawList& hollow = Mesh();
  ASSERT_EQ(Quads(hollow), 8u);
  for (std::size_t q = 0; q < 8; ++q) EXPECT_FALSE(Pos(hollow, q, 0) == Vector2(10, 5));
}

TEST_F(ImageGeometry, SlicedBordersFollowPixelsPerUnitAndSqueezeIntoSmallRects) {
  image->SetImageType(ImageType::Sliced);
  sprite->pixelsPerUnit = 200;  // every border half as wide
  // The sprite's field is written directly, past the image's setters, so the image is marked for
  // rebuilding by hand.
  image->SetVerticesDirty();
  const UIDrawList& m = Mesh();
  ExpectNear(Pos(m, 0, 2), {5, 2.5f});
  // Halved borders of 10 on the right and 7.5 at the top: 200 - 10 = 190 and 100 - 7.5 = 92.5.
  ExpectNear(Pos(m, 8, 0), {190, 92.5f});

  sprite->pixelsPerUnit = 100;
  rt->SetSizeDelta({15, 100});  // borders of 10 + 20 in 15 units: both halved, no middle column
  const UIDrawList& narrow = Mesh();
  // The factor is 15 / 30 = 0.5, which makes the columns 5 and 10 wide and leaves two columns of
  // three rows. The heights 5 + 15 fit into 100, so the bottom row stays 5 high: each axis is
  // squeezed on its own. Quad 1 is now the bottom-right one.
  ASSERT_EQ(Quads(narrow), 6u);
  ExpectNear(Pos(narrow, 0, 2), {5, 5});
  ExpectNear(Pos(narrow, 1, 0), {5, 0});
  ExpectNear(Pos(narrow, 1, 2), {15, 5});
}

// One fill setting with the two opposite corners expected of its single quad, in position and in
// texture space.
struct FillCase {
  FillMethod method;
  int origin;
  float amount;
  Vector2 posMin, posMax, uvMin, uvMax;
};

class LinearFill : public ImageGeometry, public ::testing::WithParamInterface<FillCase> {};

// Position and texture coordinates must be cut by the same fraction, so a partly filled image is
// cropped and not squeezed.
TEST_P(LinearFill, CoversTheFilledPartFromItsOrigin) {
  const FillCase& c = GetParam();
  image->SetImageType(ImageType::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillAmount(c.amount);
  const UIDrawList& m = Mesh();
  ASSERT_EQ(Quads(m), 1u);
  ExpectNear(Pos(m, 0, 0), c.posMin);
  ExpectNear(Pos(m, 0, 2), c.posMax);
  ExpectNear(UV(m, 0, 0), c.uvMin);
  ExpectNear(UV(m, 0, 2), c.uvMax);
}

// Origin 0 fills from the left or the bottom, origin 1 from the right or the top. A quarter filled
// from the top keeps y from 100 - 25 = 75 up to 100, and v from 0.75 up to 1.
INSTANTIATE_TEST_SUITE_P(
    Fills, LinearFill,
    ::testing::Values(FillCase{FillMethod::Horizontal, 0, 0.5f, {0, 0}, {100, 100}, {0, 0}, {0.5f, 1}},
                      FillCase{FillMethod::Horizontal, 1, 0.5f, {100, 0}, {200, 100}, {0.5f, 0}, {1, 1}},
                      FillCase{FillMethod::Vertical, 0, 0.25f, {0, 0}, {200, 25}, {0, 0}, {1, 0.25f}},
                      FillCase{FillMethod::Vertical, 1, 0.25f, {0, 75}, {200, 100}, {0, 0.75f}, {1, 1}}));

// An eighth of a turn ends exactly in the rect's corner although the rect is twice as wide as
// high. A true 45 degrees from the centre (100, 50) would meet the bottom edge at x 50, so the
// sweep is measured as in a square and then stretched with the rect.
TEST_F(ImageGeometry, RadialFillSweepsQuartersFromItsOrigin) {
  image->SetImageType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillOrigin(0);  // from the bottom, clockwise: towards the left
  image->SetFillAmount(0.125f);
  const UIDrawList& eighth = Mesh();
  ASSERT_EQ(Quads(eighth), 1u);
  ExpectNear(Pos(eighth, 0, 0), {100, 50}, 1e-3f);  // centre, bottom middle, bottom-left corner
  ExpectNear(Pos(eighth, 0, 1), {100, 0}, 1e-3f);
  ExpectNear(Pos(eighth, 0, 3), {0, 0}, 1e-3f);
  ExpectNear(UV(eighth, 0, 3), {0, 0}, 1e-5f);

  // Half a turn from the bottom fills the two left quarters, one quad each; turned the other way
  // it fills the two right ones. The middle line at x 100 belongs to both, hence the tolerance on
  // either side.
  image->SetFillAmount(0.5f);
  const UIDrawList& half = Mesh();
  ASSERT_EQ(Quads(half), 2u);
  for (const UIVertex& v : half.vertices) EXPECT_LE(v.position.x, 100.0f + 1e-3f);
  image->SetFillClockwise(false);
  for (const UIVertex& v : Mesh().vertices) EXPECT_GE(v.position.x, 100.0f - 1e-3f);

  image->SetFillAmount(1.0f);
  EXPECT_EQ(Quads(Mesh()), 4u);
  // Nothing filled means no quads at all, not quads without area.
  image->SetFillAmount(0.0f);
  EXPECT_EQ(Quads(Mesh()), 0u);
}

// The sprite is 2:1, so in a 100x100 rect it becomes 100x50. With the pivot in the middle the
// spare 50 units split evenly, giving y from -25 to 25.
TEST_F(ImageGeometry, PreserveAspectFitsTheSpriteAboutThePivotAndNativeSizeUsesItsPixels) {
  rt->SetSizeDelta({100, 100});
  rt->SetPivot({0.5f, 0.5f});
  image->SetPreserveAspect(true);
  const UIDrawList& m = Mesh();
  ExpectNear(Pos(m, 0, 0), {-50, -25});
  ExpectNear(Pos(m, 0, 2), {50, 25});

  // The rect itself changes here, whereas preserving the aspect only changed the mesh.
  image->SetNativeSize();
  EXPECT_EQ(rt->rect().size(), Vector2(100, 50));
}

// The UV rect is given as position and size, so its far corner is (0.25 + 0.5, 0.5 + 0.25). This
// node keeps its default pivot in the middle, which puts the lower-left corner of 40x20 at (-20,
// -10).
TEST_F(ImageGeometry, RawImageDrawsItsTextureThroughItsUVRect) {
  Node* n = world.CreateUINode("Raw");
  n->rectTransform()->SetSizeDelta({40, 20});
  auto* raw = n->AddComponent<RawImage>();
  auto tex = std::make_shared<Texture2D>(8, 8);
  raw->SetTexture(tex);
  raw->SetUVRect({0.25f, 0.5f, 0.5f, 0.25f});
  raw->UpdateMesh(Matrix4x4(1.0f), 1.0f, {});
  const UIDrawList& m = raw->mesh();
  ASSERT_EQ(Quads(m), 1u);
  EXPECT_EQ(m.commands[0].texture, tex);
  ExpectNear(Pos(m, 0, 0), {-20, -10});
  ExpectNear(UV(m, 0, 0), {0.25f, 0.5f});
  ExpectNear(UV(m, 0, 2), {0.75f, 0.75f});

  auto target = std::make_shared<RenderTexture>(16, 16);  // a camera's target goes before the texture
  raw->SetRenderTexture(target);
  raw->UpdateMesh(Matrix4x4(1.0f), 1.0f, {});
  EXPECT_EQ(raw->mesh().commands[0].texture, target);
  // Clearing the target must bring back the texture set earlier, so setting a target may not
  // discard it.
  raw->SetRenderTexture(nullptr);
  raw->UpdateMesh(Matrix4x4(1.0f), 1.0f, {});
  EXPECT_EQ(raw->mesh().commands[0].texture, tex);
}

}  // namespace
